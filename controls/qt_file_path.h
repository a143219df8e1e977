#pragma once
// Paths at the Qt boundary: Qt keeps file names as QString, the core as the system's
// bytes. These are the only ways between the two; neither goes through Windows-1252.
#include <QString>

#include "platform/file_path.h"

QString ToQtPath(const FilePath& path);
FilePath FromQtPath(const QString& path);
