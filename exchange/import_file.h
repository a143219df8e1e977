#pragma once
// The import file: separated text with the column headings on line 1 and one
// film per further line. Parsed from memory buffers, so a fuzzer can drive it
// without files.
//
// Encoding: a file that starts with a UTF-16 byte order mark is read as UTF-16
// (little or big endian); one that starts with a UTF-8 byte order mark, or is
// valid UTF-8 holding bytes above 0x7F, is read as UTF-8; both are converted
// to Windows-1252. Any other file is Windows-1252 already. Separator: ","; when line 1 holds no
// "," but ";" or a tab, that one (what spreadsheets write in German locales).
#include <string>
#include <string_view>
#include <vector>

// A file's text in Windows-1252, and how it was read.
struct ImportText {
    std::string text;
    bool utf8 = false;   // was Unicode: UTF-8 (with or without byte order mark) or UTF-16
    int unmappable = 0;  // characters outside Windows-1252, stored as "?"
};
ImportText DecodeImportText(std::string_view bytes);

// Line 1 of an import file: the column headings and the separator.
struct ImportHeader {
    std::vector<std::string> fields;
    char separator = ',';
    bool utf8 = false;   // of the whole file, as DecodeImportText says
    int unmappable = 0;  // of the whole file
};

// The separator that line 1 asks for.
char ImportSeparator(std::string_view firstLine);
// Parses line 1 of decoded text (a single line without line end works too).
ImportHeader ParseImportHeader(std::string_view text);
// False when the file cannot be read; the header is then left as it was.
bool ReadImportHeader(const std::string& path, ImportHeader& header);

// Splits one line at the separator. A field that starts with a double quote
// runs to its closing quote, keeping separators, and "" inside it stands for
// one quote; a quote elsewhere in a field is an ordinary character. An
// unclosed quote ends with the line. Fields are not trimmed, and an empty line
// gives one empty field.
std::vector<std::string> SplitImportLine(std::string_view line, char separator = ',');

// The last heading equal to "titel", "filmtitel", "name" or "filmname" (case
// ignored, whole field), else 0.
int ChooseTitleColumn(const std::vector<std::string>& fields);

// The distinct titles of the column from every line after line 1 of decoded
// text: every double quote and NUL removed, duplicates dropped ignoring case,
// lines with too few fields skipped. A blank title (empty, or only blanks and
// control characters) is the empty title, which is kept once and makes no
// film; `blank` receives how many lines had one. Lines may end in CR LF, LF or CR.
std::vector<std::string> TitleListFromText(std::string_view text, int column, char separator,
                                           int* blank = nullptr);
// The same from a file (decoded as above); false when it cannot be read.
bool ReadTitleList(const std::string& path, int column, char separator, std::vector<std::string>& titles,
                   int* blank = nullptr);
