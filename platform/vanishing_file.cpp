/*
 * Creates a file that has no directory entry until Commit. It prefers an O_TMPFILE in the target's
 * folder and otherwise uses a randomly named ".cinaro-tmp-" file held under a whole-file OFD write
 * lock. Commit stops any background writeback, fsyncs, gives an unnamed file a temporary name
 * through /proc/self/fd, renames it over the target and syncs the folder; any failure discards the
 * file and sets errno. Discard and the destructor unlink only the fallback name and close the
 * descriptor. RemoveStaleTemporaries relies on those locks: a temporary whose lock it can take has
 * no live creator.
 */
#include "platform/vanishing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr const char* kTempPrefix = ".cinaro-tmp-";

// Folder for a path: "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/".
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string RandomSuffix() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    // Ten characters from the 62 letters and digits; sizeof includes the terminating NUL, hence
    // the minus one.
    for (int i = 0; i < 10; ++i) s += kChars[rng() % (sizeof kChars - 1)];
    return s;
}

// The zero-initialised flock has start 0 and length 0, which covers the whole file however large
// it grows. An OFD lock belongs to the open file description, so a second open of the same file
// conflicts with it even inside the same process.
bool LockWhole(int fd, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

void SyncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

VanishingFile::~VanishingFile() { Discard(); }

bool VanishingFile::Create(const std::string& targetPath, int mode) {
    Discard();
    target_ = targetPath;
    std::string folder = FolderOf(targetPath);
    // The umask can only be read by setting it, so it is set to 0 and at once restored.
    mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode & ~umaskNow);
    if (fd_ >= 0) {
        LockWhole(fd_, F_WRLCK);  // keeps the short-lived link of Commit safe from a cleanup
        return true;
    }
    // These errors mean the file system or kernel does not support O_TMPFILE; any other error,
    // such as a missing permission, fails at once.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string name = folder + "/" + kTempPrefix + RandomSuffix();
        fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode & ~umaskNow);
        if (fd_ >= 0) {
            named_ = name;
            LockWhole(fd_, F_WRLCK);  // held until the process ends: marks the file as alive
            return true;
        }
        // Only a name clash is retried, up to 20 times.
        if (errno != EEXIST) return false;
    }
    return false;
}

void VanishingFile::StartWriteback(long long upTo) {
    if (fd_ < 0) return;
    if (!writeback_) writeback_ = std::make_unique<BackgroundSync>(fd_);
    writeback_->Written(upTo);
}

bool VanishingFile::Commit() {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    // The writeback thread uses the descriptor, so it is stopped before the sync and before any
    // close.
    StopWriteback();
    int err = 0;
    if (::fsync(fd_) != 0) err = errno;
    std::string linked = named_;
    if (err == 0 && linked.empty()) {
        // A link cannot replace a file, so link under a fresh name and rename.
        char proc[64];
        std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd_);
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::string name = FolderOf(target_) + "/" + kTempPrefix + RandomSuffix();
            if (::linkat(AT_FDCWD, proc, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                linked = name;
                break;
            }
            if (errno != EEXIST) break;
        }
        // After 20 clashes errno is EEXIST; EIO covers a failure that left errno at 0.
        if (linked.empty()) err = errno ? errno : EIO;
    }
    // rename replaces an existing target atomically; on failure the extra link is removed so only
    // the descriptor holds the data.
    if (err == 0 && ::rename(linked.c_str(), target_.c_str()) != 0) {
        err = errno;
        ::unlink(linked.c_str());
    }
    if (err != 0) {
        Discard();
        errno = err;
        return false;
    }
    // Cleared so the destructor's Discard does not unlink the old temporary path, which no longer
    // names this file.
    named_.clear();
    ::close(fd_);
    fd_ = -1;
    SyncFolder(FolderOf(target_));
    return true;
}

void VanishingFile::Discard() {
    StopWriteback();  // its thread uses the descriptor
    if (!named_.empty()) ::unlink(named_.c_str());
    named_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool IsTemporaryName(const std::string& name) {
    auto endsWith = [&](const std::string& tail) {
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    return name.rfind(kTempPrefix, 0) == 0 || endsWith(".part");
}

// Names are collected first and the directory is closed before anything is unlinked, so the
// listing is not changed while readdir walks it.
int RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name.rfind(kTempPrefix, 0) == 0) names.push_back(name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : names) {
        std::string path = folder + "/" + name;
        // O_RDWR is needed to take a write lock. O_NOFOLLOW makes a symbolic link with the prefix
        // fail to open, so it is skipped; directories fail to open for writing and are skipped
        // too.
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A live creator holds the lock; a dead one's lock went with it.
        if (LockWhole(fd, F_WRLCK) && ::unlink(path.c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}
