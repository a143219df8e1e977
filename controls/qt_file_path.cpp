/*
 * Converts between the core's byte paths and QString using Qt's local 8-bit file name encoding.
 */
#include "controls/qt_file_path.h"

#include <QFile>

QString ToQtPath(const FilePath& path) { return QFile::decodeName(QByteArray::fromStdString(path.Native())); }

FilePath FromQtPath(const QString& path) { return FilePath(QFile::encodeName(path).toStdString()); }
