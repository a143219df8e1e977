#pragma once
// The one crossing between the core's Windows-1252 text and Qt's strings.
#include <QString>

#include <string>
#include <string_view>

QString FromCp1252(std::string_view text);
std::string ToCp1252(const QString& text);
// A string table text, ready for a widget.
QString TableText(int id);
