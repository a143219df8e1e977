#pragma once
// The local calendar date and a millisecond tick counter. Tests can pin
// "today" so date rules that depend on it are reproducible.
#include <cstdint>

struct LocalDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Today's local date, or the pinned date while one is set.
LocalDate TodayLocal();
// Pins "today" (for tests); ClearTodayOverride returns to the system clock.
void SetTodayOverride(int day, int month, int year);
void ClearTodayOverride();

// Milliseconds from an arbitrary start, monotonic.
uint64_t TickCountMs();
