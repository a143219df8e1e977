#pragma once
// A file system for tests that passes everything to a real one and injects
// faults on request: fail the Nth read or write with a chosen cause, write only
// part of the Nth write and then report a full disk, refuse opens or locks, or
// run out of disk space for every write from now on.
#include <cstddef>
#include <mutex>

#include "platform/file.h"

class FaultInjectingFileSystem : public FileSystem {
public:
    explicit FaultInjectingFileSystem(FileSystem& base = PosixFileSystem()) : base_(base) {}

    // n counts operations from now on, starting at 1; 0 switches the fault off.
    void FailNthRead(int n, int cause);
    void FailNthWrite(int n, int cause);
    // The Nth write stores only its first `bytes` bytes and reports kCauseDiskFull.
    void ShortNthWrite(int n, std::size_t bytes);
    // Every write from now on fails with kCauseDiskFull without writing.
    void SetDiskFull(bool full);
    // Every open from now on fails with `cause` (0 switches it off).
    void FailOpens(int cause);
    // Every lock from now on fails with `cause` (an error, not a busy range).
    void FailLocks(int cause);
    // Every unlock from now on fails with `cause`.
    void FailUnlocks(int cause);
    // Every sync from now on fails with `cause` (0 switches it off).
    void FailSyncs(int cause);

    int Reads() const;
    int Writes() const;
    int Locks() const;
    int Unlocks() const;
    // Syncs asked for, failed ones included.
    int Syncs() const;

    bool Exists(const std::string& path) override { return base_.Exists(path); }
    FileStatus Open(const std::string& path, bool create, std::unique_ptr<File>* out) override;
    FileStatus OpenForReading(const std::string& path, std::unique_ptr<File>* out) override;
    FileStatus Size(const std::string& path, std::int64_t* length) override {
        return base_.Size(path, length);
    }
    FileStatus Remove(const std::string& path) override { return base_.Remove(path); }

private:
    friend class FaultInjectingFile;
    // What happens to the next read or write: cause 0 = pass through.
    int NextReadFault();
    int NextWriteFault(std::size_t* shortBytes);
    int LockFault(bool unlock);
    int SyncFault();
    FileStatus Wrap(FileStatus opened, std::unique_ptr<File> real, std::unique_ptr<File>* out);

    FileSystem& base_;
    mutable std::mutex mu_;
    int reads_ = 0, writes_ = 0, locks_ = 0, unlocks_ = 0, syncs_ = 0;
    int syncCause_ = 0;
    int failRead_ = 0, failReadCause_ = 0;
    int failWrite_ = 0, failWriteCause_ = 0;
    int shortWrite_ = 0;
    std::size_t shortBytes_ = 0;
    bool diskFull_ = false;
    int openCause_ = 0, lockCause_ = 0, unlockCause_ = 0;
};
