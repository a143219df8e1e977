#pragma once
// The one crossing between the core's Windows-1252 text and Qt's strings.
#include <QString>

#include <array>
#include <string>
#include <string_view>

QString FromCp1252(std::string_view text);
std::string ToCp1252(const QString& text);
// A string table text, ready for a widget.
QString TableText(int id);

// Each Windows-1252 byte as Qt's character and that character case-folded as
// QString::toCaseFolded folds it: for code that orders or matches Windows-1252
// texts exactly as Qt would, without a QString per text. Filled once.
struct Cp1252Characters {
    std::array<QString, 256> shown, folded;
};
const Cp1252Characters& Cp1252CharacterTable();
