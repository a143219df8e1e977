// Walks the column table: whatever row is added, it must have a heading, a
// name of its own, cells its sort kind can order and a working shown flag.
#include "catalogue/film_columns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/date.h"
#include "app/global_daten.h"
#include "catalogue/display_text.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"
#include "platform/codepage.h"
#include "resources/string_table.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/temp_program_folder.h"

namespace {

// True only for a non-empty string of ASCII digits. It helps spot text-sorted columns holding
// plain numbers, where text order puts "100" before "95".
bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Each row needs a cell function, an existing heading string and a printable ASCII name. The name
// must be unique when letter case is ignored (through Cp1252ToLower) and must match what
// ColumnChoiceName returns.
TEST(FilmColumns, EveryRowHasAHeadingAndAName) {
    std::set<std::string> names;
    for (int c = 0; c < kListColumnCount; ++c) {
        const FilmColumnInfo& row = kFilmColumns[c];
        SCOPED_TRACE(row.name);
        EXPECT_NE(row.cell, nullptr);
        EXPECT_TRUE(HasString(row.headerText));
        EXPECT_FALSE(ColumnHeader(c).empty());
        const std::string name = row.name;
        ASSERT_FALSE(name.empty());
        for (char ch : name) EXPECT_TRUE(ch >= ' ' && ch < 0x7F) << "not plain ASCII";
        EXPECT_TRUE(names.insert(Cp1252ToLower(name)).second) << "name twice";
        EXPECT_EQ(ColumnChoiceName(c), row.name);
    }
    // Outside the table: nothing, and nothing that could be mistaken for a column.
    for (int c : {-1, kListColumnCount}) {
        // Indices -1 and kListColumnCount lie just outside the table. They give an empty heading
        // and name, Text sorting and left alignment.
        EXPECT_EQ(ColumnHeader(c), "");
        EXPECT_STREQ(ColumnChoiceName(c), "");
        EXPECT_EQ(ColumnSortKind(c), SortKind::Text);
        EXPECT_EQ(ColumnAlignment(c), ColumnAlign::Left);
    }
}

// Two films with every field set and numbers of different lengths, where the
// order of the texts and the order of the numbers disagree ("100" < "95").
TEST(FilmColumns, CellsFitTheirSortKind) {
    // The values are chosen so that text order and number order disagree: Laufzeit 95/100,
    // Jahrgang 999/2005, Extern 9/10. A Number column sorted as text would show up here.
    TempProgramFolder folder;
    const int director = AddPerson("Adam Regisseur", 0);
    const int actor = AddPerson("Berta Darstellerin", 1);
    CFilm a, b;
    a.SetTitel("Alpha");
    b.SetTitel("beta <3");
    a.Laufzeit = 95, b.Laufzeit = 100;
    a.FSK = 1, b.FSK = 2;
    a.Jahrgang = 999, b.Jahrgang = 2005;
    a.Extern = 9, b.Extern = 10;
    a.Bewertung = 2, b.Bewertung = 5;
    for (CFilm* f : {&a, &b}) {
        f->SetDarsteller(0, director);
        f->SetDarsteller(1, actor);
    }
    a.Lend("Anna");
    b.Lend("Bernd");
    // Fixed lending dates, so the date cells of both films must parse as dates.
    a.VerliehenAm.Parse("02.01.2023");
    b.VerliehenAm.Parse("01.02.2024");

    for (int c = 0; c < kListColumnCount; ++c) {
        const FilmColumnInfo& row = kFilmColumns[c];
        SCOPED_TRACE(row.name);
        std::vector<std::string> shown;
        for (const CFilm* f : {&a, &b}) {
            RowCellScratch scratch;
            std::string cell = "kept";
            // Cell functions append. The "kept" prefix proves the string is not cleared, and
            // substr(4) drops it before the display text is taken.
            row.cell(*f, scratch, cell);
            ASSERT_EQ(cell.rfind("kept", 0), 0u) << "a cell function appends";
            shown.push_back(FilmListDisplayText(cell.substr(4)));
        }
        for (const std::string& text : shown) {
            switch (row.sort) {
                // A Number cell must start with a digit, and a Date cell must parse to a non-empty
                // date. Text cells have no form to keep.
                case SortKind::Number:
                    EXPECT_TRUE(!text.empty() && text[0] >= '0' && text[0] <= '9') << text;
                    break;
                case SortKind::Date: {
                    CDatum date;
                    EXPECT_TRUE(date.Parse(text) && !date.IsEmpty()) << text;
                    break;
                }
                case SortKind::Text: break;
            }
        }
        // Flags a Text column whose two cells are digits of different lengths, such as "95" and
        // "100", which text order would sort wrongly.
        if (row.sort == SortKind::Text) {
            EXPECT_FALSE(AllDigits(shown[0]) && AllDigits(shown[1]) && shown[0].size() != shown[1].size())
                << "numbers sorted as text: " << shown[0] << ", " << shown[1];
        }
    }
}

// The tool's lists build cells up to their first line only; what they show
// (the display text) must not change for any column, lent or not, whatever the
// title holds.
TEST(FilmColumns, FirstLineCellsShowWhatWholeCellsShow) {
    TempProgramFolder folder;
    const int first = AddPerson("Adam Regisseur", 0);
    const int second = AddPerson("Zora <Regie>", 0);
    const int actor = AddPerson("Berta Darstellerin", 1);
    // The longest title the fixed buffer takes, one short of kTitelSize.
    const std::string longTitle(CFilm::kTitelSize - 1, 'x');
    const std::string titles[] = {"Alpha", "beta <3", "<b>fett</b>", "Zeile\nzwei", "", longTitle};
    int checkedTitleCells = 0;
    // The titles cover tag-like text, a line break, an empty title and the longest one, each
    // checked unlent and lent.
    for (const std::string& title : titles) {
        for (bool lent : {false, true}) {
            CFilm film;
            film.SetTitel(title);
            film.SetDarsteller(0, first);
            film.SetDarsteller(1, actor);
            film.SetDarsteller(2, second);
            if (lent) film.Lend("Anna");
            for (int c = 0; c < kListColumnCount; ++c) {
                SCOPED_TRACE(std::string(kFilmColumns[c].name) + " / " + title + (lent ? " / lent" : ""));
                // With firstLineOnly set, a cell must be a prefix of the whole cell and show the
                // same display text, since the display text ends at the first line.
                RowCellScratch whole, firstLine;
                firstLine.firstLineOnly = true;
                std::string wholeCell, firstCell;
                kFilmColumns[c].cell(film, whole, wholeCell);
                kFilmColumns[c].cell(film, firstLine, firstCell);
                EXPECT_EQ(FilmListDisplayText(firstCell), FilmListDisplayText(wholeCell));
                EXPECT_EQ(wholeCell.rfind(firstCell, 0), 0u) << "not a beginning of the whole cell";
                // The title-and-director cell puts the director on its second line. The first-line
                // cell stops before it, so "Regisseur" appears only in the whole cell.
                if (c == ColumnNumber(FilmColumn::TitleAndDirector)) {
                    EXPECT_EQ(firstCell.find("Regisseur"), std::string::npos);
                    EXPECT_NE(wholeCell.find("Regisseur"), std::string::npos);
                    ++checkedTitleCells;
                }
            }
        }
    }
    // Six titles times two lending states gives 12 title cells checked.
    EXPECT_EQ(checkedTitleCells, 12);
}

// Setting a flag for an index outside the table writes nothing: no settings file appears, and
// reading such an index gives false.
TEST(FilmColumns, ShownFlagsReadTheirDefaultAndKeepWhatIsSet) {
    TempProgramFolder folder;
    CGlobalDaten settings;
    SetColumnShownSetting(settings, -1, true);
    SetColumnShownSetting(settings, kListColumnCount, true);
    EXPECT_FALSE(std::filesystem::exists(settings.FilePath()));
    EXPECT_FALSE(ColumnShownSetting(settings, -1));
    EXPECT_FALSE(ColumnShownSetting(settings, kListColumnCount));

    for (int c = 0; c < kListColumnCount; ++c) {
        const FilmColumnInfo& row = kFilmColumns[c];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ColumnShownSetting(settings, c), row.shownByDefault);
        SetColumnShownSetting(settings, c, !row.shownByDefault);
        // A fresh CGlobalDaten reads "feld" plus the index as 1 or 0, so each change reaches the
        // settings file at once.
        EXPECT_EQ(CGlobalDaten().GetInt("feld" + std::to_string(c), -1), row.shownByDefault ? 0 : 1);
        EXPECT_EQ(ColumnShownSetting(settings, c), !row.shownByDefault);
    }
    // The list follows the flags: now the columns the defaults hid.
    std::array<bool, kListColumnCount> flipped = DefaultColumnFlags();
    // Inverting the default flags gives the same list of shown columns as the settings just
    // flipped one by one.
    for (bool& shown : flipped) shown = !shown;
    EXPECT_EQ(ShownColumnsFromSettings(kModeAll), ShownColumns(flipped, kModeAll));
}

}  // namespace
