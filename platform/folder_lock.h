#pragma once
// A whole-folder lock held through an open-file-description lock on a lock
// file: every running program holds it shared for its lifetime, a restore
// takes it exclusively. The kernel drops it when the process dies.
#include <string>

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Opens (creating when needed) the lock file. False with errno set when it
    // cannot be opened.
    bool Open(const std::string& lockFilePath);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // Non-blocking; false (errno EAGAIN) while another holder excludes it.
    bool TryShared();
    bool TryExclusive();
    // Waits until the shared lock is granted (a restore in progress ends).
    bool WaitShared();
    void Release();

private:
    bool Set(short type, bool wait);
    int fd_ = -1;
    std::string path_;
};

// The lock file's name in the program folder; a top-level file, so no
// backup ever carries it.
constexpr const char* kFolderLockName = ".cinaro.lock";

// The lock this process holds on its program folder (opened by the start-up).
FolderLock& ProcessFolderLock();
