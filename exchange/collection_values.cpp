/*
 * Pulls values out of free text: Numbers scans the digit runs in order, optionally noting each
 * run's width, and FirstNumber, YearIn, MinutesIn and DateIn read from that list, while SplitNames
 * and DecimalIn work on the trimmed text.
 */
#include "exchange/collection_values.h"

#include <cstdlib>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole numbers of the text, in order (at most a few digits each).
std::vector<int> Numbers(std::string_view text, std::vector<int>* widths = nullptr) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        long v = 0;
        size_t start = i;
        while (i < text.size() && IsDigit(text[i])) {
            // Digits past the cap are consumed but no longer added, so the value fits an int while
            // the width still counts them: 13 digits give 123456789 and width 13.
            if (v < 100000000) v = v * 10 + (text[i] - '0');
            ++i;
        }
        out.push_back(static_cast<int>(v));
        if (widths) widths->push_back(static_cast<int>(i - start));
    }
    return out;
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(b, e - b + 1));
}

std::vector<std::string> SplitNames(std::string_view text, const std::vector<std::string_view>& separators) {
    std::vector<std::string> out;
    size_t start = 0;
    // i runs up to size inclusive so the last piece is cut too: "A; ;B" with ";" gives A and B.
    for (size_t i = 0; i <= text.size();) {
        size_t len = 0;
        if (i < text.size())
            for (std::string_view s : separators)
                if (!s.empty() && text.substr(i, s.size()) == s) {
                    len = s.size();
                    break;
                }
        if (i == text.size() || len > 0) {
            std::string piece = TrimBlanks(text.substr(start, i - start));
            if (!piece.empty()) out.push_back(std::move(piece));
            if (i == text.size()) break;
            i += len;
            start = i;
        } else {
            ++i;
        }
    }
    return out;
}

int FirstNumber(std::string_view text) {
    std::vector<int> n = Numbers(text);
    return n.empty() ? 0 : n[0];
}

int YearIn(std::string_view text) {
    std::vector<int> widths;
    std::vector<int> n = Numbers(text, &widths);
    for (size_t i = 0; i < n.size(); ++i)
        if (widths[i] == 4 && n[i] >= 1800 && n[i] <= 9999) return n[i];
    return 0;
}

int MinutesIn(std::string_view text) {
    std::vector<int> n = Numbers(text);
    if (n.empty()) return 0;
    // An h, a colon or Std means hours first: "1:35" gives 95, "2h" 120, "2 h 15 min" 135, while
    // "95 min" holds no h and stays 95.
    const bool hours = text.find('h') != std::string_view::npos || text.find(':') != std::string_view::npos ||
                       text.find("Std") != std::string_view::npos;
    if (hours && n.size() >= 2) return n[0] * 60 + n[1];
    if (hours && text.find("min") == std::string_view::npos) return n[0] * 60;
    return n[0];
}

CDatum DateIn(std::string_view text) {
    CDatum d;
    std::vector<int> widths;
    std::vector<int> n = Numbers(text, &widths);
    if (n.size() < 3) return d;
    // A leading four-digit number means year first; only the first three numbers count, so a time
    // after them is ignored.
    if (widths[0] == 4)
        d.Set(n[2], n[1], n[0]);
    else
        d.Set(n[0], n[1], n[2]);
    return d;
}

bool DecimalIn(std::string_view text, double& value) {
    std::string t = TrimBlanks(text);
    for (char& c : t)
        if (c == ',') c = '.';
    if (t.empty() || !(IsDigit(t[0]) || t[0] == '.')) return false;
    value = std::strtod(t.c_str(), nullptr);
    return true;
}
