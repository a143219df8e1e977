/*
 * Keeps one token bucket per client, guarded by a mutex; a new client starts with a full bucket.
 */
#include "web/rate_limiter.h"

#include <algorithm>

bool RateLimiter::Allow(const std::string& client, std::chrono::steady_clock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Forget idle clients now and then, so the table stays small.
    if (buckets_.size() > 4096) {
        for (auto it = buckets_.begin(); it != buckets_.end();)
            it = now - it->second.last > std::chrono::minutes(1) ? buckets_.erase(it) : std::next(it);
    }
    auto [it, fresh] = buckets_.try_emplace(client, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!fresh) {
        double seconds = std::chrono::duration<double>(now - b.last).count();
        // E.g. at rate 2 per second with 0.5 tokens, 0.3 seconds later there are 1.1, the call is
        // allowed and 0.1 stays.
        b.tokens = std::min(burst_, b.tokens + seconds * rate_);
        b.last = now;
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}
