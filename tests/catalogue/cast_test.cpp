#include "catalogue/cast.h"

#include <gtest/gtest.h>

#include "resources/string_table.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace {

class CastRegister : public ::testing::Test {
protected:
    TempProgramFolder folder;
    RecordingPort port;
    int refs[50] = {};
};

TEST_F(CastRegister, RecordIs64BytesWithTypeAtOffset49) {
    AddPerson("Ridley Scott", 1);
    const std::string b = TempProgramFolder::ReadFile(folder.Data("darsteller.dat"));
    ASSERT_EQ(b.size(), 64u);
    EXPECT_EQ(b.substr(9, 13), std::string("Ridley Scott\0", 13));
    EXPECT_EQ(b.substr(49, 4), std::string("\x01\x00\xFF\xFF", 4));
    EXPECT_EQ(b.substr(53), std::string(11, '\0'));
    EXPECT_EQ(CastTypeText(0), "Regisseur");
    EXPECT_EQ(CastTypeText(1), "Darsteller");
}

TEST_F(CastRegister, LookupsFollowRegisterOrder) {
    int b = AddPerson("Bernd Director", 0);
    int a = AddPerson("Anna Actor", 1);
    int c = AddPerson("Carl Director", 0);
    int typ = -1;
    EXPECT_EQ(CastName(a, typ), "Anna Actor");
    EXPECT_EQ(typ, 1);
    EXPECT_EQ(CastName(4711, typ), "");
    EXPECT_EQ(typ, 0);
    // Directors come in register order, each once, whatever the reference order.
    refs[0] = c;
    refs[1] = a;
    refs[2] = b;
    refs[3] = c;
    refs[4] = 4711;
    EXPECT_EQ(DirectorNames(refs), "Bernd Director, Carl Director");
    EXPECT_EQ(ActorNames(refs), "Anna Actor");
    EXPECT_EQ(FindCastMember("carl-director", 0), c);
    EXPECT_EQ(FindCastMember("carl director", 1), 0);
    EXPECT_EQ(CastCache().Directors().size(), 2u);
}

// A damaged register may hold a number twice; numbers far past the register
// go into the hash map. A reference reads the first person of its number; the
// directors are every director of the number, in register order.
TEST(CastRegisterCacheTable, SharedAndFarNumbersReadAsAScanWould) {
    CastRegisterCache cache;
    cache.Add(7, 1, "Erste Darstellerin");
    cache.Add(3, 0, "Drei");
    cache.Add(7, 0, "Zweite Regie");
    cache.Add(9000000, 0, "Weit");
    cache.Add(7, 0, "Dritte Regie");
    const CastRegisterCache::NumberEntry* seven = cache.EntryOf(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->position, 0);
    EXPECT_EQ(seven->typ, 1);
    EXPECT_TRUE(seven->sharedNumber);
    EXPECT_EQ(cache.NameOf(*seven), "Erste Darstellerin");
    EXPECT_EQ(cache.NextWithSameNumber(0), 2);
    EXPECT_EQ(cache.NextWithSameNumber(2), 4);
    const CastRegisterCache::NumberEntry* far = cache.EntryOf(9000000);
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(far->sharedNumber);
    EXPECT_EQ(cache.NameOf(*far), "Weit");
    EXPECT_EQ(cache.PositionOf(9000000), 3);
    EXPECT_EQ(cache.EntryOf(4), nullptr);
    EXPECT_EQ(cache.PositionOf(4), -1);
    EXPECT_EQ(cache.EntryOf(8999999), nullptr);
}

TEST_F(CastRegister, DamagedRegisterSharingANumber) {
    const int actor = AddPerson("Erste Darstellerin", 1);
    const int director = AddPerson("Zweite Regie", 0);
    // The second person takes the first one's number, as a damaged file may hold.
    CDarsteller second;
    ASSERT_TRUE(second.LoadByNummer(director));
    second.Nummer = actor;
    ASSERT_TRUE(second.Save());
    ResetCastCache();
    refs[0] = actor;
    EXPECT_EQ(DirectorNames(refs), "Zweite Regie");
    EXPECT_EQ(ActorNames(refs), "Erste Darstellerin");
}

TEST_F(CastRegister, AddingChecksLengthDuplicatesAndRoom) {
    struct Case {
        std::string name;
        int typ;
        int expectedPlace;  // -1: refused
        int messageId;      // 0: none, else the message shown
    };
    const int director = AddPerson("Jean-Luc Godard", 0);
    const Case cases[] = {
        {"Ann", 1, -1, 31001},              // three characters
        {"Ann ", 1, 0, 0},                   // four, one of them a blank: a new actor
        {"JEAN LUC, GODARD", 0, 1, 0},       // the register's director, reused
        {"Jean-Luc Godard", 1, 2, 0},        // same name as an actor: a new actor
        {"jean luc godard", 0, -1, 31002},   // already in the film as a director
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.boxes.clear();
        EXPECT_EQ(AddCastToFilm(c.name, c.typ, refs), c.expectedPlace);
        if (c.messageId == 0) {
            EXPECT_TRUE(port.boxes.empty());
        } else {
            ASSERT_EQ(port.boxes.size(), 1u);
            EXPECT_EQ(port.LastText().substr(0, 30), LoadString(c.messageId).substr(0, 30));
            EXPECT_EQ(port.boxes.back().style, 0x40u);
        }
    }
    EXPECT_EQ(refs[1], director);
    EXPECT_NE(refs[2], director);
    EXPECT_NE(port.LastText().find("<strong>jean luc godard</strong>"), std::string::npos);
    int typ;
    EXPECT_EQ(CastName(refs[0], typ), "Ann ");  // stored as typed
    EXPECT_EQ(typ, 1);
    EXPECT_EQ(CastName(refs[2], typ), "Jean-Luc Godard");
    EXPECT_EQ(typ, 1);

    for (int& r : refs) r = 1000;
    port.boxes.clear();
    EXPECT_EQ(AddCastToFilm("Neue Person", 1, refs), -1);
    EXPECT_EQ(port.LastText(), LoadString(151));
    EXPECT_EQ(port.boxes.back().style, 0x40u);
}

TEST_F(CastRegister, PersonAddedByAnotherInstanceIsTakenNotDoubled) {
    AddPerson("Anna Actor", 1);
    ASSERT_EQ(CastCache().Count(), 1);
    const int theirs = AddPerson("Bruno Ganz-Meier", 1);  // written behind the cache's back
    EXPECT_EQ(AddCastToFilm("bruno ganz meier", 1, refs), 0);
    EXPECT_EQ(refs[0], theirs);
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Data("darsteller.dat")).size(), 2u * 64);
    EXPECT_EQ(CastName(theirs), "Bruno Ganz-Meier");  // the cache caught up
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(CastRegister, PeopleAnotherInstanceAddedAreNamedWithoutARestart) {
    const int anna = AddPerson("Anna Actor", 1);
    ASSERT_EQ(CastCache().Count(), 1);
    // Another instance imports a film: its people are written behind the cache's back.
    const int director = AddPerson("Dora Director", 0);
    const int actor = AddPerson("Emil Actor", 1);
    refs[0] = director;
    refs[1] = anna;
    refs[2] = actor;
    EXPECT_EQ(DirectorNames(refs), "Dora Director");
    EXPECT_EQ(ActorNames(refs), "Anna Actor, Emil Actor");
    EXPECT_EQ(CastCache().Count(), 3);

    // A reference to nobody (a deleted person) rebuilds nothing while the file
    // keeps its size: a rename behind the cache's back stays unseen.
    CDarsteller renamed;
    ASSERT_TRUE(renamed.LoadByNummer(anna));
    renamed.SetName("Anna Umbenannt");
    ASSERT_TRUE(renamed.Save());
    refs[3] = 4711;
    EXPECT_EQ(ActorNames(refs), "Anna Actor, Emil Actor");
    EXPECT_EQ(CastName(4711), "");
}

TEST_F(CastRegister, RemovingFromAFilmKeepsTheRegister) {
    int a = AddPerson("Anna Actor", 1);
    int b = AddPerson("Bert Actor", 1);
    refs[0] = a;
    refs[1] = b;
    refs[2] = a;
    EXPECT_FALSE(RemoveCastFromFilm({}, refs));
    EXPECT_EQ(port.LastText(), LoadString(31003));
    port.answers = {IDCANCEL, IDOK};
    EXPECT_FALSE(RemoveCastFromFilm({a}, refs));
    EXPECT_EQ(refs[0], a);
    EXPECT_TRUE(RemoveCastFromFilm({a}, refs));
    EXPECT_EQ(refs[0], 0);
    EXPECT_EQ(refs[2], a);  // only the first place holding it
    EXPECT_EQ(CastName(a), "Anna Actor");
}

TEST_F(CastRegister, DeletingFromTheRegisterLeavesReferencesNameless) {
    int a = AddPerson("Anna Actor", 1);
    int b = AddPerson("Bert Actor", 1);
    refs[0] = a;
    refs[1] = b;
    EXPECT_EQ(DeleteCastMembers({}), 0);
    EXPECT_TRUE(port.boxes.empty());
    port.answers = {IDCANCEL};
    EXPECT_EQ(DeleteCastMembers({a}), 0);
    EXPECT_EQ(port.LastText(), LoadString(136));
    port.answers = {IDOK};
    EXPECT_EQ(DeleteCastMembers({a}), 1);
    EXPECT_EQ(refs[0], a);
    EXPECT_EQ(CastName(a), "");
    EXPECT_EQ(ActorNames(refs), "Bert Actor");
    // A new person never takes the deleted one's number.
    EXPECT_EQ(AddCastToFilm("Anna Actor", 1, refs), 2);
    EXPECT_NE(refs[2], a);
}

// Enter on the delete questions takes their default button: it must keep the people.
TEST_F(CastRegister, DeleteQuestionsDefaultToAbbrechen) {
    const int a = AddPerson("Anna Actor", 1);
    refs[0] = a;
    EXPECT_FALSE(RemoveCastFromFilm({}, refs));
    EXPECT_EQ(port.boxes.back().style, 0x40u);  // "Kein Name gewählt" is a notice
    EXPECT_FALSE(RemoveCastFromFilm({a}, refs));  // no scripted answer: the default button
    EXPECT_EQ(port.boxes.back().style, 0x121u);
    EXPECT_EQ(refs[0], a);
    EXPECT_EQ(DeleteCastMembers({a}), 0);
    EXPECT_EQ(port.boxes.back().style, 0x121u);
    EXPECT_EQ(CastName(a), "Anna Actor");
}

}  // namespace
