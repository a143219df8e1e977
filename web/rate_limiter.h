#pragma once
// Requests per client: a bucket of tokens per address that refills at a
// steady rate, so one client cannot keep the server busy for the others.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
public:
    RateLimiter(double burst, double perSecond) : burst_(burst), rate_(perSecond) {}
    // Takes a token of `client`; false when it has none left.
    bool Allow(const std::string& client, std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point last;
    };
    std::mutex mutex_;
    double burst_, rate_;
    std::unordered_map<std::string, Bucket> buckets_;
};
