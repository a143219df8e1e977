#include "app/global_daten.h"

#include <climits>
#include <cstdio>

#include "app/folders.h"
#include "platform/ini.h"

namespace {
constexpr int kColumnDefaults[kListColumnCount] = {1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

std::string ColumnKey(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "feld%d", n);
    return key;
}
}  // namespace

int LeadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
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
    if (text.empty()) return def;
    return LeadingInt(text);
}

bool CGlobalDaten::WriteInt(const std::string& key, int value) {
    return WriteString(key, std::to_string(value));
}

int CGlobalDaten::DefaultColumnShown(int n) {
    return (n >= 0 && n < kListColumnCount) ? kColumnDefaults[n] : 0;
}

int CGlobalDaten::GetColumnShown(int n) const {
    if (n < 0 || n >= kListColumnCount) return 0;
    return GetInt(ColumnKey(n), kColumnDefaults[n]);
}

void CGlobalDaten::SetColumnShown(int n, int value) {
    if (n < 0 || n >= kListColumnCount) return;
    WriteInt(ColumnKey(n), value);
}
