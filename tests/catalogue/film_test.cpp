/*
 * Checks the film record: the byte image Append writes to film.dat and its reload, the text limits
 * of the setters, the lent state, the display texts FieldText builds from the categories and the
 * cast register, how film numbers are chosen and checked, and the helpers that turn genre,
 * language and person names into flags and register references. Every test that writes files first
 * creates a TempProgramFolder, so the data files land in a fresh folder. SetTodayOverride fixes
 * the date that a new record takes as its entry date.
 */
#include "catalogue/film.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/global_daten.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "resources/string_table.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace {

// Reads a little-endian 32-bit integer from b at offset at. Each byte is cast to uint8_t first so
// a char above 0x7F is not sign-extended. The top byte is widened to uint32_t so that shifting it
// by 24 cannot overflow an int. Example: bytes 40 E2 01 00 give 123456.
int32_t Le32(const std::string& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                                static_cast<uint8_t>(b[at + 2]) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

// Gives every field a distinct value, appends the film and checks the single record field by
// field. The offsets give the field widths: the title runs from 57 to 256 (200 bytes), the
// description from 257 to 3056 (2800) and the cover name from 3057 to 3184 (128).
TEST(FilmRecord, StoredImageHasEveryFieldAtItsOffset) {
    TempProgramFolder folder;
    SetTodayOverride(24, 12, 2008);
    CFilm film;
    film.SetName("Karl");
    film.Jahrgang = 1979;
    film.SetTitel("Alien");
    film.SetBeschreibung("Zeile 1\r\nZeile 2");
    film.SetCover("dvd7.jpg");
    film.SetGenre(0, true);
    film.SetGenre(3, true);
    film.SetGenre(9, true);
    film.SetSprache(99, true);
    film.FSK = 4;
    film.Besitzer = 2;
    film.SetDarsteller(0, 17);
    film.SetDarsteller(49, 300000);
    film.Laufzeit = 117;
    film.VerliehenAm.Set(1, 2, 2009);
    film.Lagerort = 3;
    film.Bewertung = 5;
    film.OnlineId = 123456;
    film.Medium = 4;
    film.SetBarcode("4010232012345");
    ASSERT_TRUE(film.Append());

    const std::string b = TempProgramFolder::ReadFile(folder.Data("film.dat"));
    // One appended film makes the file exactly one record long, so 3600 is the record size.
    ASSERT_EQ(b.size(), 3600u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(Le32(b, 1), film.Nummer);
    EXPECT_EQ(Le32(b, 5), film.Extern);
    EXPECT_EQ(b.substr(9, 5), std::string("Karl\0", 5));
    EXPECT_EQ(b.substr(51, 2), "\xFF\xFF");
    EXPECT_EQ(Le32(b, 53), 1979);
    EXPECT_EQ(b.substr(57, 6), std::string("Alien\0", 6));
    EXPECT_EQ(b.substr(257, 7), "Zeile 1");
    EXPECT_EQ(b.substr(3057, 8), "dvd7.jpg");
    // Genres are a bit set from offset 3185, with bit n in byte n/8 at position n%8. Genres 0 and
    // 3 give 0x01|0x08 = 0x09 in the first byte, and genre 9 is bit 1 of the second byte, 0x02.
    EXPECT_EQ(b.substr(3185, 3), std::string("\x09\x02\x00", 3));      // genres 0, 3, 9
    // The language bit set starts 13 bytes later, at 3198. Language 99 is byte 99/8 = 12, bit 99%8
    // = 3, so 0x08.
    EXPECT_EQ(static_cast<uint8_t>(b[3198 + 12]), 0x08);              // language 99
    EXPECT_EQ(b[3211], 4);
    EXPECT_EQ(b[3212], 2);
    // The 50 cast places are 4-byte numbers from 3213, so place 49 sits at 3213 + 196 and the
    // block ends at 3413. The value 300000 checks that numbers above 16 bits survive.
    EXPECT_EQ(Le32(b, 3213), 17);
    EXPECT_EQ(Le32(b, 3213 + 49 * 4), 300000);
    // The running time takes two bytes, low byte first: 117 = 0x75.
    EXPECT_EQ(b.substr(3413, 2), std::string("\x75\x00", 2));
    // A date is stored as day, month and a two-byte year: 2009 = 0x07D9.
    EXPECT_EQ(b.substr(3415, 4), std::string("\x01\x02\xD9\x07", 4));  // 01.02.2009
    EXPECT_EQ(b[3419], 3);
    EXPECT_EQ(b[3420], 5);
    EXPECT_EQ(Le32(b, 3421), 123456);
    EXPECT_EQ(b[3425], 4);
    EXPECT_EQ(b.substr(3426, 4), std::string("\x18\x0C\xD8\x07", 4));  // created 24.12.2008
    EXPECT_EQ(b.substr(3430, 14), std::string("4010232012345\0", 14));
    EXPECT_EQ(b.substr(3445), std::string(155, '\0'));

    // Loading by Nummer must give the same values back through the getters.
    CFilm back;
    ASSERT_TRUE(back.LoadByNummer(film.Nummer));
    EXPECT_EQ(back.GetTitel(), "Alien");
    EXPECT_TRUE(back.HasGenre(9));
    EXPECT_FALSE(back.HasGenre(8));
    EXPECT_TRUE(back.HasSprache(99));
    EXPECT_EQ(back.GetDarsteller(49), 300000);
    EXPECT_EQ(back.VerliehenAm.Format(), "01.02.2009");
    EXPECT_EQ(back.GetBarcode(), "4010232012345");
}

// Each setter keeps one byte less than its field for the terminating NUL: 199 of the 200-byte
// title, 2799 of 2800, 127 of 128, 13 of the 14-byte barcode, and 39 for the name.
TEST(FilmRecord, ClearAndSetterLimits) {
    SetTodayOverride(3, 4, 2010);
    CFilm film;
    // A newly constructed film is already cleared, with Symbol -1 and today's date as its entry
    // date.
    EXPECT_EQ(film.Symbol, -1);
    EXPECT_EQ(film.Erfasst.Format(), "03.04.2010");
    EXPECT_FALSE(film.IsLent());

    const std::string longText(5000, 'x');
    film.SetTitel(longText);
    film.SetBeschreibung(longText);
    film.SetCover(longText);
    film.SetBarcode(longText);
    film.SetName(longText);
    EXPECT_EQ(film.GetTitel().size(), 199u);
    EXPECT_EQ(film.GetBeschreibung().size(), 2799u);
    EXPECT_EQ(film.GetCover().size(), 127u);
    EXPECT_EQ(film.GetBarcode().size(), 13u);
    EXPECT_EQ(film.GetName().size(), 39u);

    // Out-of-range places and slots are ignored.
    film.SetGenre(100, true);
    // Place 50 is one past the 50 cast places, and slot 100 is one past the 100 genre bits. Both
    // writes leave the film unchanged, and reads out of range give false or 0.
    film.SetDarsteller(50, 9);
    EXPECT_FALSE(film.HasGenre(100));
    EXPECT_EQ(film.GetDarsteller(-1), 0);
}

// IsLent is true when either a borrower or a lending date is set. Return clears both, and Lend
// with an empty name still stamps today's date.
TEST(FilmRecord, LendingState) {
    SetTodayOverride(5, 6, 2011);
    CFilm film;
    film.SetName("Anna");
    EXPECT_TRUE(film.IsLent());  // a borrower without a date counts
    film.Return();
    EXPECT_FALSE(film.IsLent());
    film.Lend("");
    EXPECT_TRUE(film.IsLent());  // a date without a borrower counts too
    EXPECT_EQ(film.VerliehenAm.Format(), "05.06.2011");
}

// Five people in the register and a film whose genres, languages and cast places are set out of
// order, so the expected texts show the order that FieldText imposes.
class FilmTexts : public ::testing::Test {
protected:
    TempProgramFolder folder;
    CFilm film;
    int scott = 0, weaver = 0, hurt = 0, holm = 0, kotto = 0;

    void SetUp() override {
        // Register order: Weaver (actor), Scott (director), Hurt, Holm, Kotto.
        weaver = AddPerson("Sigourney Weaver", 1);
        scott = AddPerson("Ridley Scott", 0);
        hurt = AddPerson("John Hurt", 1);
        holm = AddPerson("Ian Holm", 1);
        kotto = AddPerson("Yaphet Kotto", 1);
        film.SetTitel("Alien");
        film.SetGenre(27, true);    // Thriller
        film.SetGenre(11, true);    // Horror
        film.SetGenre(40, true);    // free slot: skipped
        film.SetSprache(1, true);   // Englisch
        film.SetSprache(0, true);   // Deutsch
        int place = 0;
        // The cast places mix a director, actors and 999, a number that belongs to no person.
        // FieldText skips the unknown number and splits the rest by person type.
        for (int n : {kotto, scott, 999, weaver, hurt, holm}) film.SetDarsteller(place++, n);
        film.FSK = 3;
        film.Jahrgang = 1979;
        film.Laufzeit = 95;
        film.Medium = 4;
        film.Besitzer = 0;
        film.Lagerort = 7;  // free slot
    }
};

// Kinds 1 and 2 list categories in slot order, not in the order they were set: Deutsch (0) before
// Englisch (1), Horror (11) before Thriller (27). Kind 4 keeps cast-place order, kind 10 stops
// after three actors, and kind 9 shortens the language names. An unknown kind such as -1 gives an
// empty text.
TEST_F(FilmTexts, EveryKind) {
    const std::pair<int, std::string> expected[] = {
        {0, "Alien"},
        {1, "Deutsch, Englisch"},
        {2, "Horror, Thriller"},
        {3, "Ridley Scott"},
        {4, "Yaphet Kotto, Sigourney Weaver, John Hurt, Ian Holm"},  // reference order
        {5, "Freigegeben ab 16 Jahren"},
        {6, "16"},
        {7, "95 min."},
        {8, "1979"},
        {9, "Deu, Eng"},
        {10, "Yaphet Kotto, Sigourney Weaver, John Hurt"},
        {11, "Blu-ray"},
        {12, "Ich"},
        {13, ""},
        {14, ""},
        {-1, ""},
    };
    for (const auto& [kind, text] : expected) EXPECT_EQ(film.FieldText(kind), text) << kind;
}

// A running time of 0 gives a placeholder text. FSK 6 and a negative Medium give empty texts,
// while FSK 5 has a text only for kind 6.
TEST_F(FilmTexts, UnknownValuesGiveEmptyTexts) {
    film.Laufzeit = 0;
    EXPECT_EQ(film.FieldText(7), "Keine Angabe");
    film.FSK = 6;
    EXPECT_EQ(film.FieldText(5), "");
    EXPECT_EQ(film.FieldText(6), "");
    film.FSK = 5;
    EXPECT_EQ(film.FieldText(6), "-");
    film.Medium = -3;
    EXPECT_EQ(film.FieldText(11), "");
    // A deleted person keeps its number in the film but shows no name.
    CDarsteller().Delete(kotto);
    // The names come from a cache that must be reloaded after the register changes. With Kotto
    // gone, Holm moves into the three names of kind 10, so the limit counts names shown, not
    // places.
    CastCache(true);
    EXPECT_EQ(film.FieldText(10), "Sigourney Weaver, John Hurt, Ian Holm");
    // A deleted category entry vanishes from the joined names.
    GenreList().SetEntryName(11, "");
    EXPECT_EQ(film.FieldText(2), "Thriller");
}

// PrepareNewFilm proposes the first Extern that no stored film holds. It starts at 1 when no
// number is remembered, and otherwise at the remembered one: from 5 it skips 5 and 6 and gives 7.
TEST(FilmNumbers, NewFilmTakesTheFirstFreeNumberFromTheSetting) {
    TempProgramFolder folder;
    RecordingPort port;
    SetTodayOverride(1, 1, 2012);
    CFilm first, second;
    first.Extern = 5;
    first.SetTitel("Erster");
    ASSERT_TRUE(first.Append());
    second.Extern = 6;
    ASSERT_TRUE(second.Append());

    CFilm fresh;
    PrepareNewFilm(fresh);
    EXPECT_EQ(fresh.Extern, 1);  // no setting: from 1
    EXPECT_EQ(fresh.Jahrgang, 2012);
    RememberFilmNumber(5);
    PrepareNewFilm(fresh);
    EXPECT_EQ(fresh.Extern, 7);

    // The editor's check: another film's number is refused with its title.
    EXPECT_FALSE(CheckFilmNumber(second, 5));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.LastText().find("Film Erster vergeben"), std::string::npos);
    EXPECT_TRUE(CheckFilmNumber(first, 5));   // its own number
    EXPECT_TRUE(CheckFilmNumber(second, 8));  // unused
    EXPECT_FALSE(CheckFilmNumber(fresh, 6));  // a new film against a stored one

    // Appending a film whose number is taken by then gives it the next free one.
    CFilm late;
    late.Extern = 5;
    // Append itself moves a taken Extern to the next free number, so late does not share 5 with
    // Erster.
    ASSERT_TRUE(late.Append());
    EXPECT_EQ(late.Extern, 7);
}

// GenreFlagsFromNames first clears all 100 flags. It then sets those whose names match a genre
// entry regardless of case or hyphen. Sci Fi and a blank name match nothing, and no unknown genre
// is added, so genre.txt is not written.
TEST(NameHelpers, GenresMatchByNormalisedNameOnly) {
    TempProgramFolder folder;
    int flags[100];
    std::fill(std::begin(flags), std::end(flags), 1);
    // The helpers take names in Windows-1252, so the UTF-8 umlaut is converted first.
    GenreFlagsFromNames({"science-fiction", Utf8ToCp1252("KOMÖDIE"), "Sci Fi", " ", "Action"}, flags);
    int set = 0;
    for (int f : flags) set += f;
    EXPECT_EQ(set, 3);
    EXPECT_EQ(flags[24], 1);  // Science Fiction
    EXPECT_EQ(flags[14], 1);  // Komödie
    EXPECT_EQ(flags[1], 1);
    EXPECT_FALSE(std::filesystem::exists(folder.Data("genre.txt")));
}

// Unlike the genre helper, this one adds an unknown name, trimmed of spaces and tabs, to the first
// free slot, here 12. A repeat in another case is added only once, and sprachen.txt is saved only
// when something was added.
TEST(NameHelpers, UnknownLanguageIsAddedOnceTrimmedAndSaved) {
    TempProgramFolder folder;
    int flags[100] = {};
    LanguageFlagsFromNames({"englisch"}, flags);
    EXPECT_FALSE(std::filesystem::exists(folder.Data("sprachen.txt")));  // nothing new: no save
    EXPECT_EQ(flags[1], 1);

    LanguageFlagsFromNames({"  Klingonisch \t", "Deutsch", "klingonisch"}, flags);
    EXPECT_EQ(LanguageList().GetEntryName(12), "Klingonisch");
    EXPECT_TRUE(LanguageList().IsFree(13));
    EXPECT_EQ(flags[12], 1);
    EXPECT_EQ(flags[0], 1);
    // Each call starts from cleared flags, so Englisch from the first call is gone.
    EXPECT_EQ(flags[1], 0);
    const std::string file = TempProgramFolder::ReadFile(folder.Data("sprachen.txt"));
    EXPECT_NE(file.find("\r\n-1;Klingonisch\r\n"), std::string::npos);
}

// With all 100 slots named there is no room, so the unknown name is dropped and nothing is saved;
// known names still match.
TEST(NameHelpers, FullLanguageListDropsUnknownNames) {
    TempProgramFolder folder;
    for (int slot = 0; slot < 100; ++slot) LanguageList().SetEntryName(slot, "L" + std::to_string(slot));
    int flags[100] = {};
    LanguageFlagsFromNames({"Klingonisch", "L5"}, flags);
    EXPECT_EQ(flags[5], 1);
    EXPECT_FALSE(std::filesystem::exists(folder.Data("sprachen.txt")));
}

// CastRefsFromNames fills refs with the directors' numbers and then the actors', ends with 0 and
// returns how many people it added. A director matches across case and punctuation, but only among
// directors, so the same name as an actor becomes a new actor.
TEST(NameHelpers, CastRefsMatchDirectorsAcrossSpellingButKeepTypesApart) {
    TempProgramFolder folder;
    int refs[50];
    // With an empty register the first person gets number 1.
    EXPECT_EQ(CastRefsFromNames({"Jean-Pierre Jeunet"}, {}, refs), 1);
    EXPECT_EQ(refs[0], 1);
    EXPECT_EQ(CastName(1), "Jean-Pierre Jeunet");  // the cache was reloaded

    EXPECT_EQ(CastRefsFromNames({"jean pierre, JEUNET"}, {"Jean-Pierre Jeunet"}, refs), 1);
    EXPECT_EQ(refs[0], 1);  // the director matched
    EXPECT_EQ(refs[1], 2);  // the same name as an actor is a new actor
    EXPECT_EQ(refs[2], 0);
    int typ = -1;
    // This overload also reports the person type, 1 for the actor just added.
    EXPECT_EQ(CastName(2, typ), "Jean-Pierre Jeunet");
    EXPECT_EQ(typ, 1);
}

// Fifty places hold the one match plus 49 of the 59 new names: Person 0 to 49 without Person 10.
// Matches come first whatever their position in the list. Every new number lies above the deleted
// person's, so that number is not given again.
TEST(NameHelpers, CastRefsStopAtFiftyAndNeverReuseANumber) {
    TempProgramFolder folder;
    int keep = AddPerson("Alte Person", 1);
    int gone = AddPerson("Entfernte Person", 1);
    CDarsteller().Delete(gone);

    std::vector<std::string> actors;
    for (int i = 0; i < 60; ++i) actors.push_back("Person " + std::to_string(i));
    actors[10] = "alte person";
    int refs[50];
    EXPECT_EQ(CastRefsFromNames({}, actors, refs), 49);
    EXPECT_EQ(refs[0], keep);  // matches come first
    for (int i = 1; i < 50; ++i) EXPECT_GT(refs[i], gone) << i;
    EXPECT_EQ(CastName(refs[49]), "Person 49");   // names 50 and up were dropped
    CDarsteller person;
    int count = 0;
    while (person.Next()) ++count;
    // Next skips the deleted person: Alte Person plus 49 new people make 50.
    EXPECT_EQ(count, 50);
}

// Names are cut to 39 characters, and matching compares the cut names. A name that differs only
// after character 39 therefore matches and adds nobody.
TEST(NameHelpers, LongCastNamesAreCutTo39Characters) {
    TempProgramFolder folder;
    const std::string longName(60, 'a');
    int refs[50];
    EXPECT_EQ(CastRefsFromNames({longName}, {}, refs), 1);
    EXPECT_EQ(CastName(refs[0]), std::string(39, 'a'));
    EXPECT_EQ(CastRefsFromNames({longName + "b"}, {}, refs), 0);  // equal in their first 39
}

}  // namespace
