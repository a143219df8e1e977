#pragma once
// A small file interface for the record engine: positioned reads and writes,
// length, truncation and non-waiting byte-range locks. Every failure carries a
// cause number of the storage error table (0-14), so callers can report it.
//
// The engine reaches files only through CurrentFileSystem(); tests swap in a
// fault-injecting file system with SetFileSystem().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Cause numbers of failed file operations; the texts live with ReportFileError.
enum FileCause : int {
    kCauseNone = 0,
    kCauseGeneric = 1,
    kCauseFileNotFound = 2,
    kCauseBadPath = 3,
    kCauseTooManyOpenFiles = 4,
    kCauseAccessDenied = 5,
    kCauseInvalidFile = 6,
    kCauseRemoveCurrentDir = 7,
    kCauseDirectoryFull = 8,
    kCauseBadSeek = 9,
    kCauseHardIO = 10,
    kCauseSharingViolation = 11,
    kCauseLockViolation = 12,
    kCauseDiskFull = 13,
    kCauseEndOfFile = 14,
};

// Result of a file operation. cause 0 = success. `busy` is set only by TryLock
// when another open file holds a conflicting lock (not an error: try again).
struct FileStatus {
    int cause = kCauseNone;
    bool busy = false;

    bool ok() const { return cause == kCauseNone && !busy; }
    static FileStatus Ok() { return {}; }
    static FileStatus Error(int c) { return {c, false}; }
    static FileStatus Busy() { return {kCauseNone, true}; }
};

// What tells one state of a file from another without reading it.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t length = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// Maps an errno value to a cause number (ENOENT 2, ENOTDIR 3, EMFILE 4, EACCES 5,
// EBADF 6, EIO 10, ENOLCK 12, ENOSPC 13, unknown 1).
int CauseFromErrno(int err);

class File {
public:
    virtual ~File() = default;
    // Reads up to `length` bytes at `offset`; *got receives the count. Fewer
    // bytes than asked (end of file) give kCauseEndOfFile with *got set.
    virtual FileStatus ReadAt(std::int64_t offset, void* buffer, std::size_t length,
                              std::size_t* got) = 0;
    // Writes all `length` bytes at `offset` (the file grows as needed). A write
    // that stops early reports its cause (a full disk: kCauseDiskFull); some of
    // the bytes may then have been written.
    virtual FileStatus WriteAt(std::int64_t offset, const void* data, std::size_t length) = 0;
    virtual FileStatus Length(std::int64_t* length) = 0;
    virtual FileStatus Truncate(std::int64_t length) = 0;
    // Exclusive lock of [offset, offset+length) without waiting. A lock held
    // through another open of the same file (in this or another process) gives
    // busy; the locks of one open never conflict with each other. A lock the
    // system cannot take (no lock support, I/O error) is an error, never a pass.
    // A file opened for reading only takes a shared lock: it excludes writers'
    // locks but not other readers'.
    virtual FileStatus TryLock(std::int64_t offset, std::int64_t length) = 0;
    virtual FileStatus Unlock(std::int64_t offset, std::int64_t length) = 0;
    virtual FileStatus Sync() = 0;
    // The stamp of the open file. Files that cannot give one report an error.
    virtual FileStatus Stamp(FileStamp*) { return FileStatus::Error(kCauseGeneric); }
    // Sets the modification time to the clock's time to the nanosecond and
    // gives the stamp. A write sets a time of the system's coarse clock tick,
    // which differs, so any later write by anyone changes the stamp. An error
    // when the file system does not keep the time as set (a coarse one would
    // hide later writes) or does not let this user set it.
    virtual FileStatus MarkModified(FileStamp*) { return FileStatus::Error(kCauseGeneric); }
    // The system's descriptor of this open, for copies within the kernel;
    // -1 when there is none (the caller then reads and writes itself).
    virtual int Descriptor() const { return -1; }
    // Releases the handle and every lock of this open. Safe to call twice.
    virtual FileStatus Close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool Exists(const std::string& path) = 0;
    // Opens read-write without truncating; with `create` a missing file is made.
    virtual FileStatus Open(const std::string& path, bool create, std::unique_ptr<File>* out) = 0;
    // Opens an existing file for reading only (files the program may read but
    // not write, such as those a backup saves); writes through it fail.
    virtual FileStatus OpenForReading(const std::string& path, std::unique_ptr<File>* out) = 0;
    // Length of a file by path without opening it; cause 2 when it is missing.
    virtual FileStatus Size(const std::string& path, std::int64_t* length) = 0;
    // Removes a file; a missing file is not an error.
    virtual FileStatus Remove(const std::string& path) = 0;
};

// The operating system's files (POSIX, open-file-description locks).
FileSystem& PosixFileSystem();
// The file system the program uses; the POSIX one unless replaced.
FileSystem& CurrentFileSystem();
// Installs a file system (not owned); nullptr restores the POSIX one.
void SetFileSystem(FileSystem* fs);
