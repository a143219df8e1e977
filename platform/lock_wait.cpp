/*
 * Polls TryLock and returns at once when the lock is taken or fails outright; after each busy
 * answer it sleeps one step, until the timeout is exceeded.
 */
#include "platform/lock_wait.h"

#include <thread>

FileStatus LockWithRetry(File& file, std::int64_t offset, std::int64_t length,
                         std::chrono::milliseconds step, std::chrono::milliseconds timeout) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        FileStatus st = file.TryLock(offset, length);
        if (!st.busy) return st;
        if (std::chrono::steady_clock::now() - start > timeout) return st;
        std::this_thread::sleep_for(step);
    }
}
