/*
 * Holds three pure helpers: name normalisation for comparing names, the age-class filter and a
 * tolerant parser for a cell's leading number.
 */
#include "catalogue/name_rules.h"

#include "platform/codepage.h"

std::string NormalizeName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name)
        if (c != ' ' && c != ',' && c != '-') out += static_cast<char>(Cp1252ToLowerChar(c));
    return out;
}

bool AgeClassShows(int ageClass, int r) {
    // Classes outside 0-9 show nothing, and class 0 shows every rating.
    if (ageClass < 0 || ageClass > 9) return false;
    if (ageClass == 0) return true;
    // A film without information is shown only under "all" and its own class.
    if (r == 5) return ageClass == 9;
    switch (ageClass) {
        // Classes 1-4 are upper limits (class 3 admits ratings 0-2), and classes 5-8 are lower
        // limits (class 6 admits 2-4). Rating 5 was already handled above.
        case 1: return r == 0;
        case 2: return r <= 1;
        case 3: return r <= 2;
        case 4: return r <= 3;
        case 5: return r >= 1;
        case 6: return r >= 2;
        case 7: return r >= 3;
        case 8: return r >= 4;
        default: return false;  // class 9: only rating 5
    }
}

double LeadingNumber(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    // At most one sign is read. A sign with no digits after it still gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true)
        value = value * 10 + (text[i] - '0');
    // Either separator starts the fraction: "3,5 GB" gives 3.5, and ",5" gives 0.5.
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10, digits = true)
            value += (text[i] - '0') * scale;
    }
    if (!digits) return 0;
    return negative ? -value : value;
}
