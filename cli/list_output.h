#pragma once
// The film list as the tool prints it. Every function gives Windows-1252 text
// except ListAsJson, which is UTF-8 as JSON must be.
#include <string>

#include "catalogue/film_list.h"

enum class ListFormat { Text, Csv, Json };

// Columns padded to their widest cell, two blanks apart, LF line ends.
std::string ListAsText(const FilmList& list);
// The CSV export's document of the shown rows (CR LF line ends).
std::string ListCsvDocument(const FilmList& list);
// The CSV export's lines, but with LF line ends.
std::string ListAsCsv(const FilmList& list);
// An array of one object per film: "nummer", then each shown column's display
// text under its heading (column 0 under "Filmtitel und Regie" when column 1
// is shown too, so no key repeats).
std::string ListAsJson(const FilmList& list);

// Windows-1252 text for the terminal or a pipe: UTF-8 unless the locale's
// encoding is a Latin-1 one.
std::string ToOutputEncoding(std::string text, bool utf8);
// Whether the locale (LC_CTYPE, set from the environment by main) wants UTF-8.
bool LocaleWantsUtf8();
