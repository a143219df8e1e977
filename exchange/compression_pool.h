#pragma once
// Compresses the files of a backup on worker threads (and on the writer while
// it waits), while the one writer takes the results strictly in the order the
// files were handed in, so the backup file comes out byte for byte as a single
// thread writes it.
//
// Memory stays bounded: each result may hold at most `bufferLimit` bytes of
// stream, and workers start a file only while the results held (running or
// waiting for the writer) fit into the pool's memory budget; only the file
// the writer needs next may always start. A file whose
// stream outgrows its buffer is left to the writer, which codes it in its
// turn straight into the backup.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "exchange/entry_source.h"
#include "exchange/folder_walk.h"

struct CompressedEntry {
    enum class Outcome {
        Waiting,     // not finished yet
        Compressed,  // stream, length and checksum are ready
        ByWriter,    // too large for a buffer: the writer codes it itself
        OpenFailed,  // cause set
        ReadFailed,  // cause set
        Stopped,     // the pool or the user stopped the work
    };
    WalkedFile file;
    Outcome outcome = Outcome::Waiting;
    int cause = 0;
    uint64_t length = 0;
    uint8_t checksum = 0;
    ChunkSink stream;

    CompressedEntry(WalkedFile f, uint64_t limit) : file(std::move(f)), stream(limit) {}
};

class CompressionPool {
public:
    // workers 0: no threads, every file is left to the writer. `userStop`
    // (may be null) is polled by the workers between blocks.
    CompressionPool(int workers, uint64_t bufferLimit, const std::atomic<bool>* userStop);
    ~CompressionPool();  // stops the workers and waits for them
    CompressionPool(const CompressionPool&) = delete;
    CompressionPool& operator=(const CompressionPool&) = delete;

    // The writer must take results (Next) before adding more.
    bool Full() const;
    bool Empty() const;
    void Add(WalkedFile file);
    // Waits for the oldest entry not yet taken and hands it over; meanwhile
    // the calling thread codes waiting files itself.
    std::unique_ptr<CompressedEntry> Next();

    // One worker per core; the buffer limit that keeps that many within the
    // memory budget.
    static int DefaultWorkers();
    static uint64_t DefaultBufferLimit(int workers);

private:
    void Work();
    // Takes the task and codes it without the lock held (g is locked again after).
    void RunTask(std::unique_lock<std::mutex>& g, std::deque<CompressedEntry*>::iterator task);
    CompressedEntry::Outcome Compress(CompressedEntry& entry, int& cause);
    std::deque<CompressedEntry*>::iterator PickTask(bool forWriter = false);
    bool Stopping() const;

    const uint64_t limit_;
    const size_t maxWindow_;
    const uint64_t budget_;
    const std::atomic<bool>* userStop_;
    std::atomic<bool> stop_{false};

    mutable std::mutex mu_;
    std::condition_variable workReady_, resultReady_;
    std::deque<std::unique_ptr<CompressedEntry>> window_;  // every entry not yet taken, in order
    std::deque<CompressedEntry*> tasks_;                     // those no worker has started
    uint64_t held_ = 0;  // buffer bytes of running and finished entries not yet taken
    std::vector<std::thread> workers_;
};
