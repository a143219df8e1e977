#pragma once
// The program's calendar date: day, month, four-digit year; empty when day <= 0.
#include <string>

class CDatum {
public:
    int Day = 0;
    int Month = 0;
    int Year = 0;

    CDatum() = default;
    void Clear();
    bool IsEmpty() const { return Day <= 0; }
    void Today();  // from the clock in platform/clock.h (settable in tests)
    bool Set(int day, int month, int year);
    bool SetClamped(int day, int month, int year);
    int ToStorage() const;          // 0 or day + 256*month + 65536*year
    void FromStorage(int value);    // 0 clears; else through Set
    std::string Format() const;     // "%02d.%02d.%04d", empty for an empty date
    bool Parse(const std::string& text);
    // What a date edit field stores: its text (at most 63 characters) parsed;
    // an empty text or one that does not parse gives an empty date.
    void FromFieldText(const std::string& text);

    static int DaysInMonth(int month, int year);
};

bool Equal(const CDatum& a, const CDatum& b);
bool Earlier(const CDatum& a, const CDatum& b);
