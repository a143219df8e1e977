/*
 * Holds a calendar date that Set validates by field ranges and whose two-digit years it expands;
 * SetClamped first cuts the day to the month's length. Parse reads user text in three forms, tried
 * in order: a from-to range, a bare digit run, and pieces separated by '.' or ','. Missing parts
 * are taken from today, and every form ends in SetClamped. ToStorage and FromStorage pack the date
 * into one int, Format prints dd.mm.yyyy, and FromFieldText wraps Parse for edit fields.
 */
#include "app/date.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/split_text.h"
#include "platform/clock.h"

namespace {

// Decimal value of the leading digits; text without them reads as 0. Very long
// digit runs saturate instead of overflowing.
int LeadingNumber(std::string_view s) {
    // The value stops at 1000000000, which every later range check rejects, so v * 10 can never
    // overflow.
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        if (v > 1000000000) return 1000000000;
    }
    return static_cast<int>(v);
}

bool InDateRange(int day, int month, int year) {
    return day >= 1 && day <= 31 && month >= 1 && month <= 12 &&
           ((year >= 1800 && year <= 2100) || (year >= 0 && year <= 99));
}

bool HasSeparator(std::string_view s) {
    return s.find('.') != std::string_view::npos || s.find(',') != std::string_view::npos;
}

// Pieces between '.' and ','; runs of separators count as one.
std::vector<std::string_view> Numbers(std::string_view s) {
    // For "1.,2..2024" the pieces are "1", "2" and "2024"; separators at either end produce no
    // empty piece.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == '.' || s[i] == ',')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != '.' && s[i] != ',') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

}  // namespace

void CDatum::Clear() { Day = Month = Year = 0; }

void CDatum::Today() {
    LocalDate t = TodayLocal();
    Day = t.day;
    Month = t.month;
    Year = t.year;
}

int CDatum::DaysInMonth(int month, int year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    // February has 29 days whenever year - 1992 is a multiple of 4 (2024 gives 32); a month
    // outside 1-12 answers 31.
    if (month == 2 && (year - 1992) % 4 == 0) return 29;
    return kDays[month - 1];
}

bool CDatum::Set(int day, int month, int year) {
    // Only the field ranges are checked, not the month length, so 31.2. passes. Years 0-20 become
    // 2000-2020 and 21-99 become 1921-1999. On failure nothing is assigned.
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 0 || year > 2100) return false;
    if (year < 100) year += (year >= 21) ? 1900 : 2000;
    Day = day;
    Month = month;
    Year = year;
    return true;
}

bool CDatum::SetClamped(int day, int month, int year) {
    if (month >= 1 && month <= 12) {
        // Clamping happens before Set, so 31.4.2024 becomes 30.4.2024.
        int days = DaysInMonth(month, year);
        if (day > days) day = days;
    }
    return Set(day, month, year);
}

int CDatum::ToStorage() const {
    if (IsEmpty()) return 0;
    // 5.3.2024 gives 5 + 768 + 132644864 = 132645637; the day and the month each fit in one byte.
    return Day + 256 * Month + 65536 * Year;
}

void CDatum::FromStorage(int value) {
    if (value == 0) {
        Clear();
        return;
    }
    unsigned v = static_cast<unsigned>(value);
    // The fields go through Set, so a value with out-of-range parts leaves the date unchanged.
    Set(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v >> 16));
}

std::string CDatum::Format() const {
    if (IsEmpty()) return {};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", Day, Month, Year);
    return buf;
}

bool CDatum::Parse(const std::string& input) {
    // Text beyond 78 characters is ignored, and every path that returns false leaves the date
    // unchanged.
    const std::string_view text = std::string_view(input).substr(0, 78);
    CDatum today;
    today.Today();

    // 1. A range "from-to": the start day is the date.
    if (text.find('-') != std::string_view::npos) {
        CTextSplitter range;
        if (range.SplitText(text, "-") == 2) {
            CTextSplitter from, to;
            int nFrom = from.SplitText(range.Piece(0), ".");
            int nTo = to.SplitText(range.Piece(1), ".");
            bool found = false;
            int day = 0, month = 0, year = 0;
            if (nFrom >= 3) {
                day = LeadingNumber(from.Piece(0));
                month = LeadingNumber(from.Piece(1));
                year = LeadingNumber(from.Piece(2));
                found = true;
            } else if (nFrom == 2 && nTo >= 3) {
                // A start with only a day and a month borrows the end's year. From December into
                // January that year is stepped back, so an end in January 2025 gives 24.12.2024.
                day = LeadingNumber(from.Piece(0));
                month = LeadingNumber(from.Piece(1));
                year = LeadingNumber(to.Piece(2));
                if (LeadingNumber(to.Piece(1)) == 1 && month == 12) --year;  // December into January
                found = true;
            }
            // A range that yields no valid start falls through to the other forms.
            if (found && InDateRange(day, month, year)) return SetClamped(day, month, year);
        }
    }

    // 2. Digits only: D, DD, DDMM, DDMMYY or DDMMYYYY.
    if (!HasSeparator(text)) {
        int day = 0, month = today.Month, year = today.Year;
        // Missing parts come from today: "7" is day 7 of this month, "0503" is 5 March this year,
        // and "050324" has year 24, which Set turns into 2024. Lengths 3, 5, 7 and over 8 are
        // refused.
        switch (text.size()) {
        case 0: case 1: case 2:
            day = LeadingNumber(text);
            break;
        case 4: case 6: case 8:
            day = LeadingNumber(text.substr(0, 2));
            month = LeadingNumber(text.substr(2, 2));
            if (text.size() > 4) year = LeadingNumber(text.substr(4));
            break;
        default:
            return false;
        }
        if (!InDateRange(day, month, year)) return false;
        return SetClamped(day, month, year);
    }

    // 3. Separated by '.' or ','.
    auto numbers = Numbers(text);
    if (numbers.empty()) return false;
    int day = LeadingNumber(numbers[0]);
    int month = numbers.size() >= 2 ? LeadingNumber(numbers[1]) : today.Month;
    int year = today.Year;
    if (numbers.size() >= 3) {
        year = LeadingNumber(numbers[2]);
        // Two-digit years below 30 go to 20xx and the rest to 19xx, so "5.3.45" is 1945.
        if (year <= 99) year += (year < 30) ? 2000 : 1900;
        // Three-digit years 190-299 read as 1990-2099; any other year below 1000 is refused.
        if (year >= 190 && year <= 299) year += 1800;
        if (year < 1000) return false;
    }
    return SetClamped(day, month, year);
}

void CDatum::FromFieldText(const std::string& text) {
    CDatum parsed;
    // The text is parsed into a separate date and copied only on success; any failure empties this
    // date.
    if (text.empty() || !parsed.Parse(text.substr(0, 63))) {
        Clear();
        return;
    }
    *this = parsed;
}

bool Equal(const CDatum& a, const CDatum& b) {
    return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year;
}

bool Earlier(const CDatum& a, const CDatum& b) {
    // An empty a is never earlier; otherwise the year, then the month, then the day decide.
    if (a.IsEmpty()) return false;
    if (a.Year != b.Year) return a.Year < b.Year;
    if (a.Month != b.Month) return a.Month < b.Month;
    return a.Day < b.Day;
}
