#include "exchange/record_snapshot.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "catalogue/record_files.h"
#include "platform/lock_wait.h"

namespace {

// The lock steps of appends: another instance holds a lock only for moments.
constexpr auto kLockStep = std::chrono::milliseconds(5);
constexpr auto kLockTimeout = std::chrono::milliseconds(5000);
constexpr size_t kCopyBlock = 1 << 20;

struct Source {
    std::string path;
    std::unique_ptr<File> file;
    bool locked = false;  // false for a file this user may only read: nobody here can change it
};

bool Locked(File& file, int* cause) {
    // Appends first, in the order of the files: the slots lock only once no append can start.
    for (auto [offset, length] : {std::pair<int64_t, int64_t>{CBase::kAppendLockOffset, 1},
                                  std::pair<int64_t, int64_t>{0, CBase::kAppendLockOffset}}) {
        FileStatus st = LockWithRetry(file, offset, length, kLockStep, kLockTimeout);
        if (!st.ok()) {
            *cause = st.busy ? kCauseSharingViolation : st.cause ? st.cause : kCauseLockViolation;
            return false;
        }
    }
    return true;
}

// Copies as much of the file as the kernel will without passing the bytes
// through this process (copy_file_range); `at` ends where it stopped. False
// only on a read or write error: a system or file system that cannot copy
// this way leaves the rest to the caller.
bool KernelCopy(File& from, int target, int64_t& at, int* cause) {
    const int source = from.Descriptor();
    if (source < 0) return true;
    for (;;) {
        loff_t in = at, out = at;
        ssize_t n = ::copy_file_range(source, &in, target, &out, kCopyBlock * 16, 0);
        if (n > 0) {
            at += n;
            continue;
        }
        if (n == 0) return true;  // the end, or a file the kernel shows empty (/proc): the caller reads on
        if (errno == EINTR) continue;
        if (errno == EIO || errno == ENOSPC || errno == EDQUOT || errno == EFBIG) {
            *cause = CauseFromErrno(errno);
            return false;
        }
        return true;  // EXDEV, EINVAL, EOPNOTSUPP, ENOSYS, ...: read and write instead
    }
}

}  // namespace

bool RecordSnapshot::Take(const std::string& dataFolder, std::string* failedPath, int* cause) {
    std::vector<Source> sources;
    for (const char* name : {CDarstellerBase::kFileName, CFilmBase::kFileName}) {
        Source s{dataFolder + name, nullptr};
        if (!CurrentFileSystem().Exists(s.path)) {
            copies_.push_back({s.path, {}, 0, nullptr});
            continue;
        }
        FileStatus st = CurrentFileSystem().Open(s.path, false, &s.file);
        s.locked = st.ok();
        if (st.cause == kCauseAccessDenied) st = CurrentFileSystem().OpenForReading(s.path, &s.file);
        if (!st.ok()) {
            *failedPath = s.path;
            *cause = st.cause ? st.cause : kCauseGeneric;
            return false;
        }
        sources.push_back(std::move(s));
    }
    // All append locks before any slot lock, the way an append takes them.
    for (Source& s : sources) {
        if (s.locked && !Locked(*s.file, cause)) {
            *failedPath = s.path;
            return false;
        }
    }
    bool ok = true;
    for (Source& s : sources) {
        Copy copy;
        copy.original = s.path;
        if (!CopyInto(*s.file, copy, cause)) {
            *failedPath = s.path;
            ok = false;
            break;
        }
        copies_.push_back(std::move(copy));
    }
    for (Source& s : sources) s.file->Close();  // drops the locks
    return ok;
}

bool RecordSnapshot::CopyInto(File& from, Copy& copy, int* cause) {
    copy.file = std::make_unique<VanishingFile>();
    const char* tmp = std::getenv("TMPDIR");
    if (!copy.file->Create(copy.original, 0600) &&
        !copy.file->Create(std::string(tmp && *tmp ? tmp : "/tmp") + "/cinaro-snapshot", 0600)) {
        *cause = CauseFromErrno(errno);
        return false;
    }
    int64_t at = 0;
    if (!KernelCopy(from, copy.file->fd(), at, cause)) return false;
    std::unique_ptr<unsigned char[]> block(new unsigned char[kCopyBlock]);
    for (;;) {
        size_t got = 0;
        FileStatus st = from.ReadAt(at, block.get(), kCopyBlock, &got);
        if (!st.ok() && st.cause != kCauseEndOfFile) {
            *cause = st.cause ? st.cause : kCauseHardIO;
            return false;
        }
        for (size_t done = 0; done < got;) {
            ssize_t n = ::pwrite(copy.file->fd(), block.get() + done, got - done, at + static_cast<int64_t>(done));
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                *cause = CauseFromErrno(n < 0 ? errno : ENOSPC);
                return false;
            }
            done += static_cast<size_t>(n);
        }
        at += static_cast<int64_t>(got);
        if (got < kCopyBlock) {
            copy.size = static_cast<uint64_t>(at);
            break;
        }
    }
    copy.readPath = copy.file->TemporaryName();
    if (copy.readPath.empty()) copy.readPath = "/proc/self/fd/" + std::to_string(copy.file->fd());
    return true;
}

std::optional<WalkedFile> RecordSnapshot::Substitute(const WalkedFile& file) const {
    for (const Copy& c : copies_) {
        if (c.original != file.path) continue;
        if (c.size == 0) return std::nullopt;
        WalkedFile copy = file;
        copy.path = c.readPath;
        copy.size = c.size;
        return copy;
    }
    return file;
}
