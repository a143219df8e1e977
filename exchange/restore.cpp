#include "exchange/restore.h"
#include "exchange/restore_safety.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/date.h"
#include "app/folder_session.h"
#include "app/folders.h"
#include "app/restore_journal.h"
#include "app/ui_port.h"
#include "exchange/backup.h"
#include "exchange/backup_text.h"
#include "exchange/lz77.h"
#include "exchange/restore_safety.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/folder_lock.h"
#include "resources/string_table.h"
#include "storage/errors.h"

namespace fs = std::filesystem;

namespace {

std::string WithSeparator(std::string folder) {
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    return folder;
}

int CauseOf(int err) { return CauseFromErrno(err ? err : EIO); }

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Reads the head at the current position; reports what is wrong.
bool ReadHead(std::FILE* f, const std::string& path, BackupHead& head) {
    unsigned char bytes[kBackupHeadSize] = {};
    size_t n = std::fread(bytes, 1, sizeof bytes, f);
    if (n < sizeof bytes && std::ferror(f)) {
        ReportFileError(path, CauseOf(errno));
        return false;
    }
    head = DecodeBackupHead(bytes);
    if (n < sizeof bytes || head.headSize != kBackupHeadSize) {
        SystemMessageBox(LoadString(kTextHeadWrong), MB_OK);
        return false;
    }
    return true;
}

bool IsBelow(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // trailing separator of the folder
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// Passes decoded bytes to the staged file and sums them on the way.
class SummingSink : public ByteSink {
public:
    explicit SummingSink(std::FILE* f) : file_(f) {}
    bool Write(const unsigned char* data, size_t size) override {
        sum = ChecksumAdd(sum, data, size);
        return file_.Write(data, size);
    }
    uint8_t sum = 0;

private:
    FileSink file_;
};

// Decodes every entry into the staging folder and checks it; only when all of
// them are sound are they moved into place, through the journal, so that a
// failure, a Cancel or a kill leaves all old or all new data.
class RestoreRun {
public:
    RestoreRun(std::string backupPath, std::string folder, ChecksumPolicy policy, bool safetyCopy)
        : backupPath_(std::move(backupPath)), folder_(WithSeparator(std::move(folder))), policy_(policy),
          safetyCopy_(safetyCopy) {}

    RestoreStatus Run() {
        FolderLock own;
        FolderLock* lock = &ProcessFolderLock();
        if (lock->Path() != FolderLockPath(folder_)) lock = &own;
        if (!lock->Open(FolderLockPath(folder_))) {
            ReportFileError(FolderLockPath(folder_), CauseOf(errno));
            return RestoreStatus::Failed;
        }
        if (!lock->TryExclusive()) return RestoreStatus::FolderInUse;
        // What an earlier killed restore left; one that cannot be settled stays as it is.
        JournalResult earlier = RecoverProgramFolder(folder_);
        RestoreStatus status = earlier.outcome == JournalResult::Stuck ? Unsettled(earlier) : Staged();
        if (lock == &own) own.Release(); else lock->TryShared();
        // Told once the folder is free again, so no other program waits on the message.
        if (!message_.empty()) NewMessageBox(message_, MB_ICONSTOP);
        return status;
    }

private:
    RestoreStatus Staged() {
        in_ = std::fopen(backupPath_.c_str(), "rb");
        if (!in_) {
            ReportFileError(backupPath_, CauseOf(errno));
            return RestoreStatus::Failed;
        }
        // The decoder reads in its own blocks; a second buffer only costs copies.
        std::setvbuf(in_, nullptr, _IONBF, 0);
        BackupHead head;
        bool ok = ReadHead(in_, backupPath_, head);
        bool safetyFailed = false;
        if (ok) {
            struct stat st;
            int64_t length = fstat(fileno(in_), &st) == 0 ? st.st_size : 0;
            // A backup that says how long it is must be that long: one cut short
            // (even at an entry boundary) or with bytes added is damaged.
            ok = !head.sealed || static_cast<uint64_t>(length) == head.fileLength;
            staging_ = folder_ + kStagingFolderName + "/";
            if (ok && mkdir(staging_.c_str(), 0700) != 0) {
                ReportFileError(staging_, CauseOf(errno));
                ok = false;
            }
            // The data being replaced goes into the staging folder too and takes
            // the place of the earlier safety copy only with the restored files.
            if (ok && safetyCopy_ && !Backup(folder_, staging_ + kRestoreSafetyFile, kBackupVersion)) {
                ok = false;
                safetyFailed = true;
            }
            if (ok) {
                ProgressBegin(static_cast<int>(length / 1024), false);
                ok = Entries() && (!head.sealed || entries_ == head.entries);
                ProgressEnd();
            }
        }
        std::fclose(in_);
        if (!ok) {
            DiscardStaging(folder_);
            return safetyFailed ? RestoreStatus::SafetyCopyFailed : RestoreStatus::Failed;
        }
        if (safetyCopy_) moves_.push_back({kRestoreSafetyFile, kRestoreSafetyFile});
        // Every staged file is on disk before the journal makes the restore count.
        int err = 0;
        int dir = open(staging_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || syncfs(dir) != 0) err = errno;
        if (dir >= 0) close(dir);
        if (err != 0 || !WriteRestoreJournal(folder_, moves_, &err)) {
            ReportFileError(folder_ + kRestoreJournalName, CauseOf(err));
            DiscardStaging(folder_);
            return RestoreStatus::Failed;
        }
        JournalResult moved = ApplyRestoreJournal(folder_);
        if (moved.outcome == JournalResult::Done) return RestoreStatus::Restored;
        if (moved.outcome == JournalResult::Stuck) return Unsettled(moved);
        std::string shown = Utf8ToCp1252(folder_ + moved.failed);
        message_ = FormatText(kTextRestoreUndone, shown, FileCauseText(CauseOf(moved.err)));
        return RestoreStatus::Undone;
    }

    RestoreStatus Unsettled(const JournalResult& moved) {
        std::string shown = Utf8ToCp1252(folder_ + moved.failed);
        message_ = FormatText(kTextRestoreUnfinished, shown, FileCauseText(CauseOf(moved.err)));
        return RestoreStatus::Unfinished;
    }

    bool Entries() {
        std::error_code ec;
        root_ = fs::canonical(folder_, ec);
        if (ec) {
            ReportFileError(folder_, CauseOf(ec.value()));
            return false;
        }
        int64_t pos = kBackupHeadSize;
        for (;;) {
            if (fseeko(in_, pos, SEEK_SET) != 0) {
                ReportFileError(backupPath_, kCauseBadSeek);
                return false;
            }
            unsigned char bytes[kEntryHeadSize];
            size_t n = std::fread(bytes, 1, sizeof bytes, in_);
            if (n < sizeof bytes) {
                if (std::ferror(in_)) {
                    ReportFileError(backupPath_, CauseOf(errno));
                    return false;
                }
                // Only a clean end is the end; a head cut short is a damaged backup.
                return n == 0;
            }
            EntryHead entry = DecodeEntryHead(bytes);
            if (entry.kind != kEntryKindCompressed) {
                SystemMessageBox(LoadString(kTextWrongVersion), MB_OK);
                return false;
            }
            uint64_t consumed = 0;
            if (!StageEntry(entry, consumed)) return false;
            ++entries_;
            pos += kEntryHeadSize + static_cast<int64_t>(consumed);
            ProgressStep(static_cast<int>(pos / 1024));
        }
    }

    bool StageEntry(const EntryHead& entry, uint64_t& consumed) {
        std::string relative = RestoreTargetRelative(entry.path);
        if (relative.empty()) return false;
        std::string target = folder_ + relative;
        size_t slash = relative.find_last_of('/');
        std::string dir = folder_ + (slash == std::string::npos ? "" : relative.substr(0, slash));
        if (!InsideFolder(dir)) return false;
        // The folder is made when the files move in, one level only: a missing
        // parent fails here, before anything is replaced.
        struct stat st;
        if (stat(dir.c_str(), &st) != 0) {
            std::string parent = fs::path(dir).parent_path().string();
            if (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                ReportFileError(target, CauseOf(ENOENT));
                return false;
            }
        } else if (!S_ISDIR(st.st_mode)) {
            ReportFileError(target, CauseOf(ENOTDIR));
            return false;
        }
        if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            ReportFileError(target, CauseOf(EISDIR));
            return false;
        }
        std::string staged = std::to_string(moves_.size());
        std::string stagedPath = staging_ + staged;
        int fd = open(stagedPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        std::FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
        if (!out) {
            ReportFileError(stagedPath, CauseOf(errno));
            if (fd >= 0) close(fd);
            return false;
        }
        FileSource source(in_);
        SummingSink sink(out);
        Lz77Result r = Lz77Decompress(source, sink);
        int err = errno;
        if (r.status == Lz77Status::Ok && std::fflush(out) != 0) {
            r.status = Lz77Status::WriteError;
            err = errno;
        }
        if (std::fclose(out) != 0 && r.status == Lz77Status::Ok) {
            r.status = Lz77Status::WriteError;
            err = errno;
        }
        if (r.status == Lz77Status::ReadError) ReportFileError(backupPath_, CauseOf(err));
        if (r.status == Lz77Status::WriteError) ReportFileError(target, CauseOf(err));
        if (r.status != Lz77Status::Ok) return false;
        consumed = r.consumed;
        if (sink.sum != entry.checksum && !GoOnDespite(target, sink.sum, entry.checksum)) return false;
        moves_.push_back({staged, relative});
        return true;
    }

    // The folder, with every link in it resolved, must lie below the program folder.
    bool InsideFolder(const std::string& dir) {
        std::error_code ec;
        fs::path resolved = fs::weakly_canonical(dir, ec);
        return !ec && IsBelow(resolved, root_);
    }

    bool GoOnDespite(const std::string& target, uint8_t sum, uint8_t stored) {
        std::string shown = Utf8ToCp1252(target);
        std::string text = FormatText(kTextChecksumAsk, shown, int(sum), int(stored));
        if (policy_ == ChecksumPolicy::Ask) return SystemMessageBox(text, MB_OKCANCEL) == IDOK;
        // Without a question only the first two lines apply.
        size_t cut = text.find("\n\n");
        SystemMessageBox(text.substr(0, cut), MB_OK);
        return policy_ == ChecksumPolicy::Accept;
    }

    std::string backupPath_, folder_, staging_;
    std::string message_;  // what went wrong among the moves
    ChecksumPolicy policy_;
    bool safetyCopy_;
    uint32_t entries_ = 0;
    std::FILE* in_ = nullptr;
    fs::path root_;
    std::vector<StagedMove> moves_;
};

}  // namespace

std::string RestoreTargetRelative(const std::string& entryPath) {
    if (entryPath.empty()) return {};
    // Absolute paths: a leading separator or a drive letter.
    if (entryPath[0] == '\\' || entryPath[0] == '/') return {};
    if (entryPath.size() >= 2 && entryPath[1] == ':') return {};
    // Entries hold Windows-1252, except names the backup kept as they were on
    // disk because the code page has no form for them (exchange/folder_walk.cpp).
    bool keptUtf8 = IsUtf8(entryPath) && Cp1252ToUtf8(Utf8ToCp1252(entryPath)) != entryPath;
    std::string s = FoldFileName(keptUtf8 ? entryPath : Cp1252ToUtf8(entryPath));
    ReplaceAll(s, "thumbs.db", "thumbs_db.txt");
    std::string cleaned;
    for (char c : s) {
        if (c == '$') continue;
        cleaned += c == '\\' ? '/' : c;
    }
    // Every component must be a plain name.
    size_t start = 0;
    for (;;) {
        size_t end = cleaned.find('/', start);
        std::string part = cleaned.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == ".." || part == ".") return {};
        if (part.empty() && end == std::string::npos) return {};  // names a folder, not a file
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return cleaned;
}

bool ReadBackupHead(const std::string& backupPath, BackupHead& head) {
    std::FILE* f = std::fopen(backupPath.c_str(), "rb");
    if (!f) {
        ReportFileError(backupPath, CauseOf(errno));
        return false;
    }
    bool ok = ReadHead(f, backupPath, head);
    std::fclose(f);
    return ok;
}

RestoreStatus RestoreFolder(const std::string& backupPath, const std::string& programFolder,
                            ChecksumPolicy checksums, bool safetyCopy) {
    RestoreRun run(backupPath, programFolder, checksums, safetyCopy);
    return run.Run();
}

bool Restore(const std::string& backupPath, const std::string& programFolder, ChecksumPolicy checksums) {
    RestoreStatus status = RestoreFolder(backupPath, programFolder, checksums);
    if (status == RestoreStatus::FolderInUse) NewMessageBox(kTextFolderInUse, MB_ICONSTOP);
    return status == RestoreStatus::Restored;
}

CommandResult RestoreDataCommand(bool safetyCopy) {
    FilePath path("*.bkp"), fileName;
    if (!ChooseOpenFile(LoadString(kTextRestoreFilter), {}, path, fileName)) return CommandResult::Cancelled;
    BackupHead head;
    if (!ReadBackupHead(path.Native(), head) || head.version != kBackupVersion) {
        NewMessageBox(244, 0);
        return CommandResult::Failed;
    }
    CDatum date;
    date.FromStorage(head.date);
    std::string question = FormatText(kTextRestoreAsk, date.Format());
    if (NewMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return CommandResult::Cancelled;
    // The window program keeps the data being replaced in the safety copy, as the command-line tool does.
    switch (RestoreFolder(path.Native(), ProgramFolder(), ChecksumPolicy::Ask, safetyCopy)) {
        case RestoreStatus::Restored:
            break;
        case RestoreStatus::SafetyCopyFailed:
            NewMessageBox(154, 0);
            return CommandResult::Failed;
        case RestoreStatus::FolderInUse:
            NewMessageBox(kTextFolderInUse, 0);
            return CommandResult::Failed;
        case RestoreStatus::Failed:
            NewMessageBox(241, 0);
            return CommandResult::Failed;
        case RestoreStatus::Undone:
        case RestoreStatus::Unfinished:
            return CommandResult::Failed;  // the run said what happened
    }
    NewMessageBox(240, 0);
    return CommandResult::Succeeded;
}
