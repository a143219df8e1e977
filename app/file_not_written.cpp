/*
 * Warns with a message box naming the path that could not be written.
 */
#include "app/file_not_written.h"

#include "app/text_ids.h"
#include "app/ui_port.h"

void ReportFileNotWritten(const FilePath& path) {
    NewMessageBox(FormatText(kTextFileNotWritten, path.DisplayText()), MB_ICONWARNING);
}
