#pragma once
// The film list as a semicolon-separated text file for spreadsheets: a header
// line of the shown columns' header texts, then one line per row in the
// list's order with each cell's display text. Every field is enclosed in
// double quotes (inner double quotes are dropped), lines end in CR LF, text
// is Windows-1252 without a byte order mark.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

using CsvRow = std::vector<std::string>;  // raw cell texts of the shown columns, tags included

// One line, CR LF included, of fields taken as they are.
std::string CsvLine(const std::vector<std::string>& fields);
// The whole file: header texts as given, row cells as display texts.
std::string CsvDocument(const std::vector<std::string>& headers, const std::vector<CsvRow>& rows);
// The same for rows kept elsewhere (the film list's own rows): `row(i)` gives
// the cells of row i, so nothing is copied first.
std::string CsvDocument(const std::vector<std::string>& headers, size_t rowCount,
                        const std::function<const CsvRow&(size_t)>& row);

// Writes the file (replacing it whole); false when it cannot be created, in
// which case nothing was written.
bool ExportCsv(const std::string& path, const std::vector<std::string>& headers,
               const std::vector<CsvRow>& rows);

// The list's export command: save-file chooser proposing "cinaro.csv", the
// file, then message 157 with the path; a file that cannot be written is reported.
// False when cancelled or not written.
bool ExportCsvCommand(const std::vector<std::string>& headers, const std::vector<CsvRow>& rows);
