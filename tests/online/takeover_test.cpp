/*
 * Exercises the takeover of online film records into the local catalogue: TakeOver maps a
 * COnlineFilm onto a CFilm, NewFilmFromOnline and RefreshFromOnline wrap it in dialogs and message
 * boxes, and SearchDirector and OpenShopLink work from stored films. The fixture starts the sample
 * server from its source data and writes the OnlineDB and ShopLink settings so the client calls in
 * the flows reach that server. TempProgramFolder supplies the data and picture folders the tests
 * inspect, and RecordingPort records message boxes and opened links while answering boxes from its
 * answers list. ScriptedDialogs stands in for the user's dialogs.
 */
#include "online/takeover.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "app/global_daten.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "tools/sample_server/sample_server.h"

namespace {

// Walks the stored films with a fresh cursor until Next fails, so a test can prove that a flow
// added no film or no duplicate.
int CountFilms() {
    int n = 0;
    CFilm f;
    while (f.Next()) ++n;
    return n;
}

int CountPeople() {
    int n = 0;
    CDarsteller p;
    while (p.Next()) ++n;
    return n;
}

// Keeps only positive cast references in slot order, so empty slots in the fixed-size array do not
// enter comparisons.
std::vector<int> Refs(const CFilm& f) {
    std::vector<int> out;
    for (int r : f.Darsteller)
        if (r > 0) out.push_back(r);
    return out;
}

class TakeOverTest : public ::testing::Test {
protected:
    // Both asserts stop the test before any setting is written if the sample server has no data or
    // fails to start.
    void SetUp() override {
        ASSERT_TRUE(server.Loaded());
        ASSERT_GT(server.Start(), 0);
        CGlobalDaten settings;
        settings.WriteString("OnlineDB", server.BaseUrl());
        settings.WriteString("ShopLink", "http://shop.example");
    }
    // A failed Get is reported with the uid, but the record is still returned so the test can go
    // on and show the later mismatches.
    COnlineFilm Fetch(int uid, bool cover = true) {
        COnlineClient client;
        COnlineFilm record;
        EXPECT_TRUE(client.Get(uid, record, cover)) << uid;
        return record;
    }

    // Members are destroyed in reverse order, so the server goes first, then the recording port,
    // then the temporary folder.
    TempProgramFolder folder;
    RecordingPort port;
    sample::Server server{sample::SourceDataFolder()};
};

// Online fields are overwritten, the user's rating and owner survive, the cover name becomes dvd
// plus the uid and the picture is downloaded, and UTF-8 text arrives as Windows-1252.
TEST_F(TakeOverTest, MapsARecordOntoAFilm) {
    CFilm film;
    film.Bewertung = 4;
    film.Besitzer = 2;
    film.SetCover("old.jpg");
    TakeOver(Fetch(1030), film);  // Die Farbe des Meeres: two-line description, cover
    EXPECT_EQ(film.OnlineId, 1030);
    EXPECT_EQ(film.GetTitel(), "Die Farbe des Meeres");
    EXPECT_EQ(film.Jahrgang, 2006);
    EXPECT_EQ(film.FSK, 2);
    EXPECT_EQ(film.Laufzeit, 110);
    EXPECT_EQ(film.GetBarcode(), "3333973100300");
    EXPECT_EQ(film.GetCover(), "dvd1030.jpg");
    EXPECT_TRUE(std::filesystem::exists(folder.Pictures("dvd1030.jpg")));
    EXPECT_EQ(film.GetBeschreibung(),
              Utf8ToCp1252("Eine Malerin aus Marseille kehrt auf die Insel ihrer Kindheit zurück. "
                           "Dort wartet ein Brief, den sie vor dreißig Jahren nie geöffnet hat."));
    EXPECT_EQ(film.Medium, 0);
    EXPECT_EQ(film.FieldText(kFieldGenres), "Drama, Romanze");
    EXPECT_EQ(film.FieldText(kFieldSprachen), Utf8ToCp1252("Deutsch, Französisch"));
    EXPECT_EQ(film.FieldText(kFieldRegie), "Camille Rousseau");
    EXPECT_EQ(film.FieldText(kFieldDarsteller), Utf8ToCp1252("Élodie Marchand, Julien Fabre"));
    EXPECT_EQ(film.Bewertung, 4);
    EXPECT_EQ(film.Besitzer, 2);

    // Without a cover link the cover name stays; line ends become CR LF.
    COnlineFilm plain;
    // A record without a cover link keeps the previous cover name; the mixed line ends collapse to
    // CR LF with the trailing CR dropped, and the 17-digit EAN is cut to its first 13 digits.
    plain.Uid = 5;
    plain.Titel = "Ohne Bild";
    plain.Beschreibung = "eins\r\nzwei\ndrei\r";
    plain.EAN = "12345678901234567";
    TakeOver(plain, film);
    EXPECT_EQ(film.GetCover(), "dvd1030.jpg");
    EXPECT_EQ(film.GetBeschreibung(), "eins\r\nzwei\r\ndrei");
    EXPECT_EQ(film.GetBarcode(), "1234567890123");
}

// Each row feeds extreme values through TakeOver: running time ends in 0 to 32767, year in 0 to
// 9999, FSK in 0 to 4 and the rating already on the film in 0 to 5, e.g. FSK 7 gives 4 and rating
// -3 gives 0.
TEST(TakeOverRanges, ServerValuesAreClampedToTheFieldsRanges) {
    TempProgramFolder folder;
    RecordingPort port;
    struct Row {
        int laufzeit, jahr, fsk, bewertung;     // from the server (rating: already in the film)
        int wantLaufzeit, wantJahr, wantFsk, wantBewertung;
    };
    const Row rows[] = {
        {95, 1999, 3, 4, 95, 1999, 3, 4},
        {INT_MAX, INT_MAX, 7, 9, 32767, 9999, 4, 5},  // "99999999999" parses as INT_MAX
        {INT_MIN, INT_MIN, -1, -3, 0, 0, 0, 0},
        {32768, 10000, 5, 6, 32767, 9999, 4, 5},
    };
    for (const Row& r : rows) {
        COnlineFilm record;
        record.Uid = 7;
        record.Titel = "Grenzfall";
        record.Laufzeit = r.laufzeit;
        record.Herstellungsjahr = r.jahr;
        record.FSK = r.fsk;
        CFilm film;
        film.Bewertung = r.bewertung;
        TakeOver(record, film);
        EXPECT_EQ(film.Laufzeit, r.wantLaufzeit) << r.laufzeit;
        EXPECT_EQ(film.Jahrgang, r.wantJahr) << r.jahr;
        EXPECT_EQ(film.FSK, r.wantFsk) << r.fsk;
        EXPECT_EQ(film.Bewertung, r.wantBewertung) << r.bewertung;
        // What is stored reads back the same.
        ASSERT_TRUE(film.Append()) << port.LastText();
        CFilm back;
        ASSERT_TRUE(back.LoadByNummer(film.Nummer));
        EXPECT_EQ(back.Laufzeit, r.wantLaufzeit);
        EXPECT_EQ(back.FieldText(kFieldJahrgang), std::to_string(r.wantJahr));
    }
}

// A differently written genre is matched to the list entry, the unknown genre is dropped, and the
// padded unknown language is trimmed, taken over and appended to sprachen.txt as a new entry.
TEST_F(TakeOverTest, GenresWrittenDifferentlyAndUnknownLanguagesAreMatched) {
    COnlineFilm r = Fetch(1002);  // "Science-Fiction, Abenteuer"; Deutsch, Englisch
    r.Genres.push_back("Gibt es nicht");
    r.Tonformate.push_back(" Klingonisch ");
    CFilm film;
    TakeOver(r, film);
    EXPECT_EQ(film.FieldText(kFieldGenres), "Abenteuer, Science Fiction");
    EXPECT_EQ(film.FieldText(kFieldSprachen), "Deutsch, Englisch, Klingonisch");
    EXPECT_NE(TempProgramFolder::ReadFile(folder.Data("sprachen.txt")).find(";Klingonisch\r\n"),
              std::string::npos);
}

TEST_F(TakeOverTest, ReusesADirectorWrittenWithOtherCapitalsAndNumbersNewPeople) {
    // The director is stored with other capitals, so taking over the record must match it without
    // case instead of adding a second person.
    int existing = AddPerson("HENRIKE albers", CDarsteller::kRegisseur);
    int actor = AddPerson("Mira Kestner", CDarsteller::kDarsteller);
    COnlineFilm r = Fetch(1005, false);  // Regie Henrike Albers; Idris Calloway, Mira Kestner
    r.Regie.push_back("Zweite Regie");
    CFilm film;
    TakeOver(r, film);
    // New people are numbered after the highest existing number: if the two existing people are 1
    // and 2, the added director gets 3 and the new actor 4; matched people come first in the
    // reference list.
    int highest = std::max(existing, actor);
    EXPECT_EQ(Refs(film), (std::vector<int>{existing, actor, highest + 1, highest + 2}));
    // Four people in all proves neither existing person was duplicated.
    EXPECT_EQ(CountPeople(), 4);
    int typ = -1;
    EXPECT_EQ(CastName(highest + 1, typ), "Zweite Regie");
    EXPECT_EQ(typ, CDarsteller::kRegisseur);
    EXPECT_EQ(CastName(highest + 2, typ), "Idris Calloway");
    EXPECT_EQ(typ, CDarsteller::kDarsteller);
}

TEST_F(TakeOverTest, BluRayMediumIsFoundOrCreated) {
    // The medium list starts with two entries, so a created Blu-ray entry lands at index 2.
    TempProgramFolder::WriteFile(folder.Data("medium.txt"), "37;DVD\r\n33;Video\r\n");
    COnlineFilm r;
    r.Uid = 3;
    r.Titel = "x";
    r.MediaType = 4;
    CFilm film;
    TakeOver(r, film);
    // Media type 4 creates the Blu-ray entry and remembers its slot in the settings; the second
    // takeover reuses that slot, leaving index 3 empty.
    EXPECT_EQ(film.Medium, 2);
    EXPECT_EQ(MediumList().GetEntryName(2), "Blu-ray");
    EXPECT_EQ(CGlobalDaten().GetBluRaySlot(), 2);
    TakeOver(r, film);
    EXPECT_EQ(MediumList().GetEntryName(3), "");  // created once
    r.MediaType = 1;
    TakeOver(r, film);
    // Media type 1 maps to the first entry.
    EXPECT_EQ(film.Medium, 0);
}

// Replaces the user's dialogs: both record dialogs fetch uid from the server, the new-film dialog
// also reports manual, and the editor counts its runs, sets a title and returns editorResult.
class ScriptedDialogs : public NewFilmDialogs {
public:
    int uid = 0;
    int result = IDOK;
    bool manual = false;
    bool editorResult = true;
    int editorRuns = 0;

    int RunBarcodeDialog(COnlineFilm& record) override { return Fetch(record); }
    int RunNewFilmDialog(COnlineFilm& record, bool& manualEntry) override {
        manualEntry = manual;
        return Fetch(record);
    }
    bool RunFilmEditor(CFilm& film) override {
        ++editorRuns;
        film.SetTitel("von Hand");
        return editorResult;
    }

private:
    // Any result other than IDOK is returned without contacting the server; otherwise a failed Get
    // turns into IDCANCEL.
    int Fetch(COnlineFilm& record) {
        if (result != IDOK) return result;
        COnlineClient client;
        return client.Get(uid, record, true) ? IDOK : IDCANCEL;
    }
};

TEST_F(TakeOverTest, NewFilmFlowAddsOrReplaces) {
    ScriptedDialogs dialogs;
    dialogs.uid = 1003;
    CFilm film;
    // The flow itself stores nothing: the new film is not yet in use and is appended here.
    ASSERT_TRUE(NewFilmFromOnline(film, false, dialogs));
    EXPECT_EQ(film.Belegt, 0);
    ASSERT_TRUE(film.Append());
    EXPECT_EQ(film.GetTitel(), "Hund & Katze");

    // The stored copy is lent, rated and placed by the user.
    CFilm stored;
    ASSERT_TRUE(stored.LoadByNummer(film.Nummer));
    stored.Besitzer = 3;
    stored.Lagerort = 2;
    stored.Bewertung = 5;
    stored.Lend("Karla");
    stored.SetTitel("umbenannt");
    ASSERT_TRUE(stored.Save());

    // Entering it again: Cancel adds nothing.
    port.answers = {IDCANCEL};
    // Entering the same online film again finds the stored copy and asks first; Cancel returns
    // false and the film count stays at one.
    CFilm again;
    EXPECT_FALSE(NewFilmFromOnline(again, true, dialogs));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.boxes[0].text.find("Der Film Hund & Katze ist bereits"), std::string::npos);
    EXPECT_EQ(port.boxes[0].style, 0x121u);
    EXPECT_EQ(CountFilms(), 1);

    // OK replaces the online data and keeps the user's own.
    port.answers = {IDOK};
    CFilm replaced;
    // With OK the flow loads the stored copy, marked in use, so Save updates that record: the
    // online title returns while owner, place, rating, borrower and lending date stay.
    ASSERT_TRUE(NewFilmFromOnline(replaced, false, dialogs));
    EXPECT_EQ(replaced.Belegt, 1);
    ASSERT_TRUE(replaced.Save());
    EXPECT_EQ(CountFilms(), 1);
    CFilm check;
    ASSERT_TRUE(check.LoadByNummer(film.Nummer));
    EXPECT_EQ(check.GetTitel(), "Hund & Katze");
    EXPECT_EQ(check.Extern, stored.Extern);
    EXPECT_EQ(check.Besitzer, 3);
    EXPECT_EQ(check.Lagerort, 2);
    EXPECT_EQ(check.Bewertung, 5);
    EXPECT_EQ(check.GetName(), "Karla");
    EXPECT_TRUE(Equal(check.VerliehenAm, stored.VerliehenAm));
}

// With the dialog cancelled neither mode reaches the editor; only manual entry runs it, and its
// result decides the return value, while nothing is stored.
TEST_F(TakeOverTest, NewFilmFlowWithoutAcceptedRecord) {
    ScriptedDialogs dialogs;
    dialogs.result = IDCANCEL;
    CFilm film;
    EXPECT_FALSE(NewFilmFromOnline(film, false, dialogs));
    EXPECT_FALSE(NewFilmFromOnline(film, true, dialogs));
    EXPECT_EQ(dialogs.editorRuns, 0);
    dialogs.manual = true;
    EXPECT_TRUE(NewFilmFromOnline(film, false, dialogs));
    EXPECT_EQ(film.GetTitel(), "von Hand");
    dialogs.editorResult = false;
    EXPECT_FALSE(NewFilmFromOnline(film, false, dialogs));
    EXPECT_EQ(CountFilms(), 0);
}

TEST_F(TakeOverTest, SearchDirectorTakesTheFirstDirectorOfTheFilm) {
    int actor = AddPerson("Erste Darstellerin", CDarsteller::kDarsteller);
    int actor2 = AddPerson("Zweiter Darsteller", CDarsteller::kDarsteller);
    int director = AddPerson("Dritte Regie", CDarsteller::kRegisseur);
    CFilm film;
    film.SetTitel("Ensemble");
    // Slot 0 points at a person missing from the register and slots 1 and 2 at actors, so the
    // search must skip all three and take the director in slot 3.
    film.Darsteller[0] = 999;  // a person no longer in the register
    film.Darsteller[1] = actor;
    film.Darsteller[2] = actor2;
    film.Darsteller[3] = director;
    ASSERT_TRUE(film.Append());
    CastCache(true);
    ASSERT_TRUE(SearchDirector(film.Nummer));
    EXPECT_EQ(FilmSearch().CastText(), "Dritte Regie");
    EXPECT_EQ(FilmSearch().DirectorNummer(), director);
    EXPECT_TRUE(FilmSearch().TitleText().empty());

    // A film with only an actor yields false and leaves the cleared search text empty.
    CFilm noDirector;
    noDirector.Darsteller[0] = actor;
    ASSERT_TRUE(noDirector.Append());
    FilmSearch().Clear();
    EXPECT_FALSE(SearchDirector(noDirector.Nummer));
    EXPECT_TRUE(FilmSearch().CastText().empty());
}

TEST_F(TakeOverTest, ShopLinkFetchesAMissingEanFirst) {
    // Only the first call lacks an EAN and has an online id, so only it fetches the record; id 0
    // leaves the EAN empty, a given EAN is used as is, and the title is URL-encoded from
    // Windows-1252 with spaces as plus signs.
    OpenShopLink("Hund & Katze", "", 1003);
    OpenShopLink("Hund & Katze", "", 0);
    OpenShopLink(Utf8ToCp1252("Rückkehr"), "123", 1003);
    ASSERT_EQ(port.opened.size(), 3u);
    EXPECT_EQ(port.opened[0], "http://shop.example/dvdshopping.php?title=Hund+%26+Katze&ean=4006680010031");
    EXPECT_EQ(port.opened[1], "http://shop.example/dvdshopping.php?title=Hund+%26+Katze&ean=");
    EXPECT_EQ(port.opened[2], "http://shop.example/dvdshopping.php?title=R%FCckkehr&ean=123");
    EXPECT_EQ(server.Requests(), 1);  // only the first needed the online record
}

TEST_F(TakeOverTest, RefreshReplacesOnlineDataOnlyForOnlineFilms) {
    // A film without an online id is refused with a message box.
    CFilm handmade;
    handmade.SetTitel("von Hand");
    ASSERT_TRUE(handmade.Append());
    EXPECT_FALSE(RefreshFromOnline(handmade.Nummer));
    EXPECT_NE(port.LastText().find("Aktualisieren nicht m"), std::string::npos);

    CFilm online;
    online.OnlineId = 1022;
    online.SetTitel("alt");
    online.Bewertung = 3;
    ASSERT_TRUE(online.Append());
    // Cancel at the confirmation leaves the film alone; OK replaces the online title but keeps the
    // user's rating.
    port.answers = {IDCANCEL};
    EXPECT_FALSE(RefreshFromOnline(online.Nummer));
    port.answers = {IDOK};
    EXPECT_TRUE(RefreshFromOnline(online.Nummer));
    CFilm check;
    ASSERT_TRUE(check.LoadByNummer(online.Nummer));
    EXPECT_EQ(check.GetTitel(), "Lachen verboten!");
    EXPECT_EQ(check.Bewertung, 3);

    // With the server stopped the refresh fails with a message and the stored film keeps its last
    // title.
    server.Stop();
    port.answers = {IDOK};
    EXPECT_FALSE(RefreshFromOnline(online.Nummer));
    EXPECT_NE(port.LastText().find("Film nicht gefunden"), std::string::npos);
    ASSERT_TRUE(check.LoadByNummer(online.Nummer));
    EXPECT_EQ(check.GetTitel(), "Lachen verboten!");
}

}  // namespace
