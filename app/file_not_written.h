#pragma once
// The message for a file the user chose that could not be written (export, print to
// file): nothing else tells them, and the old file, if any, is still there.
#include "platform/file_path.h"

void ReportFileNotWritten(const FilePath& path);
