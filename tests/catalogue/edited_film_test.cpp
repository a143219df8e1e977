// Saving an edited film whose slot changed meanwhile: nothing is overwritten,
// the user chooses between a new film and the stored state. Lending, returning
// and deleting sync once, before they give their count.
#include "catalogue/edited_film.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalogue/film_list.h"
#include "platform/fault_injecting_file.h"
#include "resources/string_table.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace {

// Appends a film with the given title and returns its Nummer, which the tests use as the film's
// id. The EXPECT inside only records a failed append, and the test goes on.
int Store(const std::string& title) {
    CFilm film;
    film.SetTitel(title);
    EXPECT_TRUE(film.Append());
    return film.Nummer;
}

// Reads the file with Next from the first slot onwards, so the titles come in slot order. The
// stored lists of the cases below depend on that order.
std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    CFilm film;
    while (film.Next()) titles.push_back(film.GetTitel());
    return titles;
}

// Each test gets its own program folder, so the film file starts empty. The recording port keeps
// every message box and answers questions from port.answers.
class EditedFilmTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    RecordingPort port;
};

TEST_F(EditedFilmTest, AnUnchangedSlotIsSavedWithoutAQuestion) {
    const int id = Store("Nebelwald");
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(id));
    film.SetTitel("Nebelwald II");
    EXPECT_EQ(SaveEditedFilm(film), EditedFilmSaved::Saved);
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_EQ(Titles(), std::vector<std::string>{"Nebelwald II"});
}

// Another writer changes or reuses the slot between loading and saving. Every case asks one yes/no
// question. Yes appends the editor's version as a new film, and No reloads what is stored. When
// the slot is empty, a reload leaves the editor's title in place but sets Belegt to 0.
TEST_F(EditedFilmTest, AChangedOrReusedSlotAsksAndLosesNothing) {
    struct Case {
        const char* what;
        std::function<void(int id)> elsewhere;
        int answer;
        EditedFilmSaved result;
        std::vector<std::string> stored;  // titles in slot order afterwards
        std::string inEditor;             // the film object's title afterwards
        int belegt;
    } cases[] = {
        {"changed, kept as new", [](int id) {
             CFilm other;
             ASSERT_TRUE(other.LoadByNummer(id));
             other.SetTitel("Anderswo");
             ASSERT_TRUE(other.Save());
         }, IDYES, EditedFilmSaved::AsNewFilm, {"Fjord", "Anderswo", "Meine Fassung"}, "Meine Fassung", 1},
        {"changed, reloaded", [](int id) {
             CFilm other;
             ASSERT_TRUE(other.LoadByNummer(id));
             other.SetTitel("Anderswo");
             ASSERT_TRUE(other.Save());
         }, IDNO, EditedFilmSaved::Reloaded, {"Fjord", "Anderswo"}, "Anderswo", 1},
        {"deleted, slot reused, kept as new", [](int id) {
             ASSERT_TRUE(CFilm().Delete(id));
             Store("Importiert");
         }, IDYES, EditedFilmSaved::AsNewFilm, {"Fjord", "Importiert", "Meine Fassung"}, "Meine Fassung", 1},
        {"deleted, reloaded", [](int id) { ASSERT_TRUE(CFilm().Delete(id)); }, IDNO,
         EditedFilmSaved::Reloaded, {"Fjord"}, "Meine Fassung", 0},
    };
    // Removing film.dat before each case resets the file, so "Fjord" and "Nebelwald" take the same
    // two slots every time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder.Data("film.dat"));
        Store("Fjord");
        const int id = Store("Nebelwald");
        CFilm film;
        ASSERT_TRUE(film.LoadByNummer(id));
        // Runs after the editor has loaded the film and before it saves, which is the window in
        // which the conflict arises.
        c.elsewhere(id);
        film.SetTitel("Meine Fassung");
        port.boxes.clear();
        port.answers = {c.answer};
        EXPECT_EQ(SaveEditedFilm(film), c.result);
        ASSERT_EQ(port.boxes.size(), 1u);
        // A changed slot and a reused slot show the same question text.
        EXPECT_EQ(port.boxes[0].text, LoadString(37300));
        EXPECT_EQ(port.boxes[0].style, unsigned(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(Titles(), c.stored);
        EXPECT_EQ(film.GetTitel(), c.inEditor);
        EXPECT_EQ(film.Belegt, c.belegt);
        // A film kept as new gets a Nummer of its own and never takes over the old id.
        if (c.result == EditedFilmSaved::AsNewFilm) {
            EXPECT_NE(film.Nummer, id);
        }
    }
}

// A refreshed film is not saved over a slot that changed meanwhile. There is no question, only
// message 37301, and the other writer's lending and title stay stored.
TEST_F(EditedFilmTest, ARefreshOfAChangedFilmIsNotStored) {
    const int id = Store("Nebelwald");
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(id));
    CFilm other;
    ASSERT_TRUE(other.LoadByNummer(id));
    other.Lend("Karl");
    ASSERT_TRUE(other.Save());
    film.SetTitel("Aus dem Netz");
    EXPECT_FALSE(SaveRefreshedFilm(film));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].text, LoadString(37301));
    ASSERT_TRUE(other.LoadByNummer(id));
    EXPECT_EQ(other.GetTitel(), "Nebelwald");
    EXPECT_TRUE(other.IsLent());
}

// The fault-injecting file system counts syncs. Three films lent or returned in one command cost
// exactly one sync, not one per film.
TEST_F(EditedFilmTest, LendingReturningAndDeletingSyncOnceBeforeTheyCount) {
    const std::vector<int> ids = {Store("A"), Store("B"), Store("C")};
    FaultInjectingFileSystem fs;
    SetFileSystem(&fs);
    FilmList list;
    list.columns = {1};
    list.FillList();

    int before = fs.Syncs();
    EXPECT_EQ(list.LendFilms(ids, "Karl"), 3);
    EXPECT_EQ(fs.Syncs(), before + 1);
    before = fs.Syncs();
    // ReturnFilms asks for confirmation first; IDOK lets it go ahead.
    port.answers = {IDOK};
    EXPECT_EQ(list.ReturnFilms(ids), 3);
    EXPECT_EQ(fs.Syncs(), before + 1);

    // A sync that fails: no count of success, the storage error instead.
    fs.FailSyncs(kCauseHardIO);
    // With syncs failing, lending and deleting each return 0 and show one system box for the
    // storage error, which makes two in all.
    port.boxes.clear();
    EXPECT_EQ(list.LendFilms({ids[0]}, "Karl"), 0);
    // DeleteFilms asks as well, so an OK is queued before it.
    port.answers = {IDOK};
    EXPECT_EQ(list.DeleteFilms({ids[1]}), 0);
    int systemBoxes = 0;
    for (const auto& b : port.boxes) systemBoxes += b.system ? 1 : 0;
    EXPECT_EQ(systemBoxes, 2);
    // Syncs succeed again from here on, so the last delete is counted and costs one sync.
    fs.FailSyncs(0);

    before = fs.Syncs();
    port.answers = {IDOK};
    EXPECT_EQ(list.DeleteFilms({ids[2]}), 1);
    EXPECT_EQ(fs.Syncs(), before + 1);
    // Unhooks the counting file system so it does not outlive this test.
    SetFileSystem(nullptr);
}

}  // namespace
