/*
 * Gives today's local date from the system clock, unless a test has pinned a date, which is packed
 * into one atomic int. Also gives a monotonic millisecond counter from steady_clock.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace {
// Packed day + 32*month + 512*year; 0 = no override.
std::atomic<int> g_override{0};
}  // namespace

LocalDate TodayLocal() {
    int packed = g_override.load();
    // For example, 15.3.2024 is packed as 15 + 32*3 + 512*2024 = 1036399. Then %32 gives 15, /32
    // %16 gives 3, and /512 gives 2024.
    if (packed != 0) return {packed % 32, (packed / 32) % 16, packed / 512};
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    // tm_mon counts from 0 and tm_year counts from 1900, hence the corrections on the next line.
    localtime_r(&now, &tm);
    return {tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
}

void SetTodayOverride(int day, int month, int year) {
    g_override.store(day + 32 * month + 512 * year);
}

void ClearTodayOverride() { g_override.store(0); }

uint64_t TickCountMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
