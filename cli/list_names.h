#pragma once
// Names for the list options, as users think of them; numbers are accepted
// too. Texts come in as UTF-8 from the command line.
#include <string>

// all, genre, medium, owner, fsk, lent, search, or 0-6.
bool ParseListMode(const std::string& text, int& mode);
// A column by the column dialog's name or the list's heading (case ignored),
// or its number 0-15.
bool ParseListColumn(const std::string& text, int& column);
// An entry of the mode's selection: a name of the genre, medium or owner list
// ("alle": every entry) or an age class text, or the slot's number.
bool ParseListSelection(const std::string& text, int mode, int& value);
// The column dialog's name of a column ("Filmtitel und Regie", ...).
const char* ListColumnName(int column);
// The mode names, comma-separated, for error messages.
std::string ListModeNames();
