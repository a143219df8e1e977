/*
 * Wraps a real file system for tests, so that opens, reads, writes, locks, unlocks and syncs can
 * fail on demand. Every file opened through FaultInjectingFileSystem is wrapped in a
 * FaultInjectingFile. Before each operation, that file asks the shared system, under its mutex,
 * whether the operation fails. Counters and armed faults live in the system, so they count across
 * all open files. Numbered faults are one-shot and disarm once they fire. Disk full and the
 * per-kind causes stay until they are set back.
 */
#include "platform/fault_injecting_file.h"

#include <algorithm>

class FaultInjectingFile : public File {
public:
    FaultInjectingFile(FaultInjectingFileSystem& fs, std::unique_ptr<File> base)
        : fs_(fs), base_(std::move(base)) {}

    FileStatus ReadAt(std::int64_t offset, void* buffer, std::size_t length,
                      std::size_t* got) override {
        // A failed read reports zero bytes and never reaches the real file.
        if (int cause = fs_.NextReadFault()) {
            if (got) *got = 0;
            return FileStatus::Error(cause);
        }
        return base_->ReadAt(offset, buffer, length, got);
    }

    FileStatus WriteAt(std::int64_t offset, const void* data, std::size_t length) override {
        std::size_t shortBytes = 0;
        if (int cause = fs_.NextWriteFault(&shortBytes)) {
            // Before failing with the disk-full cause, the real file gets the first shortBytes
            // bytes (never more than length), as a disk filling mid-write would leave them. The
            // result of that partial write is ignored.
            if (shortBytes > 0) base_->WriteAt(offset, data, std::min(shortBytes, length));
            return FileStatus::Error(cause);
        }
        return base_->WriteAt(offset, data, length);
    }

    // Length, Truncate, Stamp, MarkModified and Close pass straight through, uncounted and never
    // failed.
    FileStatus Length(std::int64_t* length) override { return base_->Length(length); }
    FileStatus Truncate(std::int64_t length) override { return base_->Truncate(length); }

    FileStatus TryLock(std::int64_t offset, std::int64_t length) override {
        // A failing lock attempt is still counted, and the real lock is never tried, so no lock is
        // held afterwards.
        if (int cause = fs_.LockFault(false)) return FileStatus::Error(cause);
        return base_->TryLock(offset, length);
    }

    FileStatus Unlock(std::int64_t offset, std::int64_t length) override {
        if (int cause = fs_.LockFault(true)) {
            base_->Unlock(offset, length);  // keep the real lock table clean
            return FileStatus::Error(cause);
        }
        return base_->Unlock(offset, length);
    }

    FileStatus Sync() override {
        // A failing sync is counted but never reaches the real file.
        if (int cause = fs_.SyncFault()) return FileStatus::Error(cause);
        return base_->Sync();
    }
    FileStatus Stamp(FileStamp* out) override { return base_->Stamp(out); }
    FileStatus MarkModified(FileStamp* out) override { return base_->MarkModified(out); }
    FileStatus Close() override { return base_->Close(); }

private:
    FaultInjectingFileSystem& fs_;
    std::unique_ptr<File> base_;
};

void FaultInjectingFileSystem::FailNthRead(int n, int cause) {
    std::lock_guard<std::mutex> g(mu_);
    // n counts from the reads already done. With 3 reads done, FailNthRead(2, c) arms read 5. An n
    // of 0 or less disarms.
    failRead_ = n > 0 ? reads_ + n : 0;
    failReadCause_ = cause;
}

void FaultInjectingFileSystem::FailNthWrite(int n, int cause) {
    std::lock_guard<std::mutex> g(mu_);
    failWrite_ = n > 0 ? writes_ + n : 0;
    failWriteCause_ = cause;
}

void FaultInjectingFileSystem::ShortNthWrite(int n, std::size_t bytes) {
    std::lock_guard<std::mutex> g(mu_);
    // Counted like FailNthWrite: the n-th write from now becomes short.
    shortWrite_ = n > 0 ? writes_ + n : 0;
    shortBytes_ = bytes;
}

void FaultInjectingFileSystem::SetDiskFull(bool full) {
    std::lock_guard<std::mutex> g(mu_);
    diskFull_ = full;
}

void FaultInjectingFileSystem::FailOpens(int cause) {
    std::lock_guard<std::mutex> g(mu_);
    openCause_ = cause;
}

void FaultInjectingFileSystem::FailLocks(int cause) {
    std::lock_guard<std::mutex> g(mu_);
    lockCause_ = cause;
}

void FaultInjectingFileSystem::FailUnlocks(int cause) {
    std::lock_guard<std::mutex> g(mu_);
    unlockCause_ = cause;
}

void FaultInjectingFileSystem::FailSyncs(int cause) {
    std::lock_guard<std::mutex> g(mu_);
    syncCause_ = cause;
}

int FaultInjectingFileSystem::Syncs() const {
    std::lock_guard<std::mutex> g(mu_);
    return syncs_;
}

int FaultInjectingFileSystem::SyncFault() {
    std::lock_guard<std::mutex> g(mu_);
    ++syncs_;
    return syncCause_;
}

int FaultInjectingFileSystem::Reads() const {
    std::lock_guard<std::mutex> g(mu_);
    return reads_;
}
int FaultInjectingFileSystem::Writes() const {
    std::lock_guard<std::mutex> g(mu_);
    return writes_;
}
int FaultInjectingFileSystem::Locks() const {
    std::lock_guard<std::mutex> g(mu_);
    return locks_;
}
int FaultInjectingFileSystem::Unlocks() const {
    std::lock_guard<std::mutex> g(mu_);
    return unlocks_;
}

FileStatus FaultInjectingFileSystem::Open(const std::string& path, bool create,
                                          std::unique_ptr<File>* out) {
    {
        std::lock_guard<std::mutex> g(mu_);
        // A failing open returns before the real file system is asked, so no file is created.
        if (openCause_) return FileStatus::Error(openCause_);
    }
    std::unique_ptr<File> real;
    FileStatus st = base_.Open(path, create, &real);
    return Wrap(st, std::move(real), out);
}

FileStatus FaultInjectingFileSystem::OpenForReading(const std::string& path, std::unique_ptr<File>* out) {
    {
        std::lock_guard<std::mutex> g(mu_);
        if (openCause_) return FileStatus::Error(openCause_);
    }
    std::unique_ptr<File> real;
    FileStatus st = base_.OpenForReading(path, &real);
    return Wrap(st, std::move(real), out);
}

FileStatus FaultInjectingFileSystem::Wrap(FileStatus opened, std::unique_ptr<File> real,
                                          std::unique_ptr<File>* out) {
    // Only a successful open is wrapped. Otherwise *out is left alone and the real status is
    // returned.
    if (opened.ok()) out->reset(new FaultInjectingFile(*this, std::move(real)));
    return opened;
}

int FaultInjectingFileSystem::NextReadFault() {
    std::lock_guard<std::mutex> g(mu_);
    ++reads_;
    if (failRead_ && reads_ == failRead_) {
        failRead_ = 0;
        return failReadCause_;
    }
    return 0;
}

int FaultInjectingFileSystem::NextWriteFault(std::size_t* shortBytes) {
    std::lock_guard<std::mutex> g(mu_);
    ++writes_;
    *shortBytes = 0;
    // Disk full is checked first and returns before any numbered fault. Numbered faults fire only
    // on an exact match, so one whose write passes while the disk is full never fires.
    if (diskFull_) return kCauseDiskFull;
    // A numbered failure takes precedence over a short write armed for the same write.
    if (failWrite_ && writes_ == failWrite_) {
        failWrite_ = 0;
        return failWriteCause_;
    }
    if (shortWrite_ && writes_ == shortWrite_) {
        shortWrite_ = 0;
        *shortBytes = shortBytes_;
        // A short write always reports the disk-full cause, whatever shortBytes is.
        return kCauseDiskFull;
    }
    return 0;
}

int FaultInjectingFileSystem::LockFault(bool unlock) {
    std::lock_guard<std::mutex> g(mu_);
    // Locks and unlocks keep separate counters and causes, so one can fail while the other
    // succeeds.
    if (unlock) {
        ++unlocks_;
        return unlockCause_;
    }
    ++locks_;
    return lockCause_;
}
