#pragma once
// The logic behind the film list: which films each mode shows, the cells of a
// row, the order of rows, the search condition, and lending, returning and
// deleting. The list view owns the controls and calls these.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/global_daten.h"
#include "catalogue/film_columns.h"

class CFilm;

enum ListMode {
    kModeAll = 0,
    kModeGenre = 1,
    kModeMedium = 2,
    kModeOwner = 3,
    kModeFsk = 4,
    kModeLent = 5,
    kModeSearch = 6,
};

// A selection value of 200 or more stands for every entry.
constexpr int kSelectAll = 200;
constexpr int kGenreCounters = 200;

// The four selection values kept across modes.
struct ListSelection {
    int genre = 0;
    int medium = 0;
    int owner = 0;
    int ageClass = 0;
};

// The search condition (one process-wide instance, empty at start).
class CFilmSuche {
public:
    // The dialog sets one of the two and empties the other.
    void SetTitleSearch(const std::string& text, bool alsoDescription);
    // Resolves the name to the first director and the first actor of that
    // name (blanks, "-" and "," removed, case ignored) in register order.
    void SetCastSearch(const std::string& name);
    void Clear();

    bool MatchesSearch(const CFilm& film) const;
    // "Suche nach ..." / "Filme mit ... als Regisseur/Darsteller." / empty.
    std::string SearchHeadline() const;

    const std::string& TitleText() const { return title_; }
    bool AlsoDescription() const { return alsoDescription_; }
    const std::string& CastText() const { return cast_; }
    int ActorNummer() const { return actor_; }
    int DirectorNummer() const { return director_; }

private:
    std::string title_;
    std::string titleLower_;
    bool alsoDescription_ = false;
    bool eanSearch_ = false;
    std::string cast_;
    int actor_ = 0;
    int director_ = 0;
};
CFilmSuche& FilmSearch();

// The shown columns in order, from one flag per column: the title and director
// column is shown whenever the title column is not, and the lent list always
// shows the two lending columns.
std::vector<int> ShownColumns(const std::array<bool, kListColumnCount>& flags, int mode);
// The columns shown before the column dialog was ever used.
std::array<bool, kListColumnCount> DefaultColumnFlags();
// The same from the columns' shown flags in the settings.
std::vector<int> ShownColumnsFromSettings(int mode);

// Whether the mode's test lets the film into the list.
bool FilmPassesMode(const CFilm& film, int mode, const ListSelection& selection,
                    const CFilmSuche& search);

// One list row: its cells (one per shown column), the film's internal number
// by which every command finds it again, and its cover file name.
struct FilmRow {
    int nummer = 0;
    int slot = -1;  // the film's slot when the row was made: where a command looks first
    std::string cover;
    std::vector<std::string> cells;
};

class FilmList {
public:
    int mode = kModeAll;
    ListSelection selection;
    std::vector<int> columns = ShownColumns(DefaultColumnFlags(), kModeAll);
    std::vector<FilmRow> rows;
    std::array<int, kGenreCounters> genreCounts{};
    // Cells end at their first line: enough for the display texts (CSV, the
    // tool's text and JSON), which show only that line, and it spares looking
    // up the directors of every film.
    bool firstLinesOnly = false;

    // Rebuilds the rows from "film.dat", counts every film per genre and sorts
    // by the first shown column. Gives the row count.
    int FillList();
    FilmRow MakeRow(const CFilm& film) const;
    // Sorts ascending by the cells of the shown column at `index`.
    void SortBy(int index);
    int SortIndex() const { return sortIndex_; }

    std::vector<std::string> Headers() const;
    std::string Headline() const;
    std::string SelectionLabel() const;  // "Genre:", "Medium:", ... or empty
    std::string CountText() const;       // "<b><r>%d Film(e)"
    // Items of the genre selection box: "Alle Genre" (200), then "%s (%d)" for
    // every named genre with its slot.
    std::vector<std::pair<std::string, int>> GenreChoices() const;

    int FindRow(int nummer) const;  // -1 when not shown
    // Where the film of a row (-1: none) was last read: the hint for loading it again.
    int SlotHint(int row) const { return row >= 0 ? rows[static_cast<size_t>(row)].slot : -1; }
    // FindRow for each of the films, in one pass over the rows.
    std::vector<int> FindRows(const std::vector<int>& nummers) const;

    // Lend, return and delete the films with these numbers (list order).
    // Each gives the number of films changed; messages go through the port.
    int LendFilms(const std::vector<int>& ids, const std::string& name);
    int ReturnFilms(const std::vector<int>& ids);
    int DeleteFilms(const std::vector<int>& ids);

    // A film the new-film flow or a scan produced: saved when it came from the
    // file, else appended (in the owner list with that owner) and shown even
    // if the mode would hide it. Gives its row, or -1.
    int AddFilm(CFilm& film);
    // A film some other flow has already stored: its row is added (or rewritten when
    // it is listed already) without writing the film again. The row index.
    int AddStoredFilm(const CFilm& film);

private:
    void FillRow(const CFilm& film, FilmRow& row) const;
    void CountGenres(const CFilm& film, int delta);
    int sortIndex_ = 0;
};

// The key of a cell under a sort kind: the cell without tags (first line),
// upper-cased for text, as number or date for the other kinds.
struct SortKey {
    std::string text;
    double number = 0;
    int date = -1;  // yyyymmdd, -1 without a date
};
SortKey MakeSortKey(const std::string& cell, SortKind kind);
// Ascending; ties are ordered by the lower film number.
bool SortKeyLess(const SortKey& a, int nummerA, const SortKey& b, int nummerB, SortKind kind);
