/*
 * Defines kFilmColumns, one row per column of the film list: heading string id, dialog name, sort
 * kind, alignment, cell builder and default shown flag. The lookups below read that table by
 * column number. Cell builders append to the caller's cell, and only the film's own text is passed
 * through MarkLiteralLess, so tags written before it stay tags. The directors' text is cached in
 * the row's RowCellScratch, so the combined column and the director column build it once per row,
 * provided the caller clears haveDirectors for each film. Column numbers outside the table get
 * neutral defaults.
 */
#include "catalogue/film_columns.h"

#include <cstdio>
#include <cstring>

#include "app/global_daten.h"
#include "catalogue/display_text.h"
#include "catalogue/film.h"
#include "resources/string_table.h"

namespace {

// The film's own text of a field, its "<" marked.
void Text(const CFilm& film, int field, std::string& cell) {
    // Marking starts at the cell's old end, so a tag already in the cell, such as "<b>" from the
    // combined column, is left as a tag.
    const size_t at = cell.size();
    film.AppendFieldText(field, cell);
    MarkLiteralLess(cell, at);
}

// Builds the text only on the first call for a row; later calls return the cached string until the
// caller clears haveDirectors.
const std::string& Directors(const CFilm& film, RowCellScratch& scratch) {
    if (!scratch.haveDirectors) {
        scratch.directors.clear();
        Text(film, kFieldRegie, scratch.directors);
        scratch.haveDirectors = true;
    }
    return scratch.directors;
}

using S = RowCellScratch;
using SK = SortKind;
using AL = ColumnAlign;

}  // namespace

// clang-format off
constexpr std::array<FilmColumnInfo, kListColumnCount> kFilmColumns = {{
    {FilmColumn::TitleAndDirector, 31030, "Filmtitel und Regie", SK::Text, AL::Left,
     [](const CFilm& f, S& s, std::string& cell) {
         // A lent film shows its title and director line in gray instead of a bold title.
         const bool lent = f.IsLent();
         cell += lent ? "<gray>" : "<b>";
         Text(f, kFieldTitel, cell);
         if (s.firstLineOnly) return;  // the directors are the second line
         cell += lent ? "\n<gray>Regie: " : "\nRegie: ";
         cell += Directors(f, s);
     }, true},
    {FilmColumn::Title, 31030, "Filmtitel", SK::Text, AL::Left,
     [](const CFilm& f, S&, std::string& cell) { Text(f, kFieldTitel, cell); }, false},
    {FilmColumn::Director, 31031, "Regie", SK::Text, AL::Left,
     [](const CFilm& f, S& s, std::string& cell) { cell += Directors(f, s); }, false},
    {FilmColumn::Runtime, 31032, "Laufzeit", SK::Number, AL::Right,
     [](const CFilm& f, S&, std::string& cell) { f.AppendFieldText(kFieldLaufzeit, cell); }, true},
    {FilmColumn::Fsk, 31033, "FSK", SK::Number, AL::Center,
     [](const CFilm& f, S&, std::string& cell) { f.AppendFieldText(kFieldFskKurz, cell); }, true},
    {FilmColumn::Year, 31034, "Jahrgang", SK::Number, AL::Center,
     [](const CFilm& f, S&, std::string& cell) { f.AppendFieldText(kFieldJahrgang, cell); }, true},
    {FilmColumn::Genres, 31035, "Genre", SK::Text, AL::Left,
     [](const CFilm& f, S&, std::string& cell) { Text(f, kFieldGenres, cell); }, false},
    {FilmColumn::Languages, 31036, "Sprachen", SK::Text, AL::Left,
     [](const CFilm& f, S&, std::string& cell) { Text(f, kFieldSprachenKurz, cell); }, false},
    {FilmColumn::Cast, 31037, "Darsteller", SK::Text, AL::Left,
     [](const CFilm& f, S&, std::string& cell) { Text(f, kFieldDarstellerKurz, cell); }, false},
    {FilmColumn::LentOn, 31038, "Verleihdatum", SK::Date, AL::Center,
     [](const CFilm& f, S&, std::string& cell) {
         // A film with no lend date gets an empty cell, without even the tag.
         if (!f.VerliehenAm.IsEmpty()) cell += "<red>" + f.VerliehenAm.Format();
     }, false},
    {FilmColumn::LentTo, 31039, "Verliehen an", SK::Text, AL::Left,
     [](const CFilm& f, S&, std::string& cell) {
         // The borrower is the header Name, which strnlen bounds by its array size. Marking starts
         // after "<red>" (sizeof counts the terminator, hence less one), so only a "<" in the name
         // is marked.
         const size_t at = cell.size();
         cell += "<red>";
         cell.append(f.Name, strnlen(f.Name, sizeof f.Name));
         MarkLiteralLess(cell, at + sizeof "<red>" - 1);
     }, false},
    {FilmColumn::Medium, 31040, "Medium", SK::Text, AL::Left,
     [](const CFilm& f, S&, std::string& cell) { Text(f, kFieldMedium, cell); }, false},
    {FilmColumn::Owner, 31041, "Besitzer", SK::Text, AL::Left,
     [](const CFilm& f, S&, std::string& cell) { Text(f, kFieldBesitzer, cell); }, false},
    {FilmColumn::Location, 31042, "Lagerort", SK::Text, AL::Left,
     [](const CFilm& f, S&, std::string& cell) { Text(f, kFieldLagerort, cell); }, false},
    {FilmColumn::Number, 31043, "Nummer", SK::Number, AL::Right,
     [](const CFilm& f, S&, std::string& cell) { cell += std::to_string(f.Extern); }, false},
    {FilmColumn::Rating, 31044, "Bewertung", SK::Text, AL::Left,
     [](const CFilm& f, S&, std::string& cell) {
         // The cell is the tag followed by the star count, such as "<stars>3", with no film text
         // to mark.
         cell += "<stars>";
         cell += std::to_string(f.Bewertung);
     }, true},
}};
// clang-format on

// Each row sits at its column's number and has its name (that it has its cell
// is tested: with the sanitizers gcc cannot fold a lambda's pointer here).
static_assert([] {
    for (int c = 0; c < kListColumnCount; ++c)
        if (ColumnNumber(kFilmColumns[c].column) != c || !kFilmColumns[c].name) return false;
    return true;
}());

// The function returns a reference, so a column outside the table gets a function-local static
// empty string that outlives the call.
const std::string& ColumnHeader(int column) {
    static const std::string none;
    return IsFilmColumn(column) ? LoadString(kFilmColumns[column].headerText) : none;
}

const char* ColumnChoiceName(int column) { return IsFilmColumn(column) ? kFilmColumns[column].name : ""; }

SortKind ColumnSortKind(int column) { return IsFilmColumn(column) ? kFilmColumns[column].sort : SortKind::Text; }

ColumnAlign ColumnAlignment(int column) {
    return IsFilmColumn(column) ? kFilmColumns[column].align : ColumnAlign::Left;
}

bool ColumnShownSetting(const CGlobalDaten& settings, int column) {
    if (!IsFilmColumn(column)) return false;
    char key[16];
    // Column 3, for example, gives the key "feld3"; 16 bytes hold "feld" and any int.
    std::snprintf(key, sizeof key, "feld%d", column);
    // An unset key falls back to the row's shownByDefault as 1 or 0, and any nonzero stored value
    // counts as shown.
    return settings.GetInt(key, kFilmColumns[column].shownByDefault ? 1 : 0) != 0;
}

void SetColumnShownSetting(CGlobalDaten& settings, int column, bool shown) {
    if (!IsFilmColumn(column)) return;
    char key[16];
    std::snprintf(key, sizeof key, "feld%d", column);
    settings.WriteInt(key, shown ? 1 : 0);
}
