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
#include "exchange/folder_walk.h"
#include "exchange/lz77.h"
#include "platform/file.h"
#include "platform/vanishing_file.h"
#include "resources/string_table.h"
#include "storage/errors.h"

namespace {

std::string WithSeparator(std::string folder) {
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    return folder;
}

std::string BareName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Counts the bytes it passes on, so write errors keep their errno.
class CheckedSink : public ByteSink {
public:
    explicit CheckedSink(std::FILE* f) : f_(f) {}
    bool Write(const unsigned char* data, size_t size) override {
        if (std::fwrite(data, 1, size, f_) == size) return true;
        err = errno ? errno : EIO;
        return false;
    }
    int err = 0;

private:
    std::FILE* f_;
};

class BackupRun {
public:
    BackupRun(std::string folder, std::string target, int version)
        : folder_(WithSeparator(std::move(folder))), target_(std::move(target)), version_(version) {}

    bool Run() {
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
        int fd = dup(file.fd());
        out_ = fd >= 0 ? fdopen(fd, "wb") : nullptr;
        if (!out_) {
            ReportFileError(target_, CauseFromErrno(errno));
            if (fd >= 0) close(fd);
            return false;
        }
        struct stat self;
        if (fstat(fd, &self) == 0) {
            selfDev_ = self.st_dev;
            selfIno_ = self.st_ino;
        }
        bool ok = WriteAll();
        if (ok && std::fflush(out_) != 0) ok = FailWrite("");
        if (std::fclose(out_) != 0 && ok) ok = FailWrite("");
        out_ = nullptr;
        if (ok && !file.Commit()) {
            ReportFileError(target_, CauseFromErrno(errno));
            ok = false;
        }
        return ok;
    }

    bool WriteAll() {
        CDatum today;
        today.Today();
        BackupHead head;
        head.version = version_;
        head.date = today.ToStorage();
        auto bytes = EncodeBackupHead(head);
        if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) return FailWrite("");
        std::string failed;
        int cause = 0;
        bool stoppedBySave = false;
        bool ok = WalkSavedFiles(folder_, [&](const WalkedFile& f) {
            if (!SaveFile(f)) {
                stoppedBySave = true;
                return false;
            }
            running_ += f.size;
            ProgressStep(static_cast<int>(running_ / 1024));
            return true;
        }, &failed, &cause);
        if (!ok && !stoppedBySave) ReportFileError(failed, cause);
        return ok;
    }

    // Reports a write error on the backup file; with a file name also the
    // compression message.
    bool FailWrite(const std::string& fileName, int err = 0) {
        ReportFileError(target_, CauseFromErrno(err ? err : (errno ? errno : EIO)));
        if (!fileName.empty())
            SystemMessageBox(FormatText(LoadString(kTextCompressFailed).c_str(), fileName.c_str()), MB_OK);
        return false;
    }

    bool SaveFile(const WalkedFile& file) {
        std::FILE* in = std::fopen(file.path.c_str(), "rb");
        if (!in) {
            ReportFileError(file.path, CauseFromErrno(errno));
            return false;
        }
        struct stat st;
        if (fstat(fileno(in), &st) == 0 && st.st_dev == selfDev_ && st.st_ino == selfIno_) {
            std::fclose(in);  // the backup being written lies inside the program folder
            return true;
        }
        std::setvbuf(in, nullptr, _IONBF, 0);
        EntryHead entry;
        entry.path = file.relative;
        unsigned char buf[kLz77BufferSize];
        uint64_t length = 0;
        for (;;) {
            size_t n = std::fread(buf, 1, sizeof buf, in);
            entry.checksum = ChecksumAdd(entry.checksum, buf, n);
            length += n;
            if (n < sizeof buf) break;
        }
        if (std::ferror(in) || std::fseek(in, 0, SEEK_SET) != 0) {
            ReportFileError(file.path, CauseFromErrno(errno ? errno : EIO));
            std::fclose(in);
            return false;
        }
        entry.length = static_cast<uint32_t>(length);
        auto head = EncodeEntryHead(entry);
        if (std::fwrite(head.data(), 1, head.size(), out_) != head.size()) {
            std::fclose(in);
            return FailWrite(BareName(file.path));
        }
        FileSource source(in);
        CheckedSink sink(out_);
        Lz77Result r = Lz77Compress(source, sink);
        int readErr = errno;
        std::fclose(in);
        if (r.status == Lz77Status::ReadError) {
            ReportFileError(file.path, CauseFromErrno(readErr ? readErr : EIO));
            return false;
        }
        if (r.status != Lz77Status::Ok) return FailWrite(BareName(file.path), sink.err);
        return true;
    }

    std::string folder_, target_;
    int version_;
    std::FILE* out_ = nullptr;
    dev_t selfDev_ = 0;
    ino_t selfIno_ = 0;
    uint64_t running_ = 0;
};

}  // namespace

bool Backup(const std::string& programFolder, const std::string& backupPath, int version) {
    BackupRun run(programFolder, backupPath, version);
    return run.Run();
}

CommandResult BackupDataCommand() {
    std::string path = "cinaro.bkp", fileName;
    if (!ChooseSaveFile(LoadString(kTextBackupFilter), "", "bkp", path, fileName))
        return CommandResult::Cancelled;
    if (!Backup(ProgramFolder(), path, kBackupVersion)) {
        NewMessageBox(154, 0);
        return CommandResult::Failed;
    }
    NewMessageBox(FormatText(LoadString(155).c_str(), path.c_str()), MB_ICONINFORMATION);
    return CommandResult::Succeeded;
}
