// Taking people over by name keeps the register by name in memory between
// films. These tests hold it to what a reading of the register gives when
// other writers change the file, and to distinct numbers when several
// processes take people over at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "catalogue/name_rules.h"
#include "storage/record_file.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace {

class CastIndex : public ::testing::Test {
protected:
    TempProgramFolder folder;
    RecordingPort port;
    int refs[50] = {};

    // Another program writes `name` over the name of slot `slot`, in place.
    void RenameInFile(int slot, const std::string& name) {
        std::fstream f(folder.Data("darsteller.dat"), std::ios::in | std::ios::out | std::ios::binary);
        std::string field(CDarsteller::kNameSize, '\0');
        field.replace(0, name.size(), name);
        f.seekp(slot * CDarsteller::kRecordSize + 9);
        f.write(field.data(), static_cast<std::streamsize>(field.size()));
    }
};

TEST_F(CastIndex, PeopleAddedOrRenamedByAnotherWriterAreFoundByName) {
    ASSERT_EQ(CastRefsFromNames({"Anna Alpha"}, {"Bert Beta"}, refs), 2);
    const int anna = refs[0];
    const int bert = refs[1];

    // Another process takes a new person over through its own copy of the index.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int own[50];
        _exit(CastRefsFromNames({}, {"Clara Gamma", "Bert Beta"}, own) == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(CastRefsFromNames({}, {"clara gamma"}, refs), 0);
    EXPECT_EQ(refs[0], bert + 1);
    EXPECT_EQ(CastName(refs[0]), "Clara Gamma");

    // Renamed in place right after this process's last append: same length,
    // likely the same tick of the clock.
    ASSERT_EQ(CastRefsFromNames({"Dora Delta"}, {}, refs), 1);
    RenameInFile(0, "Erik Epsilon");
    EXPECT_EQ(CastRefsFromNames({"Erik Epsilon"}, {}, refs), 0);
    EXPECT_EQ(refs[0], anna);
    EXPECT_EQ(CastRefsFromNames({"Anna Alpha"}, {}, refs), 1) << "the old name is gone";
    EXPECT_EQ(CastName(refs[0]), "Anna Alpha");
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
}

// The references and new people a walk of the register in slot order gives:
// every occupied person takes the first unused wanted name of its type equal
// to its own, matches fill the places in slot order, then the unmatched names
// are created, directors first.
struct Expected {
    std::vector<int> refs;
    std::vector<std::pair<int, std::string>> created;  // Typ, name
};

Expected ByWalking(const std::vector<std::string>& directors, const std::vector<std::string>& actors) {
    std::vector<std::string> keys[2];
    for (const std::string& d : directors) keys[0].push_back(NormalizeName(d));
    for (const std::string& a : actors) keys[1].push_back(NormalizeName(a));
    Expected e;
    CDarsteller person;
    while (person.Next()) {
        if (static_cast<int>(e.refs.size()) >= 50) break;
        std::string key = NormalizeName(person.GetName());
        if (key.empty()) continue;
        for (std::string& k : keys[person.Typ == 0 ? 0 : 1]) {
            if (k == key) {
                e.refs.push_back(person.Nummer);
                k.clear();
                break;
            }
        }
    }
    const std::vector<std::string>* names[2] = {&directors, &actors};
    for (int typ = 0; typ < 2; ++typ)
        for (size_t i = 0; i < keys[typ].size() && e.refs.size() + e.created.size() < 50; ++i)
            if (!keys[typ][i].empty()) e.created.push_back({typ, (*names[typ])[i]});
    return e;
}

TEST_F(CastIndex, FilmsGetWhatAWalkOfTheRegisterGives) {
    // Few names, so that films share people; twins, deletions, renames and
    // spellings that differ only in case and blanks.
    static const char* const kNames[] = {"Ida Lund", "ida lund", "Otto Berg", "Otto-Berg", "Mia Sand",
                                         "Karl Stein", "Lena Hof", "Paul Brand", "Jonas Wald", "---"};
    std::mt19937 rng(29);
    auto name = [&] { return std::string(kNames[rng() % 10]); };
    CastCache();  // built now, so that films must keep it up to date
    for (int film = 0; film < 300; ++film) {
        const int change = static_cast<int>(rng() % 10);
        if (change == 0) {
            AddPerson(name(), static_cast<int>(rng() % 2));  // a twin, numbered past the index
        } else if (change == 1) {
            CDarsteller person;
            const int slots = person.GetFile()->RecordCount();
            if (slots > 0 && person.GetFile()->ReadRecord(static_cast<int>(rng() % slots), person) &&
                person.Belegt == 1)
                person.Delete();
        } else if (change == 2) {
            const int slots = CDarsteller().GetFile()->RecordCount();
            if (slots > 0) RenameInFile(static_cast<int>(rng() % slots), name());
        }
        std::vector<std::string> directors, actors;
        for (int i = static_cast<int>(rng() % 3); i > 0; --i) directors.push_back(name());
        for (int i = static_cast<int>(rng() % 6); i > 0; --i) actors.push_back(name());
        const Expected want = ByWalking(directors, actors);
        const int slotsBefore = CDarsteller().GetFile()->RecordCount();
        int highest = 0;
        CDarsteller person;
        while (person.GetFile()->Next(person, true)) highest = std::max(highest, person.Nummer);

        ASSERT_EQ(CastRefsFromNames(directors, actors, refs), static_cast<int>(want.created.size()))
            << "film " << film;
        for (size_t i = 0; i < want.refs.size(); ++i) ASSERT_EQ(refs[i], want.refs[i]) << "film " << film;
        for (size_t i = 0; i < want.created.size(); ++i) {
            CDarsteller fresh;
            ASSERT_TRUE(fresh.GetFile()->ReadRecord(slotsBefore + static_cast<int>(i), fresh));
            EXPECT_EQ(fresh.Nummer, highest + 1 + static_cast<int>(i)) << "film " << film;
            EXPECT_EQ(fresh.Typ, want.created[i].first);
            EXPECT_EQ(fresh.GetName(), want.created[i].second);
            EXPECT_EQ(refs[want.refs.size() + i], fresh.Nummer);
        }
        // After people were added the list view's cache is the register again.
        if (want.created.empty()) continue;
        const CastRegisterCache& cache = CastCache();
        int position = 0;
        for (CDarsteller stored; stored.Next(); ++position) {
            ASSERT_LT(position, cache.Count()) << "film " << film;
            EXPECT_EQ(cache.NummerAt(position), stored.Nummer) << "film " << film;
            EXPECT_EQ(cache.TypeAt(position), stored.Typ);
            EXPECT_EQ(cache.NameAt(position), stored.GetName());
        }
        EXPECT_EQ(position, cache.Count()) << "film " << film;
    }
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
}

TEST_F(CastIndex, ProcessesTakingPeopleOverAtOnceNeverShareANumberOrMakeTwins) {
    constexpr int kProcesses = 3;
    constexpr int kFilms = 150;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::mt19937 rng(100 + p);
            int own[50];
            bool ok = true;
            for (int film = 0; film < kFilms && ok; ++film) {
                std::vector<std::string> actors;  // four different people
                const int first = static_cast<int>(rng() % 200);
                for (int i = 0; i < 4; ++i) actors.push_back("Person " + std::to_string((first + 7 * i) % 200));
                CastRefsFromNames({"Regie " + std::to_string(rng() % 50)}, actors, own);
                // Everyone a film refers to is in the register under that name.
                for (int i = 0; i < 5 && ok; ++i) {
                    CDarsteller stored;
                    ok = stored.LoadByNummer(own[i]);
                }
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<int> numbers;
    std::set<std::pair<int, std::string>> people;
    CDarsteller person;
    int count = 0;
    while (person.Next()) {
        ++count;
        EXPECT_TRUE(numbers.insert(person.Nummer).second) << "number " << person.Nummer << " twice";
        EXPECT_TRUE(people.insert({person.Typ, person.GetName()}).second) << person.GetName() << " twice";
    }
    EXPECT_GT(count, 150);
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
}

}  // namespace
