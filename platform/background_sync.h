#pragma once
// Makes a growing file durable part by part on a thread of its own. A sync
// also makes the disk (or the host behind a virtual disk) flush its cache,
// and that flush costs in proportion to everything written since the last
// one: syncing as the file grows leaves the final sync of a large file
// almost nothing to do, and the writer never waits for the disk.
#include <condition_variable>
#include <mutex>
#include <thread>

class BackgroundSync {
public:
    explicit BackgroundSync(int fd);
    ~BackgroundSync();  // waits for a sync in progress; starts no other
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // The first `upTo` bytes have been handed to the kernel.
    void Written(long long upTo);

private:
    void Run();

    const int fd_;
    std::mutex mu_;
    std::condition_variable wake_;
    long long written_ = 0, synced_ = 0;
    bool stop_ = false;
    std::thread thread_;
};
