#pragma once
// The one crossing between the core's Windows-1252 text and Qt's strings.
#include <QString>

#include <string>

QString FromCp1252(const std::string& text);
std::string ToCp1252(const QString& text);
// A string table text, ready for a widget.
QString TableText(int id);
