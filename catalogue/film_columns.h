#pragma once
// The columns of the film list, one table row each: the window's list, the
// column dialog, the tool's list, its CSV export and the printed list all read
// their headings, names, sort kinds, alignment, cells and default shown flags
// from kFilmColumns. A new column is a new enumerator and a new row.
#include <array>
#include <string>

class CFilm;
class CGlobalDaten;

// The numbers are the columns' numbers in the settings ("feld%d") and on the
// tool's command line, so they never change.
enum class FilmColumn : int {
    TitleAndDirector = 0,
    Title,
    Director,
    Runtime,
    Fsk,
    Year,
    Genres,
    Languages,
    Cast,
    LentOn,
    LentTo,
    Medium,
    Owner,
    Location,
    Number,
    Rating,
    Count,
};

inline constexpr int kListColumnCount = static_cast<int>(FilmColumn::Count);
constexpr int ColumnNumber(FilmColumn c) { return static_cast<int>(c); }

// How a column's cells are ordered: by text, by their leading number or by date.
enum class SortKind { Text, Number, Date };
enum class ColumnAlign { Left, Right, Center };

// What the cells of one row share: the directors' text is built once when two
// columns show it. With firstLineOnly a cell may stop at its first line break,
// for callers that show nothing but the first line.
struct RowCellScratch {
    std::string directors;
    bool haveDirectors = false;
    bool firstLineOnly = false;
};

// Appends the film's cell of the column to `cell` (list tags such as "<b>"
// included; the film's own "<" marked so it never starts a tag).
using FilmCellFunction = void (*)(const CFilm& film, RowCellScratch& scratch, std::string& cell);

struct FilmColumnInfo {
    FilmColumn column;
    int headerText;       // the list's heading, a string id ("Filmtitel", "Regie", ...)
    const char* name;     // the column dialog's entry and the tool's column name; plain ASCII
    SortKind sort;
    ColumnAlign align;    // in the window's list
    FilmCellFunction cell;
    bool shownByDefault;  // before the column dialog was ever used
};

extern const std::array<FilmColumnInfo, kListColumnCount> kFilmColumns;

inline bool IsFilmColumn(int column) { return column >= 0 && column < kListColumnCount; }

// The table's fields by column number; outside the table an empty heading and
// name, text order and left alignment.
const std::string& ColumnHeader(int column);  // "Filmtitel", "Regie", ...
// The column's entry in the column dialog "Listenfelder" ("Filmtitel und Regie", ...).
const char* ColumnChoiceName(int column);
SortKind ColumnSortKind(int column);
ColumnAlign ColumnAlignment(int column);

// The column's shown flag in the settings ("feld%d"), its default when unset;
// false outside the table. Setting a column outside the table writes nothing.
bool ColumnShownSetting(const CGlobalDaten& settings, int column);
void SetColumnShownSetting(CGlobalDaten& settings, int column, bool shown);
