#pragma once
// The import file: comma-separated text (Windows-1252) with the column
// headings on line 1 and one film per further line. Parsed from memory
// buffers, so a fuzzer can drive it without files.
#include <string>
#include <string_view>
#include <vector>

// Line 1 of an import file: the column headings and whether fields are quoted
// (decided once, from line 1: it contains quote, comma, quote).
struct ImportHeader {
    std::vector<std::string> fields;
    bool quoted = false;
};

ImportHeader ParseImportHeader(std::string_view firstLine);
// False when the file cannot be read; the header is then left as it was.
bool ReadImportHeader(const std::string& path, ImportHeader& header);

// Splits one line. Plain: at every ','. Quoted: at every quote-comma-quote,
// then the leading quotes of the first and the trailing quotes of the last
// field are removed. An empty line gives one empty field.
std::vector<std::string> SplitImportLine(std::string_view line, bool quoted);

// The last heading equal to "titel", "filmtitel", "name" or "filmname" (case
// ignored, whole field), else 0.
int ChooseTitleColumn(const std::vector<std::string>& fields);

// The distinct titles of the column from every line after line 1: quotes
// removed, duplicates dropped ignoring case (an empty title is kept once),
// lines with too few fields skipped. Lines may end in CR LF, LF or CR.
std::vector<std::string> TitleListFromText(std::string_view content, int column, bool quoted);
// The same from a file; false when it cannot be read.
bool ReadTitleList(const std::string& path, int column, bool quoted, std::vector<std::string>& titles);
