#include "exchange/restore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/date.h"
#include "app/folders.h"
#include "app/ui_port.h"
#include "exchange/backup.h"
#include "exchange/backup_text.h"
#include "exchange/lz77.h"
#include "exchange/restore_safety.h"
#include "platform/codepage.h"
#include "platform/file.h"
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

// Sum of the file's bytes in blocks of 10000; false when it cannot be read.
bool FileChecksum(const std::string& path, uint8_t& sum, int& err) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        err = errno;
        return false;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);
    unsigned char buf[kLz77BufferSize];
    sum = 0;
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) sum = ChecksumAdd(sum, buf, n);
    bool ok = !std::ferror(f);
    err = ok ? 0 : errno;
    std::fclose(f);
    return ok;
}

bool IsBelow(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // trailing separator of the folder
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

class RestoreRun {
public:
    RestoreRun(std::string backupPath, std::string folder, ChecksumPolicy policy)
        : backupPath_(std::move(backupPath)), folder_(WithSeparator(std::move(folder))), policy_(policy) {}

    bool Run() {
        in_ = std::fopen(backupPath_.c_str(), "rb");
        if (!in_) {
            ReportFileError(backupPath_, CauseOf(errno));
            return false;
        }
        // The decoder reads in its own blocks; a second buffer only costs copies.
        std::setvbuf(in_, nullptr, _IONBF, 0);
        BackupHead head;
        bool ok = ReadHead(in_, backupPath_, head);
        if (ok) {
            struct stat st;
            int64_t length = fstat(fileno(in_), &st) == 0 ? st.st_size : 0;
            ProgressBegin(static_cast<int>(length / 1024), false);
            ok = Entries();
            ProgressEnd();
        }
        std::fclose(in_);
        return ok;
    }

private:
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
                if (!std::ferror(in_)) return true;  // the normal end, also after a cut-off head
                ReportFileError(backupPath_, CauseOf(errno));
                return false;
            }
            EntryHead entry = DecodeEntryHead(bytes);
            if (entry.kind != kEntryKindCompressed) {
                SystemMessageBox(LoadString(kTextWrongVersion), MB_OK);
                return false;
            }
            uint64_t consumed = 0;
            if (!RestoreEntry(entry, consumed)) return false;
            pos += kEntryHeadSize + static_cast<int64_t>(consumed);
            ProgressStep(static_cast<int>(pos / 1024));
        }
    }

    bool RestoreEntry(const EntryHead& entry, uint64_t& consumed) {
        std::string relative = RestoreTargetRelative(entry.path);
        if (relative.empty()) return false;
        std::string target = folder_ + relative;
        size_t slash = relative.find_last_of('/');
        std::string dir = folder_ + (slash == std::string::npos ? "" : relative.substr(0, slash));
        if (!InsideFolder(dir)) return false;
        if (slash != std::string::npos && mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            // One level only: a missing parent shows up when the file is created.
            if (errno != ENOENT) {
                ReportFileError(target, CauseOf(errno));
                return false;
            }
        }
        // Written beside the target and renamed over it once the stream decoded
        // cleanly, so a damaged stream never leaves half a file behind.
        std::string temp = WithSeparator(dir) + ".restore-XXXXXX";
        std::vector<char> name(temp.begin(), temp.end());
        name.push_back('\0');
        int fd = mkstemp(name.data());
        if (fd < 0) {
            ReportFileError(target, CauseOf(errno));
            return false;
        }
        temp = name.data();
        fchmod(fd, 0644);
        std::FILE* out = fdopen(fd, "wb");
        if (!out) {
            ReportFileError(target, CauseOf(errno));
            close(fd);
            unlink(temp.c_str());
            return false;
        }
        FileSource source(in_);
        FileSink sink(out);
        Lz77Result r = Lz77Decompress(source, sink);
        int err = errno;
        bool closed = std::fclose(out) == 0;
        if (r.status == Lz77Status::Ok && !closed) {
            r.status = Lz77Status::WriteError;
            err = errno;
        }
        bool ok = r.status == Lz77Status::Ok;
        if (r.status == Lz77Status::ReadError) ReportFileError(backupPath_, CauseOf(err));
        if (r.status == Lz77Status::WriteError) ReportFileError(target, CauseOf(err));
        if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
            ReportFileError(target, CauseOf(errno));
            ok = false;
        }
        if (!ok) {
            unlink(temp.c_str());
            return false;
        }
        consumed = r.consumed;
        return CheckSum(target, entry.checksum);
    }

    // The folder, with every link in it resolved, must lie below the program folder.
    bool InsideFolder(const std::string& dir) {
        std::error_code ec;
        fs::path resolved = fs::weakly_canonical(dir, ec);
        return !ec && IsBelow(resolved, root_);
    }

    bool CheckSum(const std::string& target, uint8_t stored) {
        uint8_t sum = 0;
        int err = 0;
        if (!FileChecksum(target, sum, err)) {
            ReportFileError(target, CauseOf(err));
            sum = 0;
        } else if (sum == stored) {
            return true;
        }
        std::string shown = Utf8ToCp1252(target);
        std::string text = FormatText(LoadString(kTextChecksumAsk).c_str(), shown.c_str(), int(sum), int(stored));
        if (policy_ == ChecksumPolicy::Ask) return SystemMessageBox(text, MB_OKCANCEL) == IDOK;
        // Without a question only the first two lines apply.
        size_t cut = text.find("\n\n");
        SystemMessageBox(text.substr(0, cut), MB_OK);
        return policy_ == ChecksumPolicy::Accept;
    }

    std::string backupPath_, folder_;
    ChecksumPolicy policy_;
    std::FILE* in_ = nullptr;
    fs::path root_;
};

}  // namespace

std::string RestoreTargetRelative(const std::string& entryPath) {
    if (entryPath.empty()) return {};
    // Absolute paths: a leading separator or a drive letter.
    if (entryPath[0] == '\\' || entryPath[0] == '/') return {};
    if (entryPath.size() >= 2 && entryPath[1] == ':') return {};
    std::string s = Cp1252ToLower(entryPath);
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
    return Cp1252ToUtf8(cleaned);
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

bool Restore(const std::string& backupPath, const std::string& programFolder, ChecksumPolicy checksums) {
    RestoreRun run(backupPath, programFolder, checksums);
    return run.Run();
}

CommandResult RestoreDataCommand(bool safetyCopy) {
    std::string path = "*.bkp", fileName;
    if (!ChooseOpenFile(LoadString(kTextRestoreFilter), "", path, fileName)) return CommandResult::Cancelled;
    BackupHead head;
    if (!ReadBackupHead(path, head) || head.version != kBackupVersion) {
        NewMessageBox(244, 0);
        return CommandResult::Failed;
    }
    CDatum date;
    date.FromStorage(head.date);
    std::string question = FormatText(LoadString(242).c_str(), date.Format().c_str());
    if (NewMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return CommandResult::Cancelled;
    const bool restored =
        safetyCopy ? RestoreWithSafetyCopy(path, ProgramFolder(), ChecksumPolicy::Ask) == SafeRestoreResult::Restored
                   : Restore(path, ProgramFolder());
    if (!restored) {
        NewMessageBox(241, 0);
        return CommandResult::Failed;
    }
    NewMessageBox(240, 0);
    return CommandResult::Succeeded;
}
