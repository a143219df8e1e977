/*
 * Runs CImportRun end to end against a sample server that SetUp starts, with a TempProgramFolder
 * holding the catalogue. Run starts the import with a progress callback and a finished callback,
 * and then joins. Both callbacks write into the shared Observed record under its mutex. A progress
 * report equal to stopAt requests a stop from inside the callback. Each test then compares the
 * stored films, read back through StoredFilms, and the run's counters with what its titles should
 * produce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "catalogue/film.h"
#include "exchange/import_engine.h"
#include "platform/fault_injecting_file.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "tools/sample_server/sample_server.h"

namespace {

// The callbacks may run on another thread, so each write takes mutex; the test body reads these
// fields only after Join.
struct Observed {
    std::mutex mutex;
    std::vector<std::pair<int, int>> progress;
    int finishedCalls = 0;
    bool stopped = false;
};

// Walks all stored films with Next and maps each title to its OnlineId; a title stored twice would
// collapse into one entry.
std::map<std::string, int> StoredFilms() {  // title -> online id
    std::map<std::string, int> films;
    CFilm f;
    while (f.Next()) films[f.GetTitel()] = f.OnlineId;
    return films;
}

class ImportRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server.Start(), 0); }

    void Run(CImportRun& run, std::vector<std::string> titles, std::string endpoint = {}) {
        // ASSERT_TRUE inside a void helper returns only from Run, so a failed Start skips Join and
        // leaves the observations empty.
        ASSERT_TRUE(run.Start(
            std::move(titles),
            [this, &run](int done, int total) {
                std::lock_guard<std::mutex> lock(seen.mutex);
                seen.progress.emplace_back(done, total);
                if (done == stopAt) run.RequestStop();  // the user presses "Abbrechen"
            },
            [this](bool stopped) {
                std::lock_guard<std::mutex> lock(seen.mutex);
                ++seen.finishedCalls;
                seen.stopped = stopped;
            },
            endpoint.empty() ? server.BaseUrl() : endpoint));
        run.Join();
    }

    TempProgramFolder folder;
    sample::Server server{sample::SourceDataFolder()};
    Observed seen;
    int stopAt = -1;
};

TEST_F(ImportRunTest, ImportsExactMatchesOnlineAndOthersByTitle) {
    CFilm stored;
    stored.SetTitel("Fjord");
    stored.Bewertung = 5;
    ASSERT_TRUE(stored.Append());

    std::string path = (folder.Path() / "liste.txt").string();
    TempProgramFolder::WriteFile(path,
                                 "Nr,Titel,Jahr\r\n"
                                 "1,Nebelwald,2020\r\n"
                                 "2,NEBELWALD,2020\n"
                                 "3,Sternenstaub,2011\r\n"   // the search also finds the sequel
                                 "4,Nacht,1999\n"            // several results, none equal
                                 "5,Gibt es nicht,2000\n"    // no result at all
                                 "6,fjord,2012\n"            // already stored
                                 "7,,2001\n"
                                 "8,hund & katze,2004\n");
    ImportHeader header;
    ASSERT_TRUE(ReadImportHeader(path, header));
    int column = ChooseTitleColumn(header.fields);
    std::vector<std::string> titles;
    ASSERT_TRUE(ReadTitleList(path, column, header.separator, titles));
    // Case-insensitive deduplication drops NEBELWALD, leaving seven titles. Only 'fjord' matches
    // the stored 'Fjord', so one entry is blanked but kept in the list.
    EXPECT_EQ(BlankStoredTitles(titles), 1);
    ASSERT_EQ(titles.size(), 7u);

    CImportRun run;
    Run(run, titles);
    EXPECT_TRUE(run.IsFinished());
    EXPECT_FALSE(run.Running());
    EXPECT_FALSE(seen.stopped);
    EXPECT_EQ(seen.finishedCalls, 1);
    std::vector<std::pair<int, int>> expected;
    // Progress starts at 0 and advances once per entry, blanks included, so seven entries give
    // eight pairs from 0/7 to 7/7.
    for (int i = 0; i <= 7; ++i) expected.emplace_back(i, 7);
    EXPECT_EQ(seen.progress, expected);

    auto films = StoredFilms();
    // Online id 0 marks a film stored by title only. 'hund & katze' is stored with the database's
    // spelling, and Fjord appears only once.
    std::map<std::string, int> want = {{"Fjord", 0},         {"Nebelwald", 1008}, {"Sternenstaub", 1002},
                                       {"Nacht", 0},         {"Gibt es nicht", 0}, {"Hund & Katze", 1003}};
    EXPECT_EQ(films, want);
    // Five films are added, which is seven entries minus the two blanks; three of them matched
    // online.
    EXPECT_EQ(run.Added(), 5);
    EXPECT_EQ(run.FoundOnline(), 3);
    EXPECT_TRUE(std::filesystem::exists(folder.Pictures("dvd1008.jpg")));

    CFilm fjord;
    ASSERT_TRUE(fjord.LoadByNummer(stored.Nummer));
    // The existing film keeps its rating, so the import left it untouched.
    EXPECT_EQ(fjord.Bewertung, 5);
}

TEST_F(ImportRunTest, StopDuringTheThirdTitleKeepsThreeFilms) {
    std::vector<std::string> titles = {"Nebelwald", "Fjord",      "Eiszeit", "Wolfsland", "Salz und Pfeffer",
                                       "Kaltfront", "Ohne Worte", "Wueste",   "Zehn",      "Elf"};
    stopAt = 2;
    CImportRun run;
    Run(run, titles);
    EXPECT_TRUE(seen.stopped);
    EXPECT_EQ(seen.finishedCalls, 1);
    // The last report is 2 of 10, yet three films are stored: the title being worked on when the
    // stop was requested still completes.
    EXPECT_EQ(seen.progress.back(), std::make_pair(2, 10));
    auto films = StoredFilms();
    EXPECT_EQ(films, (std::map<std::string, int>{{"Nebelwald", 1008}, {"Fjord", 1038}, {"Eiszeit", 1024}}));
}

TEST_F(ImportRunTest, AnUnreachableDatabaseStillGivesTitleOnlyFilms) {
    server.Stop();
    CImportRun run;
    run.TimeoutSeconds = 2;
    Run(run, {"Nebelwald", "", "Fjord"}, server.BaseUrl());
    EXPECT_FALSE(seen.stopped);
    // The empty title is skipped. The other two are stored with id 0 and counted both as failed
    // lookups and as title-only films.
    EXPECT_EQ(StoredFilms(), (std::map<std::string, int>{{"Nebelwald", 0}, {"Fjord", 0}}));
    EXPECT_EQ(run.LookupFailed(), 2);
    EXPECT_EQ(run.TitleOnly(), 2);
    EXPECT_FALSE(run.StorageFailed());
}

TEST_F(ImportRunTest, TheFirstStorageErrorEndsTheRunWithOneMessage) {
    server.Stop();
    RecordingPort port;
    {
        CFilm first;
        first.SetTitel("Vorher");
        ASSERT_TRUE(first.Append());  // the film file exists, so the failure is the append
    }
    FaultInjectingFileSystem fs;
    SetFileSystem(&fs);
    // The disk-full fault is switched on only after the first film exists, so the failure can only
    // come from the import's own appends.
    fs.SetDiskFull(true);
    CImportRun run;
    run.TimeoutSeconds = 2;
    std::vector<std::string> titles;
    for (int i = 0; i < 20; ++i) titles.push_back("Film " + std::to_string(i));
    Run(run, titles, server.BaseUrl());
    SetFileSystem(nullptr);
    EXPECT_TRUE(run.StorageFailed());
    EXPECT_TRUE(seen.stopped);
    EXPECT_EQ(run.Added(), 0);
    EXPECT_EQ(seen.progress.back(), std::make_pair(0, 20));  // ended at the first title
    // Twenty titles produce only one box because the run ends at the first storage failure; the
    // box text mentions the full disk.
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.boxes[0].text.find("Festplatte voll"), std::string::npos) << port.boxes[0].text;
    // Only the film stored before the fault remains.
    EXPECT_EQ(StoredFilms().size(), 1u);
}

}  // namespace
