// An import makes its films durable before it reports them, with a bounded
// number of syncs rather than one per film; a sync that fails ends the run as
// a failure.
#include <gtest/gtest.h>

#include <atomic>

#include "catalogue/film.h"
#include "exchange/import_engine.h"
#include "platform/fault_injecting_file.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "tools/sample_server/sample_server.h"

namespace {

class ImportSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        SetFileSystem(&fs);
    }
    void TearDown() override { SetFileSystem(nullptr); }

    // Runs the import; gives the syncs counted when the run said it had finished.
    int Run(CImportRun& run, std::vector<std::string> titles) {
        std::atomic<int> syncsAtFinish{-1};
        EXPECT_TRUE(run.Start(std::move(titles), nullptr,
                              [&](bool stopped) {
                                  syncsAtFinish = fs.Syncs();
                                  finishedStopped = stopped;
                              },
                              server.BaseUrl()));
        run.Join();
        return syncsAtFinish;
    }

    TempProgramFolder folder;
    RecordingPort port;
    sample::Server server{sample::SourceDataFolder()};
    FaultInjectingFileSystem fs;
    bool finishedStopped = false;
};

TEST_F(ImportSyncTest, FilmsAreDurableBeforeTheRunReportsThemWithoutASyncPerFilm) {
    std::vector<std::string> titles = {"Nebelwald", "Fjord"};
    for (int i = 0; i < 250; ++i) titles.push_back("Unbekannter Film " + std::to_string(i));
    CImportRun run;
    const int atFinish = Run(run, titles);
    EXPECT_FALSE(finishedStopped);
    EXPECT_EQ(run.Added(), 252);
    EXPECT_EQ(run.FoundOnline(), 2);
    // Every sync came before the report; there were some, far fewer than films.
    EXPECT_GE(atFinish, 1);
    EXPECT_EQ(fs.Syncs(), atFinish);
    EXPECT_LE(atFinish, 252 / 10);
    int stored = 0;
    CFilm film;
    while (film.Next()) ++stored;
    EXPECT_EQ(stored, 252);
}

TEST_F(ImportSyncTest, AFailingSyncEndsTheRunAsAFailure) {
    fs.FailSyncs(kCauseHardIO);
    CImportRun run;
    Run(run, {"Nebelwald", "Unbekannt"});
    EXPECT_TRUE(finishedStopped);
    EXPECT_TRUE(run.StorageFailed());
    ASSERT_FALSE(port.boxes.empty());
    EXPECT_TRUE(port.boxes[0].system);
    EXPECT_NE(port.boxes[0].text.find("Hardwarefehler"), std::string::npos);
}

}  // namespace
