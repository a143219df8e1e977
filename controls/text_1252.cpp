#include "controls/text_1252.h"

#include "platform/codepage.h"
#include "resources/string_table.h"

QString FromCp1252(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QString TableText(int id) { return FromCp1252(LoadString(id)); }
