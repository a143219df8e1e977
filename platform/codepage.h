#pragma once
// Windows-1252 is the program's single-byte text encoding: records, category
// files, the INI file, the wire and CSV all hold it. Conversion happens only at
// the Qt boundary and for UTF-8 source literals.
#include <string>
#include <string_view>

// Letters the code page lacks are folded to the nearest one it has (ř -> r,
// ő -> ö, decomposed marks put on their letter); what has none becomes '?'.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view cp1252);

// Case mapping of the code page's letters (A-Z, Ä/ä, Ö/ö, Ü/ü, É/é, Š/š ...).
unsigned char Cp1252ToUpperChar(unsigned char c);
unsigned char Cp1252ToLowerChar(unsigned char c);
std::string Cp1252ToUpper(std::string_view s);
std::string Cp1252ToLower(std::string_view s);
// <0, 0, >0 like strcmp, comparing the upper-case forms.
int Cp1252CompareNoCase(std::string_view a, std::string_view b);
bool Cp1252EqualNoCase(std::string_view a, std::string_view b);

// File names: on disk they are UTF-8, in records and backups often Windows-1252.
// True when `s` is well-formed UTF-8 (plain ASCII is).
bool IsUtf8(std::string_view s);
// The name in UTF-8 with every letter in lower case (any script, not only the
// code page's). A name that is not UTF-8 is read as Windows-1252. The restore
// writes names in this form and the cover look-up compares in it, so both
// agree whichever way a name was written.
std::string FoldFileName(std::string_view name);
