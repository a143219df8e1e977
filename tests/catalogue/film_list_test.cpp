/*
 * Exercises FilmList on films stored in a temporary program folder, with today fixed at 15.03.2009
 * so that lending dates are known. The tests cover which films each mode and selection shows, the
 * cells and headings of each column, and how a film's own tag-like text is kept from acting as
 * markup. They also cover ordering by text, number and date, including the packed sort keys
 * against MakeSortKey/SortKeyLess, title and cast search with their headlines, and genre choices.
 * The lend, return, delete and add commands are run too: confirmation answers come from the
 * recording port, covers still used by other films survive a delete, and commands still work on
 * films whose slots moved.
 */
#include "catalogue/film_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/global_daten.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/display_text.h"
#include "catalogue/film.h"
#include "catalogue/name_rules.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "resources/string_table.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace {

// One film for Store, filled with designated initialisers. The defaults give an unlent 90-minute
// film with medium 0, owner 0 and no genre; a genre of -1 skips SetGenre.
struct FilmData {
    const char* title;
    int fsk = 0;
    int laufzeit = 90;
    int genre = -1;
    int medium = 0;
    int owner = 0;
    const char* borrower = "";
    const char* lentOn = "";  // "dd.mm.yyyy"
    const char* cover = "";
    const char* barcode = "";
    const char* description = "";
    std::vector<int> cast = {};
};

// A few films; the fixture keeps their internal numbers by title.
class FilmListTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    RecordingPort port;
    // Maps each title to its Nummer, so tests can name films by title even after their slots move.
    std::map<std::string, int> ids;

    // Fixes today's date, so a lend made now shows "15.03.2009" in the cells.
    void SetUp() override { SetTodayOverride(15, 3, 2009); }

    // Titles are written in UTF-8 and stored in the code page. A lending date is parsed only when
    // one is given, and cast entry i goes into cast slot i.
    int Store(const FilmData& s) {
        CFilm film;
        film.SetTitel(Utf8ToCp1252(s.title));
        film.FSK = s.fsk;
        film.Laufzeit = s.laufzeit;
        if (s.genre >= 0) film.SetGenre(s.genre, true);
        film.Medium = s.medium;
        film.Besitzer = s.owner;
        film.SetName(s.borrower);
        if (*s.lentOn) film.VerliehenAm.Parse(s.lentOn);
        film.SetCover(s.cover);
        film.SetBarcode(s.barcode);
        film.SetBeschreibung(s.description);
        for (size_t i = 0; i < s.cast.size(); ++i) film.SetDarsteller(static_cast<int>(i), s.cast[i]);
        EXPECT_TRUE(film.Append());
        ids[s.title] = film.Nummer;
        return film.Nummer;
    }

    // Takes the display text of each row's first cell and turns it back into UTF-8, so
    // expectations can be written in UTF-8. This only works when the first shown column is a title
    // column.
    static std::vector<std::string> ShownTitles(const FilmList& list) {
        std::vector<std::string> out;
        for (const FilmRow& row : list.rows) out.push_back(Cp1252ToUtf8(FilmListDisplayText(row.cells[0])));
        return out;
    }
};

using Titles = std::vector<std::string>;

TEST_F(FilmListTest, ModesShowTheirFilms) {
    Store({.title = "Alpha", .fsk = 0, .genre = 1, .medium = 0, .owner = 0});
    Store({.title = "Beta", .fsk = 1, .genre = 2, .medium = 4, .owner = 1, .borrower = "Anna"});
    Store({.title = "Gamma", .fsk = 4, .genre = 1, .medium = 4, .owner = 1});
    Store({.title = "Delta", .fsk = 5, .medium = 1, .lentOn = "01.03.2009"});

    struct Case {
        int mode;
        ListSelection sel;
        Titles shown;
    };
    // Genre 200 and owner 250 show every film, while genre 150 and medium -1 match none. Mode 7 is
    // not a mode and shows nothing. In lent mode Delta counts through its date alone, just as Beta
    // counts through its borrower alone.
    const Case cases[] = {
        {kModeAll, {}, {"Alpha", "Beta", "Delta", "Gamma"}},
        {kModeGenre, {.genre = 200}, {"Alpha", "Beta", "Delta", "Gamma"}},
        {kModeGenre, {.genre = 1}, {"Alpha", "Gamma"}},
        {kModeGenre, {.genre = 150}, {}},
        {kModeMedium, {.medium = 4}, {"Beta", "Gamma"}},
        {kModeMedium, {.medium = -1}, {}},
        {kModeOwner, {.owner = 1}, {"Beta", "Gamma"}},
        {kModeOwner, {.owner = 250}, {"Alpha", "Beta", "Delta", "Gamma"}},
        {kModeFsk, {.ageClass = 0}, {"Alpha", "Beta", "Delta", "Gamma"}},
        {kModeFsk, {.ageClass = 2}, {"Alpha", "Beta"}},            // bis 6 Jahre
        {kModeFsk, {.ageClass = 5}, {"Beta", "Gamma"}},            // ab 6: not "no information"
        {kModeFsk, {.ageClass = 9}, {"Delta"}},                    // ohne Angaben
        {kModeFsk, {.ageClass = 10}, {}},
        {kModeLent, {}, {"Beta", "Delta"}},                        // a borrower alone counts
        {7, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
        FilmList list;
        list.mode = c.mode;
        list.selection = c.sel;
        list.columns = {1};
        // FillList returns the number of rows it built, which equals the number of shown films.
        EXPECT_EQ(list.FillList(), static_cast<int>(c.shown.size()));
        EXPECT_EQ(ShownTitles(list), c.shown);
        // Counters count every film, whatever the mode shows.
        EXPECT_EQ(list.genreCounts[1], 2);
        // Genre 1 is held by Alpha and Gamma and genre 2 by Beta. The counts hold even in modes
        // that show no row.
        EXPECT_EQ(list.genreCounts[2], 1);
    }
}

// Director and actors are taken by the person's kind, not by cast slot. Scott sits in slot 1 yet
// fills the director cells, and Weaver and Hurt fill the actor cell in slot order. An unlent film
// has an empty date cell and a borrower cell that is only the colour tag.
TEST_F(FilmListTest, RowCellsForEveryColumn) {
    int scott = AddPerson("Ridley Scott", 0);
    int weaver = AddPerson("Sigourney Weaver", 1);
    int hurt = AddPerson("John Hurt", 1);
    CFilm film;
    film.SetTitel("Alien");
    film.Laufzeit = 117;
    film.FSK = 3;
    film.Jahrgang = 1979;
    film.SetGenre(11, true);
    film.SetSprache(0, true);
    film.SetSprache(1, true);
    film.SetDarsteller(0, weaver);
    film.SetDarsteller(1, scott);
    film.SetDarsteller(2, hurt);
    film.Medium = 0;
    film.Besitzer = 0;
    film.Lagerort = 0;
    film.Extern = 42;
    film.Bewertung = 4;
    film.SetCover("dvd1.jpg");
    ASSERT_TRUE(film.Append());

    FilmList list;
    list.columns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    FilmRow row = list.MakeRow(film);
    const std::vector<std::string> expected = {
        "<b>Alien\nRegie: Ridley Scott", "Alien", "Ridley Scott", "117 min.", "16", "1979",
        "Horror", "Deu, Eng", "Sigourney Weaver, John Hurt", "", "<red>", "DVD", "Ich",
        "Standard", "42", "<stars>4"};
    EXPECT_EQ(row.cells, expected);
    EXPECT_EQ(row.nummer, film.Nummer);
    EXPECT_EQ(row.cover, "dvd1.jpg");

    // Lending greys both lines of the title cell and stamps the overridden today into the date
    // column.
    film.Lend("Karl");
    row = list.MakeRow(film);
    EXPECT_EQ(row.cells[0], "<gray>Alien\n<gray>Regie: Ridley Scott");
    EXPECT_EQ(row.cells[9], "<red>15.03.2009");
    EXPECT_EQ(row.cells[10], "<red>Karl");
    // Both title columns share the heading "Filmtitel".
    EXPECT_EQ(list.Headers()[0], "Filmtitel");
    EXPECT_EQ(list.Headers()[1], "Filmtitel");
    EXPECT_EQ(list.Headers()[9], "Verliehen am");
    EXPECT_EQ(list.Headers()[15], "Bewertung");
}

// Titles, director names and borrowers that look like tags must show literally. Only the prefixes
// the list adds itself may act as tags.
TEST_F(FilmListTest, AFilmsOwnTextIsNeverTakenForTags) {
    const int director = AddPerson("Anna <b> Regie", 0);
    Store({.title = "Liebe <3", .cast = {director}});
    Store({.title = "<b>Matrix"});
    Store({.title = "<gray><stars>", .borrower = "<red>Karl"});
    FilmList list;
    list.columns = {0, 1, 2, 10};
    ASSERT_EQ(list.FillList(), 3);
    std::vector<std::vector<std::string>> shown;
    for (const FilmRow& row : list.rows) {
        std::vector<std::string> cells;
        for (const std::string& cell : row.cells) cells.push_back(FilmListDisplayText(cell));
        shown.push_back(cells);
        // The list's own tags stay tags.
        EXPECT_TRUE(row.cells[0].rfind("<b>", 0) == 0 || row.cells[0].rfind("<gray>", 0) == 0) << row.cells[0];
    }
    // Expected display text per row in the list's title order, one entry per column 0, 1, 2 and
    // 10.
    const std::vector<std::vector<std::string>> expected = {
        {"<b>Matrix", "<b>Matrix", "", ""},
        {"<gray><stars>", "<gray><stars>", "", "<red>Karl"},
        {"Liebe <3", "Liebe <3", "Anna <b> Regie", ""},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(IsPlainFilmListText(list.rows[2].cells[1]));
    // The "<" of "<3" is stored as a marked byte in front of "3". The cell therefore counts as not
    // plain, and the display text turns it back into "<3".
    EXPECT_EQ(list.rows[2].cells[1], "Liebe \x01" "3");
}

// By default the title-and-director column and columns 3, 4, 5 and 15 are shown, and lent mode
// adds 9 and 10. With every flag off, column 0 is still shown; once flag 1 is on, the bare title
// column replaces it.
TEST(FilmListColumns, ShownColumnRules) {
    TempProgramFolder folder;
    EXPECT_EQ(ShownColumnsFromSettings(kModeAll), (std::vector<int>{0, 3, 4, 5, 15}));
    EXPECT_EQ(ShownColumnsFromSettings(kModeLent), (std::vector<int>{0, 3, 4, 5, 9, 10, 15}));
    std::array<bool, 16> flags{};
    EXPECT_EQ(ShownColumns(flags, kModeAll), std::vector<int>{0});  // column 0 when 1 is off
    flags[1] = true;
    EXPECT_EQ(ShownColumns(flags, kModeAll), std::vector<int>{1});
    EXPECT_EQ(ColumnSortKind(3), SortKind::Number);
    EXPECT_EQ(ColumnSortKind(9), SortKind::Date);
    EXPECT_EQ(ColumnSortKind(15), SortKind::Text);
}

// Apfel, Banane, Zorro and Ärger are stored in the order Zorro, Ärger, apfel, Banane, so no sort
// can pass by keeping the order they were added.
TEST_F(FilmListTest, OrderingByTextNumberAndDate) {
    int zorro = Store({.title = "Zorro", .laufzeit = 120, .lentOn = "02.01.2009"});
    int aerger = Store({.title = "Ärger", .laufzeit = 0});
    int apfel = Store({.title = "apfel", .laufzeit = 95, .lentOn = "24.12.2008"});
    int banane = Store({.title = "Banane", .laufzeit = 0, .borrower = "Ohne Datum"});
    (void)zorro, (void)apfel;

    FilmList list;
    list.columns = {0, 3, 9};
    list.FillList();
    // Upper case of the code page, byte by byte: "Ä" (0xC4) after "Z".
    EXPECT_EQ(ShownTitles(list), (Titles{"apfel", "Banane", "Zorro", "Ärger"}));
    FilmList plain;  // the bare title column sorts alike
    plain.columns = {1, 3};
    plain.FillList();
    EXPECT_EQ(ShownTitles(plain), (Titles{"apfel", "Banane", "Zorro", "Ärger"}));

    list.SortBy(1);  // Laufzeit: "Keine Angabe" counts 0 and comes first, ties by number
    EXPECT_EQ(ShownTitles(list), (Titles{"Ärger", "Banane", "apfel", "Zorro"}));
    // Ärger and Banane both have runtime 0, so the lower Nummer decides and Ärger comes first.
    EXPECT_LT(aerger, banane);

    list.SortBy(2);  // Verliehen am: films without a date first
    // Ärger has neither date nor borrower, and Banane has a borrower but no date. Both come before
    // 24.12.2008 and 02.01.2009, tied by Nummer.
    EXPECT_EQ(ShownTitles(list), (Titles{"Ärger", "Banane", "apfel", "Zorro"}));
    // SortIndex reports the index into the shown columns that was sorted last.
    EXPECT_EQ(list.SortIndex(), 2);

    // LeadingNumber reads the comma as a decimal mark, so "12,5 min." lies between 12 and 13. Text
    // without a leading number counts as 0.
    EXPECT_LT(LeadingNumber("12,5 min."), 13);
    EXPECT_GT(LeadingNumber("12,5 min."), 12);
    EXPECT_EQ(LeadingNumber("o.A."), 0);
}

// The packed keys the list sorts by give exactly the order of MakeSortKey and
// SortKeyLess, for every kind: signs, zeros, fractions, ties, tags, long texts
// that agree in their first 16 bytes, dates and cells without a date.
TEST(FilmListSort, PackedKeysOrderAsTheSortKeys) {
    // Rows are built straight into the list, with no file. Numbers descend from 100 so that each
    // tie is decided against the input order. Every Nummer is unique, so SortKeyLess is a strict
    // total order and std::sort gives one expected order for SortBy to match.
    struct Case {
        int column;
        std::vector<std::string> cells;
    } cases[] = {
        {ColumnNumber(FilmColumn::Runtime),
         {"90 min.", "-5", "0", "-0", "", "Keine Angabe", "2,5", "2.5", "-2,5", "1e9", "100", "99", "-100", "+7",
          "90 min.", "9999999999999999999999999"}},
        {ColumnNumber(FilmColumn::Title),
         {"apfel", "Apfel", "<b>Apfel", "Der Herr der Ringe 2", "Der Herr der Ringe 10", "Der Herr der Ringe 1",
          "Der Herr der Ringe", "Der Herr der Ringe: Die Gefährten", "ärger", "Zorro", "", "<red>x\nzweite",
          "a\x01b", "a", "Der Herr der Ringe 2"}},
        {ColumnNumber(FilmColumn::LentOn),
         {"<red>02.01.2009", "<red>24.12.2008", "", "<red>31.12.1899", "<red>02.01.2009", "kein Datum", "<red>1.1.2000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ColumnChoiceName(c.column));
        FilmList list;
        list.columns = {c.column};
        for (size_t i = 0; i < c.cells.size(); ++i) {
            FilmRow row;
            row.nummer = static_cast<int>(100 - i);  // ties fall back to the number, against the input order
            row.cells = {c.cells[i]};
            list.rows.push_back(row);
        }
        std::vector<FilmRow> expected = list.rows;
        const SortKind kind = ColumnSortKind(c.column);
        std::sort(expected.begin(), expected.end(), [kind](const FilmRow& a, const FilmRow& b) {
            return SortKeyLess(MakeSortKey(a.cells[0], kind), a.nummer, MakeSortKey(b.cells[0], kind), b.nummer, kind);
        });
        list.SortBy(0);
        std::vector<int> got, want;
        for (const FilmRow& row : list.rows) got.push_back(row.nummer);
        for (const FilmRow& row : expected) want.push_back(row.nummer);
        EXPECT_EQ(got, want);
    }
}

// The title search ignores letter case. With the description flag, "Nebel" is found through
// "RINGEN" in its description. Seven digits search titles only, while nine digits also match the
// stored barcode by its start.
TEST_F(FilmListTest, TitleSearchAndEanRule) {
    Store({.title = "Der Herr der Ringe", .barcode = "4010884123456"});
    Store({.title = "Ringo 4010884", .description = ""});
    Store({.title = "Nebel", .description = "Ein Film mit RINGEN im Nebel"});

    FilmList list;
    list.mode = kModeSearch;
    list.columns = {1};
    auto found = [&](const std::string& text, bool description) {
        // Each FilmSearch() call reaches the same search state, since a headline read later
        // reflects what was set here.
        FilmSearch().SetTitleSearch(text, description);
        list.FillList();
        return ShownTitles(list);
    };
    EXPECT_EQ(found("ring", false), (Titles{"Der Herr der Ringe", "Ringo 4010884"}));
    EXPECT_EQ(found("ring", true), (Titles{"Der Herr der Ringe", "Nebel", "Ringo 4010884"}));
    EXPECT_EQ(found("4010884", false), (Titles{"Ringo 4010884"}));          // 7 digits: titles only
    EXPECT_EQ(found("401088412", false), (Titles{"Der Herr der Ringe"}));  // 9 digits: EAN too
    EXPECT_EQ(found("", false).size(), 3u);

    // After the last, empty search the headline is empty too.
    EXPECT_EQ(FilmSearch().SearchHeadline(), "");
    FilmSearch().SetTitleSearch("Ring", false);
    EXPECT_EQ(FilmSearch().SearchHeadline(), "Suche nach \"Ring\"");
    // The list's headline wraps the search headline in the mode's bold label and a link for a new
    // search.
    EXPECT_EQ(list.Headline(), "<b>Suchen</b> - Suche nach \"Ring\"     <link>Neue Suche...</link>");
}

// The cast search matches a name loosely, across hyphen against space and letter case. It resolves
// to one director and one actor, and films holding either are shown.
TEST_F(FilmListTest, CastSearchFindsDirectorsAndActorsByLooseName) {
    int director = AddPerson("Jean Pierre Jeunet", 0);
    int actor = AddPerson("jean-pierre JEUNET", 1);
    int other = AddPerson("Audrey Tautou", 1);
    Store({.title = "Amelie", .cast = {other, director}});
    Store({.title = "Cameo", .cast = {actor}});
    Store({.title = "Ohne", .cast = {other}});

    FilmSearch().SetTitleSearch("", false);
    FilmSearch().SetCastSearch("Jean-Pierre jeunet");
    EXPECT_EQ(FilmSearch().DirectorNummer(), director);
    EXPECT_EQ(FilmSearch().ActorNummer(), actor);
    FilmList list;
    list.mode = kModeSearch;
    list.columns = {1};
    list.FillList();
    EXPECT_EQ(ShownTitles(list), (Titles{"Amelie", "Cameo"}));
    EXPECT_EQ(FilmSearch().SearchHeadline(),
              "Filme mit \"Jean-Pierre jeunet\" als Regisseur/Darsteller.");

    // A name that matches no person shows no film at all, not every film.
    FilmSearch().SetCastSearch("Niemand Bekanntes");
    list.FillList();
    EXPECT_TRUE(list.rows.empty());
}

TEST_F(FilmListTest, Headlines) {
    FilmList list;
    struct Case {
        int mode;
        ListSelection sel;
        const char* text;
    };
    const Case cases[] = {
        {0, {}, "<b>Alle Filme</b> - Alle Filme in alphabetischer Reihenfolge"},
        {1, {.genre = 14}, "<b>Genreliste</b> - Komödie"},
        {1, {.genre = 200}, "<b>Genreliste</b> - Bitte wählen Sie eine Rubrik in der Liste"},
        {2, {.medium = 1}, "<b>Mediumliste</b> - Video"},
        {2, {.medium = -1}, "<b>Mediumliste</b> - Bitte wählen Sie das Medium in der Liste"},
        {3, {.owner = 0}, "<b>Besitzer</b> - Ich"},
        {3, {.owner = 200}, "<b>Besitzer</b> - Alle"},
        {4, {.ageClass = 5}, "<b>FSK-Liste</b> - ab 6 Jahre"},
        {4, {.ageClass = 10}, "<b>FSK-Liste</b> - Bitte wählen Sie die Altersfreigabe in der Liste"},
        {5, {}, "<b>Verliehen</b> - Alle verliehenen Filme"},
    };
    // Headlines are built in the code page and compared in UTF-8. Selections outside the lists
    // (genre 200, medium -1, age class 10) ask the user to pick one, and owner 200 reads as
    // "Alle".
    for (const Case& c : cases) {
        list.mode = c.mode;
        list.selection = c.sel;
        EXPECT_EQ(Cp1252ToUtf8(list.Headline()), c.text);
    }
    list.mode = 4;
    // Only some modes label their selection box; the all-films mode has no label.
    EXPECT_EQ(list.SelectionLabel(), "FSK:");
    list.mode = 0;
    EXPECT_EQ(list.SelectionLabel(), "");
}

TEST_F(FilmListTest, GenreChoicesAndCount) {
    Store({.title = "A", .genre = 14});
    Store({.title = "B", .genre = 14});
    FilmList list;
    list.FillList();
    auto items = list.GenreChoices();
    // 34 entries: "Alle Genre" with id 200 first, then the genres. Genre 14 sits at index 15 and
    // carries its film count in brackets.
    ASSERT_EQ(items.size(), 34u);
    EXPECT_EQ(items[0], (std::pair<std::string, int>{"Alle Genre", 200}));
    EXPECT_EQ(items[15], (std::pair<std::string, int>{Utf8ToCp1252("Komödie (2)"), 14}));
    // CountText counts the rows shown, here both films in the all-films mode.
    EXPECT_EQ(list.CountText(), "<b><r>2 Film(e)");
}

TEST_F(FilmListTest, LendingAndReturning) {
    int a = Store({.title = "A"});
    int b = Store({.title = "B"});
    FilmList list;
    list.mode = kModeLent;
    list.columns = {1};
    list.FillList();
    // The lent mode's shown columns (0, 9, 10) apply only to the next FillList, so cells[1] below
    // is the lending date.
    list.columns = ShownColumns({}, kModeLent);  // 0, 9, 10

    // An empty selection lends nothing and explains why in message 31005.
    EXPECT_EQ(list.LendFilms({}, "Karl"), 0);
    EXPECT_EQ(port.LastText(), LoadString(31005));
    // Ids 0 and 999 match no film and are skipped. The borrower's name is cut to 39 characters,
    // and the date is the overridden today.
    EXPECT_EQ(list.LendFilms({a, 0, 999, b}, std::string(60, 'k')), 2);  // bad ids skipped
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(a));
    EXPECT_EQ(film.GetName(), std::string(39, 'k'));
    EXPECT_EQ(film.VerliehenAm.Format(), "15.03.2009");

    list.FillList();
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].cells[1], "<red>15.03.2009");

    port.boxes.clear();
    EXPECT_EQ(list.ReturnFilms({}), 0);
    EXPECT_EQ(port.LastText(), LoadString(31006));
    // Returning asks first; Cancel returns 0 and changes nothing.
    port.answers = {IDCANCEL};
    EXPECT_EQ(list.ReturnFilms({a}), 0);
    EXPECT_EQ(port.boxes.back().style, 0x21u);
    EXPECT_EQ(port.LastText(), LoadString(31007));
    port.answers = {IDOK};
    // In lent mode a returned film's row is removed from the list.
    EXPECT_EQ(list.ReturnFilms({a}), 1);
    ASSERT_EQ(list.rows.size(), 1u);  // gone from the lent list
    EXPECT_EQ(list.rows[0].nummer, b);
    ASSERT_TRUE(film.LoadByNummer(a));
    EXPECT_FALSE(film.IsLent());

    list.mode = kModeAll;
    list.FillList();
    port.answers = {IDOK};
    EXPECT_EQ(list.ReturnFilms({b}), 1);
    EXPECT_EQ(list.rows.size(), 2u);  // other modes rewrite the row
    // In other modes the row stays and is rewritten; its borrower cell is again only the colour
    // tag.
    EXPECT_EQ(list.rows[list.FindRow(b)].cells[2], "<red>");
}

// Another instance deleted a film and compacted the file after this list was
// filled, so the rows' slots are stale: the commands still act on their films.
TEST_F(FilmListTest, CommandsFindFilmsThatMovedSinceTheListWasFilled) {
    // Six films are filled into the list. Another CFilm then deletes A and compacts, so each row's
    // slot now points one film too far, and the commands must find films by Nummer.
    for (const char* title : {"A", "B", "C", "D", "E", "F"}) Store({.title = title});
    FilmList list;
    list.columns = {1};
    list.FillList();
    {
        CFilm other;
        ASSERT_TRUE(other.LoadByNummer(ids["A"]));
        ASSERT_TRUE(other.Delete());
        ASSERT_TRUE(other.Compact());  // B to F move down one slot
    }
    EXPECT_EQ(list.LendFilms({ids["C"], ids["E"]}, "Karl"), 2);
    for (const char* title : {"B", "C", "D", "E", "F"}) {
        CFilm film;
        ASSERT_TRUE(film.LoadByNummer(ids[title]));
        EXPECT_EQ(film.GetName(), std::string(title) == "C" || std::string(title) == "E" ? "Karl" : "") << title;
    }
    port.answers = {IDOK};
    // A is gone already, so three of the four are deleted. The list removes only the rows it
    // deleted, which keeps A's stale row; a freshly filled list shows just C and D.
    EXPECT_EQ(list.DeleteFilms({ids["B"], ids["E"], ids["F"], ids["A"]}), 3);  // A was gone already
    EXPECT_EQ(ShownTitles(list), (Titles{"A", "C", "D"}));
    FilmList again;
    again.columns = {1};
    again.FillList();
    EXPECT_EQ(ShownTitles(again), (Titles{"C", "D"}));
}

// A cover is deleted only when no remaining film uses it, with names compared ignoring letter
// case. A cover name leading out of the picture folder deletes nothing there.
TEST_F(FilmListTest, DeletingKeepsCoversOtherFilmsStillUse) {
    const auto cover = [&](const std::string& name) { return folder.Pictures(name); };
    for (const char* name : {"shared.jpg", "kept.jpg", "own.jpg", "outside.jpg"})
        TempProgramFolder::WriteFile(cover(name), "jpg");
    TempProgramFolder::WriteFile(folder.Path() / "daten" / "keep.me", "x");
    int a = Store({.title = "A", .cover = "shared.jpg"});
    int b = Store({.title = "B", .cover = "SHARED.JPG"});
    int c = Store({.title = "C", .cover = "kept.jpg"});
    int d = Store({.title = "D", .cover = "Kept.jpg"});
    int e = Store({.title = "E", .cover = "own.jpg"});
    int f = Store({.title = "F", .cover = "../daten/keep.me"});
    FilmList list;
    list.columns = {1};
    list.FillList();

    // An empty selection returns 0 without a message box.
    EXPECT_EQ(list.DeleteFilms({}), 0);
    EXPECT_TRUE(port.boxes.empty());
    // With no answer queued, the box returns its default, and nothing is deleted.
    EXPECT_EQ(list.DeleteFilms({a}), 0);  // Cancel is the default button
    EXPECT_EQ(port.boxes.back().style, 0x101u);
    EXPECT_EQ(list.rows.size(), 6u);

    port.answers = {IDOK};
    // All five are deleted, and the closing message states the count.
    EXPECT_EQ(list.DeleteFilms({a, b, c, e, f}), 5);
    EXPECT_NE(port.LastText().find("5 Film(e)"), std::string::npos);
    EXPECT_EQ(ShownTitles(list), Titles{"D"});
    EXPECT_FALSE(std::filesystem::exists(cover("shared.jpg")));  // both users gone
    EXPECT_TRUE(std::filesystem::exists(cover("kept.jpg")));     // D still uses it
    EXPECT_FALSE(std::filesystem::exists(cover("own.jpg")));
    EXPECT_TRUE(std::filesystem::exists(cover("outside.jpg")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "daten" / "keep.me"));
    CFilm film;
    EXPECT_FALSE(film.LoadByNummer(a));
    EXPECT_TRUE(film.LoadByNummer(d));
}

// In owner mode with owner 3 selected, a new film takes that owner. It gets a row in the empty
// list and adds to its genre's count.
TEST_F(FilmListTest, AddingFromTheList) {
    Store({.title = "Alt"});
    FilmList list;
    list.mode = kModeOwner;
    list.selection.owner = 3;
    list.columns = {1};
    list.FillList();
    ASSERT_TRUE(list.rows.empty());

    CFilm film;
    film.SetTitel("Neu");
    film.SetGenre(5, true);
    int row = list.AddFilm(film);
    ASSERT_EQ(row, 0);
    EXPECT_EQ(film.Besitzer, 3);
    EXPECT_EQ(list.rows[0].nummer, film.Nummer);
    EXPECT_EQ(list.genreCounts[5], 1);

    // A film read from the file again is saved in place and its row rewritten.
    film.SetTitel("Neu 2");
    // The film now has a Nummer, so the second AddFilm saves in place. The record count stays at
    // two (Alt and Neu 2), and the row is rewritten rather than added.
    EXPECT_EQ(list.AddFilm(film), 0);
    EXPECT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].cells[0], "Neu 2");
    CFilm back;
    ASSERT_TRUE(back.LoadByNummer(film.Nummer));
    EXPECT_EQ(back.GetTitel(), "Neu 2");
    EXPECT_EQ(back.RecordCount(), 2);

    list.selection.owner = 200;  // "all": the owner stays
    CFilm other;
    other.Besitzer = 1;
    list.AddFilm(other);
    EXPECT_EQ(other.Besitzer, 1);
}

}  // namespace
