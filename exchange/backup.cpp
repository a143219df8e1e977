/*
 * Writes a backup in two walks over the saved files. Run walks them once to total their sizes for
 * the progress bar. Write then creates an unnamed file and WriteAll writes a provisional head.
 * WriteAll walks again and hands each file, as returned by the record snapshot, to a compression
 * pool. SaveNext writes finished entries in handout order, either as the pool's stream or coded
 * here by SaveFile. Seal rewrites the head with the entry count and length, and the file is
 * committed under its name only after flush and close succeed.
 */
#include "exchange/backup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/date.h"
#include "app/folders.h"
#include "app/ui_port.h"
#include "exchange/backup_format.h"
#include "exchange/backup_text.h"
#include "exchange/compression_pool.h"
#include "exchange/entry_source.h"
#include "exchange/folder_walk.h"
#include "exchange/lz77.h"
#include "exchange/record_snapshot.h"
#include "platform/file.h"
#include "platform/vanishing_file.h"
#include "resources/string_table.h"
#include "storage/errors.h"

namespace {

std::string WithSeparator(std::string folder) {
    // Adds '/' unless the folder already ends in '/' or '\\', so that folder_ + "daten/" forms a
    // path below it.
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    return folder;
}

std::string BareName(const std::string& path) {
    // Only '/' counts as a separator, so a path with backslashes comes back whole; the result
    // names the file in the compression-failed message.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Counts the bytes it passes on, so write errors keep their errno.
class CheckedSink : public ByteSink {
public:
    explicit CheckedSink(std::FILE* f) : f_(f) {}
    bool Write(const unsigned char* data, size_t size) override {
        if (std::fwrite(data, 1, size, f_) == size) return true;
        // fwrite need not set errno, so EIO is used when errno is 0 and the report still carries a
        // cause.
        err = errno ? errno : EIO;
        return false;
    }
    int err = 0;

private:
    std::FILE* f_;
};

class BackupRun {
public:
    BackupRun(std::string folder, std::string target, int version, const BackupOptions& options)
        : folder_(WithSeparator(std::move(folder))), target_(std::move(target)), version_(version),
          options_(options) {}

    bool Run() {
        // The first walk only sums sizes; progress runs in KiB (total / 1024), the same unit
        // SaveNext uses for running_. If this walk fails, the error is reported and no file is
        // created.
        uint64_t total = 0;
        std::string failed;
        int cause = 0;
        if (!WalkSavedFiles(folder_, [&](const WalkedFile& f) { total += f.size; return true; },
                            &failed, &cause)) {
            ReportFileError(failed, cause);
            return false;
        }
        ProgressBegin(static_cast<int>(total / 1024), false);
        bool ok = Write();
        ProgressEnd();
        return ok;
    }

private:
    bool Write() {
        // The new file has no name until it is complete: a killed backup leaves nothing.
        VanishingFile file;
        if (!file.Create(target_)) {
            ReportFileError(target_, CauseFromErrno(errno));
            return false;
        }
        // file_ points at this local VanishingFile, so StartWriteback may only be reached during
        // this call.
        file_ = &file;
        // The stdio stream gets its own duplicate descriptor, so fclose closes only the copy and
        // the VanishingFile's descriptor stays open for Commit.
        int fd = dup(file.fd());
        out_ = fd >= 0 ? fdopen(fd, "wb") : nullptr;
        if (!out_) {
            ReportFileError(target_, CauseFromErrno(errno));
            if (fd >= 0) close(fd);
            return false;
        }
        // The file's own device and inode let the walk skip the backup when it lies inside the
        // program folder; if fstat fails, both stay 0.
        struct stat self;
        if (fstat(fd, &self) == 0) {
            selfDev_ = self.st_dev;
            selfIno_ = self.st_ino;
        }
        // Seal must come after every entry because it needs the final entries_ and written_; a
        // flush error after a good write still fails the backup.
        bool ok = WriteAll() && Seal();
        if (ok && std::fflush(out_) != 0) ok = FailWrite("");
        // fclose runs even after a failure so the duplicate descriptor is released; its error
        // counts only when nothing failed before.
        if (std::fclose(out_) != 0 && ok) ok = FailWrite("");
        out_ = nullptr;
        // Commit is reached only on success; on every failure path the file is left uncommitted.
        if (ok && !file.Commit()) {
            ReportFileError(target_, CauseFromErrno(errno));
            ok = false;
        }
        return ok;
    }

    bool WriteAll() {
        CDatum today;
        today.Today();
        head_.version = version_;
        head_.date = today.ToStorage();
        // The head first goes out unsealed, and written_ starts at its size so that fileLength
        // includes the head.
        auto bytes = EncodeBackupHead(head_);
        if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) return FailWrite("");
        written_ = static_cast<long long>(bytes.size());
        // A negative worker count asks for DefaultWorkers; a bufferLimit of 0 takes the pool's
        // default for that worker count.
        int workers = options_.workers < 0 ? CompressionPool::DefaultWorkers() : options_.workers;
        uint64_t limit = options_.bufferLimit ? options_.bufferLimit : CompressionPool::DefaultBufferLimit(workers);
        std::string failed;
        int cause = 0;
        RecordSnapshot records;
        // The snapshot is taken before the walk; each walked file is then replaced by what
        // Substitute returns, or skipped when it returns nothing.
        if (!records.Take(folder_ + "daten/", &failed, &cause)) {
            ReportFileError(failed, cause);
            return false;
        }
        CompressionPool pool(workers, limit, options_.stop);
        bool stoppedBySave = false;
        bool ok = WalkSavedFiles(folder_, [&](const WalkedFile& f) {
            // The backup being written may lie inside the program folder.
            if (f.device == selfDev_ && f.inode == selfIno_) return true;
            std::optional<WalkedFile> saved = records.Substitute(f);
            if (!saved) return true;
            while (pool.Full())
                if (!SaveNext(pool)) {
                    stoppedBySave = true;
                    return false;
                }
            pool.Add(*saved);
            return true;
        }, &failed, &cause);
        if (!ok && !stoppedBySave) ReportFileError(failed, cause);
        while (ok && !pool.Empty()) ok = SaveNext(pool);
        return ok;
    }

    // Writes the entry count and the length into the head, now that both are known.
    bool Seal() {
        // For example, after 3 entries and 1,000,072 bytes the head is encoded with entries 3 and
        // fileLength 1,000,072. The flush pushes buffered entry bytes out before the seek to 0
        // overwrites the provisional head in place.
        head_.sealed = true;
        head_.entries = entries_;
        head_.fileLength = static_cast<uint64_t>(written_);
        auto bytes = EncodeBackupHead(head_);
        if (std::fflush(out_) != 0 || fseeko(out_, 0, SEEK_SET) != 0 ||
            std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size())
            return FailWrite("");
        return true;
    }

    // A null stop pointer means the run cannot be stopped.
    bool Stopped() const { return options_.stop && options_.stop->load(std::memory_order_relaxed); }

    // Writes the oldest file handed to the pool: its finished stream, or the
    // file coded here when no worker could keep its stream.
    bool SaveNext(CompressionPool& pool) {
        using Outcome = CompressedEntry::Outcome;
        // The pool returns entries in the order they were added, so the entry order follows the
        // walk whatever the worker count.
        std::unique_ptr<CompressedEntry> e = pool.Next();
        // A stop returns false with no message, the silent failure BackupOptions describes.
        if (Stopped() || e->outcome == Outcome::Stopped) return false;
        bool ok = true;
        switch (e->outcome) {
            case Outcome::Compressed: ok = WriteEntry(*e); break;
            case Outcome::ByWriter: ok = SaveFile(e->file); break;
            default: ReportFileError(e->file.path, e->cause); return false;
        }
        if (!ok) return false;
        // running_ counts source bytes, not compressed ones, so progress moves in the same unit as
        // the total from Run.
        running_ += e->file.size;
        ProgressStep(static_cast<int>(running_ / 1024));
        StartWriteback();
        return true;
    }

    // What is done is synced while the rest is still being coded, so the
    // final sync does not make the user wait for the whole file.
    void StartWriteback() {
        // Writeback is requested at most once per kWritebackStep (4 MiB) of output. The flush puts
        // the bytes up to written_ into the file before that range is handed on.
        if (written_ - writebackAt_ < kWritebackStep || std::fflush(out_) != 0) return;
        file_->StartWriteback(written_);
        writebackAt_ = written_;
    }

    bool WriteEntry(const CompressedEntry& e) {
        EntryHead entry;
        entry.path = e.file.relative;
        // Length and checksum come from the worker; written_ grows by head plus stream so that
        // Seal's fileLength matches the file.
        entry.length = static_cast<uint32_t>(e.length);
        entry.checksum = e.checksum;
        auto head = EncodeEntryHead(entry);
        CheckedSink sink(out_);
        if (!sink.Write(head.data(), head.size()) || !e.stream.CopyTo(sink))
            return FailWrite(BareName(e.file.path), sink.err);
        written_ += static_cast<long long>(head.size() + e.stream.size());
        ++entries_;
        return true;
    }

    // Reports a write error on the backup file; with a file name also the
    // compression message.
    bool FailWrite(const std::string& fileName, int err = 0) {
        // The sink's error wins, then errno, then EIO, so the report always has a cause.
        ReportFileError(target_, CauseFromErrno(err ? err : (errno ? errno : EIO)));
        if (!fileName.empty())
            SystemMessageBox(FormatText(kTextCompressFailed, fileName), MB_OK);
        return false;
    }

    // Codes one file straight into the backup: a pass for its length and
    // checksum, which the entry head needs first, then the compressed stream.
    bool SaveFile(const WalkedFile& file) {
        // The first EntrySource pass reads the whole file only to learn the length and checksum
        // the entry head must carry before the stream. A second EntrySource over the same File
        // then feeds Lz77Compress.
        std::unique_ptr<File> in;
        FileStatus st = CurrentFileSystem().OpenForReading(file.path, &in);
        if (!st.ok()) {
            ReportFileError(file.path, st.cause);
            return false;
        }
        auto stopped = [this] { return Stopped(); };
        EntrySource sum(*in, stopped);
        std::vector<unsigned char> buf(kLz77BufferSize);
        long n;
        // Read returns 0 at the end and a negative value on failure or stop.
        while ((n = sum.Read(buf.data(), buf.size())) > 0) {}
        if (n < 0) return FailRead(file, sum);
        EntryHead entry;
        entry.path = file.relative;
        entry.length = static_cast<uint32_t>(sum.length);
        entry.checksum = sum.checksum;
        auto head = EncodeEntryHead(entry);
        CheckedSink sink(out_);
        if (!sink.Write(head.data(), head.size())) return FailWrite(BareName(file.path), sink.err);
        EntrySource source(*in, stopped);
        Lz77Result r = Lz77Compress(source, sink);
        // Read errors name the source file; every other failure of the coder names the backup
        // file.
        if (r.status == Lz77Status::ReadError) return FailRead(file, source);
        if (r.status != Lz77Status::Ok) return FailWrite(BareName(file.path), sink.err);
        written_ += static_cast<long long>(head.size() + r.produced);
        ++entries_;
        return true;
    }

    bool FailRead(const WalkedFile& file, const EntrySource& source) {
        // A stopped source fails silently; only a real read error is reported.
        if (!source.stopped) ReportFileError(file.path, source.cause);
        return false;
    }

    std::string folder_, target_;
    int version_;
    BackupHead head_;
    uint32_t entries_ = 0;
    BackupOptions options_;
    std::FILE* out_ = nullptr;
    VanishingFile* file_ = nullptr;
    static constexpr long long kWritebackStep = 4ll << 20;
    long long written_ = 0;      // bytes of the backup file so far
    long long writebackAt_ = 0;  // how far the disk was last asked to sync
    // Device and inode of the backup file itself, matched against walked files to skip it.
    dev_t selfDev_ = 0;
    ino_t selfIno_ = 0;
    uint64_t running_ = 0;
};

}  // namespace

bool Backup(const std::string& programFolder, const std::string& backupPath, int version,
            const BackupOptions& options) {
    // Each call gets a fresh BackupRun, since the head and all counters live in the run.
    BackupRun run(programFolder, backupPath, version, options);
    return run.Run();
}

CommandResult BackupDataCommand() {
    FilePath path("cinaro.bkp"), fileName;
    if (!ChooseSaveFile(LoadString(kTextBackupFilter), {}, "bkp", path, fileName))
        return CommandResult::Cancelled;
    // A failed Backup has already reported its own file error before this general message.
    if (!Backup(ProgramFolder(), path.Native(), kBackupVersion)) {
        NewMessageBox(154, 0);
        return CommandResult::Failed;
    }
    NewMessageBox(FormatText(kTextBackupDone, path.DisplayText()), MB_ICONINFORMATION);
    return CommandResult::Succeeded;
}
