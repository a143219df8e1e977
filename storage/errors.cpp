/*
 * Turns file error cause numbers into message text and shows it in the system message box. Causes
 * 0 to 14 map to consecutive string-table entries from a base id; any other cause goes into the
 * disk-error text with its number.
 */
#include "storage/errors.h"

#include "app/text_ids.h"
#include "app/ui_port.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {
constexpr int kCauseTextBase = 36100;
constexpr int kErrorIntro = 36121;
}  // namespace

std::string FileCauseText(int cause) {
    // A negative cause or one above 14 never indexes the table.
    if (cause >= 0 && cause <= 14) return LoadString(kCauseTextBase + cause);
    return FormatText(kTextDiskError, cause);
}

void ReportFileError(const std::string& path, int cause) {
    // Paths are UTF-8 on this system; messages are Windows-1252.
    std::string text = LoadString(kErrorIntro) + FileCauseText(cause) + "\n" + Utf8ToCp1252(path);
    SystemMessageBox(text, MB_OK | MB_ICONWARNING);
}

void WarnControlSize(unsigned long measured, unsigned long controlSize, const std::string& fileName) {
    SystemMessageBox(FormatText(kTextControlSizeWarning, measured, controlSize, fileName), MB_OK);
}
