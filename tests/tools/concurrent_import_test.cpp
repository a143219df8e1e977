// Four cinaro-cli processes import overlapping titles into one folder at once.
// The cast register, the films' references and the language list must come
// out as one import after the other would leave them.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/film.h"
#include "platform/codepage.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "tools/sample_server/sample_server.h"

// posix_spawn is handed the environment explicitly; passing environ lets each child inherit this
// process's variables.
extern char** environ;

namespace {

// Two titles with languages missing from the default list, shared directors
// and actors between several films.
const char* const kTitles[] = {
    "Die lange Nacht am Hafen", "Schachmatt in Prag", "Ohne Worte",   "Kaltfront",
    "Schatten über Lissabon",   "Fjord",              "Wolfsland",    "Die Farbe des Meeres",
};
constexpr int kTitleCount = 8;
constexpr int kProcesses = 4;
constexpr int kTitlesPerProcess = 5;
constexpr int kRounds = 10;

#ifndef CINARO_CLI_PATH
// An empty path makes the test skip at its first line.
#define CINARO_CLI_PATH ""
#endif

pid_t StartImport(const std::filesystem::path& folder, const std::string& file) {
    std::vector<std::string> args = {CINARO_CLI_PATH, "--dir", folder.string(), "import", file};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 of the child is opened on /dev/null, so the progress lines written to stderr
    // stay out of the test output.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // progress lines
    pid_t pid = -1;
    int rc = posix_spawn(&pid, CINARO_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int WaitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A normal exit gives its code. A death by signal gives 128 plus the signal number, so a
    // killed child never reads as success. A failed waitpid gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Outcome {
    std::multiset<std::pair<int, std::string>> people;  // Typ, Name
    std::vector<int> numbers;                           // Nummer of every person
    std::set<std::string> languages;
    int languageEntries = 0;
    std::set<std::string> films;  // titles
    std::vector<std::string> dangling;  // "film title -> number"
};

Outcome Look(const TempProgramFolder& folder) {
    Outcome out;
    CDarsteller person;
    std::set<int> known;
    while (person.Next()) {
        out.people.insert({person.Typ, person.GetName()});
        out.numbers.push_back(person.Nummer);
        known.insert(person.Nummer);
    }
    CFilm film;
    while (film.Next()) {
        out.films.insert(film.GetTitel());
        // A reference of 0 is skipped. Any other number with no person in the register counts as
        // dangling.
        for (int ref : film.Darsteller)
            if (ref != 0 && !known.count(ref))
                out.dangling.push_back(film.GetTitel() + " -> " + std::to_string(ref));
    }
    CSprachen languages;  // a fresh copy of the file, not this process's list
    languages.LoadFromBytes(TempProgramFolder::ReadFile(folder.Data("sprachen.txt")));
    // Every slot up to the capacity is visited, and occupied ones are counted. If a name is stored
    // twice, languageEntries becomes larger than the set's size.
    for (int slot = 0; slot < languages.GetCapacity(); ++slot) {
        if (languages.IsFree(slot)) continue;
        out.languages.insert(languages.GetEntryName(slot));
        ++out.languageEntries;
    }
    return out;
}

// Removes only the data files. cinaro.ini stays, so every round still queries the local sample
// server.
void ClearData(const TempProgramFolder& folder) {
    for (const char* name : {"film.dat", "darsteller.dat", "sprachen.txt", "medium.txt"})
        std::filesystem::remove(folder.Data(name));
}

TEST(ConcurrentImport, FourProcessesLeaveWhatOneAfterTheOtherWould) {
    if (std::string(CINARO_CLI_PATH).empty()) GTEST_SKIP() << "cinaro-cli is not built";
    TempProgramFolder folder;
    RecordingPort port;
    sample::Server server(sample::SourceDataFolder());
    ASSERT_TRUE(server.Loaded());
    ASSERT_GT(server.Start(), 0);
    TempProgramFolder::WriteFile(folder.Data("cinaro.ini"),
                                 "[GLOBAL]\r\nOnlineDB=" + server.BaseUrl() + "\r\n");
    // Process i starts at title 2i: every title is taken by two or three of them.
    std::vector<std::string> files;
    for (int p = 0; p < kProcesses; ++p) {
        std::string text = "Titel\n";
        for (int t = 0; t < kTitlesPerProcess; ++t)
            text += Utf8ToCp1252(kTitles[(2 * p + t) % kTitleCount]) + "\n";
        files.push_back((folder.Path() / ("import" + std::to_string(p) + ".txt")).string());
        TempProgramFolder::WriteFile(files.back(), text);
    }

    // The baseline: each import is waited for before the next starts. Its result is the expected
    // outcome for every concurrent round.
    for (const std::string& file : files) ASSERT_EQ(WaitFor(StartImport(folder.Path(), file)), 0);
    const Outcome expected = Look(folder);
    ASSERT_GT(expected.people.size(), 10u);
    ASSERT_EQ(expected.films.size(), static_cast<size_t>(kTitleCount));
    ASSERT_TRUE(expected.languages.count("Tschechisch") && expected.languages.count("Portugiesisch"));

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ClearData(folder);
        std::vector<pid_t> pids;
        // All four processes are started before any is waited for, so their imports overlap. Ten
        // rounds give races repeated chances to show.
        for (const std::string& file : files) pids.push_back(StartImport(folder.Path(), file));
        for (pid_t pid : pids) EXPECT_EQ(WaitFor(pid), 0);

        const Outcome got = Look(folder);
        EXPECT_EQ(got.films, expected.films);
        EXPECT_EQ(got.people, expected.people);
        EXPECT_EQ(std::set<int>(got.numbers.begin(), got.numbers.end()).size(), got.numbers.size())
            << "two people share a number";
        EXPECT_TRUE(got.dangling.empty()) << got.dangling.front();
        EXPECT_EQ(got.languages, expected.languages);
        EXPECT_EQ(got.languageEntries, expected.languageEntries) << "a language stored twice";
    }
    // The imports run in child processes, so this covers only boxes raised here, for example while
    // Look reads the registers.
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
}

}  // namespace
