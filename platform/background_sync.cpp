#include "platform/background_sync.h"

#include <unistd.h>

BackgroundSync::BackgroundSync(int fd) : fd_(fd), thread_([this] { Run(); }) {}

BackgroundSync::~BackgroundSync() {
    {
        std::lock_guard<std::mutex> g(mu_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundSync::Written(long long upTo) {
    {
        std::lock_guard<std::mutex> g(mu_);
        if (upTo <= written_) return;
        written_ = upTo;
    }
    wake_.notify_one();
}

void BackgroundSync::Run() {
    std::unique_lock<std::mutex> g(mu_);
    for (;;) {
        wake_.wait(g, [this] { return stop_ || written_ > synced_; });
        if (stop_) return;
        const long long upTo = written_;
        g.unlock();
        // Only a head start: the owner's final sync is what makes the file
        // durable, so an error here is left for that sync to report.
        (void)::fdatasync(fd_);
        g.lock();
        synced_ = upTo;
    }
}
