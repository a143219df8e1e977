#include "exchange/compression_pool.h"

#include <algorithm>

#include "platform/file.h"

namespace {

constexpr uint64_t kPoolMemory = 32ull << 20;
constexpr uint64_t kMaxBufferLimit = 8ull << 20;
constexpr size_t kWindowPerWorker = 256;
// A file this large is started before smaller ones handed in earlier, so
// that it does not run alone at the end of the backup.
constexpr uint64_t kEarlyStart = 1ull << 20;
// Streams seldom shrink a file below a sixteenth, so a worker would only code
// a larger file to throw the result away.
constexpr uint64_t kLargestRatio = 16;

}  // namespace

int CompressionPool::DefaultWorkers() {
    unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 16u));
}

uint64_t CompressionPool::DefaultBufferLimit(int workers) {
    return std::min(kMaxBufferLimit, kPoolMemory / (2 * static_cast<uint64_t>(std::max(workers, 1))));
}

CompressionPool::CompressionPool(int workers, uint64_t bufferLimit, const std::atomic<bool>* userStop)
    : limit_(bufferLimit),
      maxWindow_(workers > 0 ? kWindowPerWorker * static_cast<size_t>(workers) : 1),
      budget_(std::max(kPoolMemory, 2 * bufferLimit * static_cast<uint64_t>(std::max(workers, 1)))),
      userStop_(userStop) {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

CompressionPool::~CompressionPool() {
    {
        std::lock_guard<std::mutex> g(mu_);
        stop_ = true;
    }
    workReady_.notify_all();
    for (std::thread& t : workers_) t.join();
}

bool CompressionPool::Full() const {
    std::lock_guard<std::mutex> g(mu_);
    return window_.size() >= maxWindow_;
}

bool CompressionPool::Empty() const {
    std::lock_guard<std::mutex> g(mu_);
    return window_.empty();
}

void CompressionPool::Add(WalkedFile file) {
    auto entry = std::make_unique<CompressedEntry>(std::move(file), limit_);
    bool byWriter = workers_.empty() || entry->file.size > kLargestRatio * limit_;
    if (byWriter) entry->outcome = CompressedEntry::Outcome::ByWriter;
    {
        std::lock_guard<std::mutex> g(mu_);
        if (!byWriter) tasks_.push_back(entry.get());
        window_.push_back(std::move(entry));
    }
    if (!byWriter) workReady_.notify_one();
}

std::unique_ptr<CompressedEntry> CompressionPool::Next() {
    std::unique_lock<std::mutex> g(mu_);
    auto done = [&] { return window_.front()->outcome != CompressedEntry::Outcome::Waiting; };
    // Rather than idle until its entry is ready, the writer codes waiting files
    // itself: all cores stay busy, also when other programs compete for them.
    for (auto task = tasks_.end(); !done();) {
        resultReady_.wait(g, [&] { return done() || (task = PickTask(true)) != tasks_.end(); });
        if (!done()) RunTask(g, task);
    }
    std::unique_ptr<CompressedEntry> entry = std::move(window_.front());
    window_.pop_front();
    held_ -= entry->stream.capacity();
    g.unlock();
    workReady_.notify_all();
    return entry;
}

bool CompressionPool::Stopping() const {
    return stop_.load(std::memory_order_relaxed) || (userStop_ && userStop_->load(std::memory_order_relaxed));
}

// The writer's next entry may always start, so waiting for budget can never
// starve the writer; any other start must fit into the budget. The writer
// itself takes the oldest waiting file, the one it needs soonest.
std::deque<CompressedEntry*>::iterator CompressionPool::PickTask(bool forWriter) {
    if (tasks_.empty()) return tasks_.end();
    bool writersNext = tasks_.front() == window_.front().get();
    if (!writersNext && held_ + limit_ > budget_) return tasks_.end();
    if (forWriter) return tasks_.begin();
    auto largest = std::max_element(tasks_.begin(), tasks_.end(), [](const auto* a, const auto* b) {
        return a->file.size < b->file.size;
    });
    return (*largest)->file.size >= kEarlyStart && !writersNext ? largest : tasks_.begin();
}

void CompressionPool::Work() {
    std::unique_lock<std::mutex> g(mu_);
    for (;;) {
        auto task = tasks_.end();
        workReady_.wait(g, [&] { return stop_ || (task = PickTask()) != tasks_.end(); });
        if (stop_) return;
        RunTask(g, task);
    }
}

void CompressionPool::RunTask(std::unique_lock<std::mutex>& g, std::deque<CompressedEntry*>::iterator task) {
    CompressedEntry* entry = *task;
    tasks_.erase(task);
    held_ += limit_;
    g.unlock();
    int cause = 0;
    CompressedEntry::Outcome outcome = Compress(*entry, cause);
    g.lock();
    // The outcome is published last: from then on the writer may take and
    // free the entry.
    held_ -= limit_;
    held_ += entry->stream.capacity();
    entry->cause = cause;
    entry->outcome = outcome;
    resultReady_.notify_one();
    workReady_.notify_all();
}

// Runs on a worker without the lock; the writer does not touch the entry
// until its outcome is set.
CompressedEntry::Outcome CompressionPool::Compress(CompressedEntry& entry, int& cause) {
    using Outcome = CompressedEntry::Outcome;
    Outcome outcome;
    std::unique_ptr<File> file;
    FileStatus st = CurrentFileSystem().OpenForReading(entry.file.path, &file);
    if (!st.ok()) {
        outcome = Outcome::OpenFailed;
        cause = st.cause ? st.cause : kCauseGeneric;
    } else {
        EntrySource source(*file, [this] { return Stopping(); });
        Lz77Result r = Lz77Compress(source, entry.stream);
        file->Close();
        if (source.stopped) {
            outcome = Outcome::Stopped;
        } else if (r.status == Lz77Status::ReadError) {
            outcome = Outcome::ReadFailed;
            cause = source.cause;
        } else if (entry.stream.overflowed) {
            outcome = Outcome::ByWriter;
        } else {
            outcome = Outcome::Compressed;
            entry.length = source.length;
            entry.checksum = source.checksum;
        }
    }
    if (outcome != Outcome::Compressed) entry.stream = ChunkSink(limit_);  // free what it held
    return outcome;
}
