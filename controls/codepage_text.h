#pragma once
// The boundary between the core's Windows-1252 texts and Qt's strings.
#include <QString>
#include <string>
#include <string_view>

#include "platform/codepage.h"

inline QString FromCp1252(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
inline std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
