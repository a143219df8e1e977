/*
 * Reads and writes one section of a settings file through the profile functions. The file is
 * resolved on every call, either as a bare name in the data folder or as a full path. Integer
 * values are parsed with LeadingInt.
 */
#include "app/global_daten.h"

#include <climits>

#include "app/folders.h"
#include "platform/ini.h"

int LeadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // The loop stops once v passes INT_MAX + 1, so it cannot overflow, while "-2147483648"
        // still negates to exactly INT_MIN; "99999999999" saturates to INT_MAX.
        if (v > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

CGlobalDaten::CGlobalDaten() = default;

CGlobalDaten::CGlobalDaten(std::string fileName, bool fullPath)
    : fileName_(std::move(fileName)), fullPath_(fullPath ? 1 : 0) {}

std::string CGlobalDaten::FilePath() const {
    return fullPath_ ? fileName_ : DataPath(fileName_);
}

std::string CGlobalDaten::GetString(const std::string& key, const std::string& def) const {
    return GetPrivateProfileString(section_, key, def, FilePath());
}

bool CGlobalDaten::WriteString(const std::string& key, const std::string& value) {
    return WritePrivateProfileString(section_, key, value, FilePath());
}

int CGlobalDaten::GetInt(const std::string& key, int def) const {
    std::string text = GetString(key, "");
    // A value such as "abc" is not empty, so it gives 0, not def.
    if (text.empty()) return def;
    return LeadingInt(text);
}

bool CGlobalDaten::WriteInt(const std::string& key, int value) {
    return WriteString(key, std::to_string(value));
}
