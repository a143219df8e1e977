/*
 * Locks the first byte of the lock file with an open-file-description lock, through one descriptor
 * kept open until destruction; closing that descriptor drops the lock.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::Open(const std::string& lockFilePath) {
    // Opening the path already held returns true without a new descriptor; a different path fails
    // with errno EBUSY.
    if (fd_ >= 0) return path_ == lockFilePath || (errno = EBUSY, false);
    fd_ = ::open(lockFilePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ >= 0) path_ = lockFilePath;
    return fd_ >= 0;
}

bool FolderLock::Set(short type, bool wait) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    fl.l_pid = 0;
    for (;;) {
        if (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
        if (errno != EINTR) break;
    }
    // EACCES and EAGAIN both mean a conflicting holder; callers see only EAGAIN.
    if (errno == EACCES) errno = EAGAIN;
    return false;
}

bool FolderLock::TryShared() { return Set(F_RDLCK, false); }
bool FolderLock::TryExclusive() { return Set(F_WRLCK, false); }
bool FolderLock::WaitShared() { return Set(F_RDLCK, true); }
void FolderLock::Release() { Set(F_UNLCK, false); }

FolderLock& ProcessFolderLock() {
    static FolderLock lock;
    return lock;
}
