#include "storage/errors.h"

#include <cstdio>
#include <vector>

#include "app/ui_port.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {
constexpr int kCauseTextBase = 36100;
constexpr int kDiskErrorFormat = 36120;
constexpr int kErrorIntro = 36121;
constexpr int kControlSizeWarning = 36122;

// printf into a std::string; the formats come from the string table.
template <class... Args>
std::string Format(const std::string& format, Args... args) {
    int n = std::snprintf(nullptr, 0, format.c_str(), args...);
    if (n <= 0) return {};
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::snprintf(buf.data(), buf.size(), format.c_str(), args...);
    return std::string(buf.data(), static_cast<size_t>(n));
}
}  // namespace

std::string FileCauseText(int cause) {
    if (cause >= 0 && cause <= 14) return LoadString(kCauseTextBase + cause);
    return Format(LoadString(kDiskErrorFormat), cause);
}

void ReportFileError(const std::string& path, int cause) {
    // Paths are UTF-8 on this system; messages are Windows-1252.
    std::string text = LoadString(kErrorIntro) + FileCauseText(cause) + "\n" + Utf8ToCp1252(path);
    SystemMessageBox(text, MB_OK | MB_ICONWARNING);
}

void WarnControlSize(unsigned long measured, unsigned long controlSize, const std::string& fileName) {
    SystemMessageBox(Format(LoadString(kControlSizeWarning), measured, controlSize, fileName.c_str()),
                     MB_OK);
}
