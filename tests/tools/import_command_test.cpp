/*
 * Checks the command-line film import from start to finish: its exit status, the report it writes
 * to standard error and the films it leaves in the store. Each test makes a temporary program
 * folder, writes a cinaro.ini whose OnlineDB entry points at a local endpoint (the sample server,
 * a slow stub server or a port without a listener), writes an import file a.txt, runs
 * RunImportCommand and reads the stored films back. The statuses seen are 0 for a finished import,
 * 2 for bad arguments, 1 for a missing file or a full disk and 130 for an interrupted run.
 */
#include "cli/import_command.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "catalogue/film.h"
#include "platform/fault_injecting_file.h"
#include "tests/support/temp_program_folder.h"
#include "tools/sample_server/sample_server.h"

namespace {

// Walks every stored film from a fresh CFilm and maps title to OnlineId; a title stored twice
// collapses into one entry, so size() counts distinct titles.
std::map<std::string, int> StoredFilms() {
    std::map<std::string, int> films;
    CFilm f;
    while (f.Next()) films[f.GetTitel()] = f.OnlineId;
    return films;
}

std::string Endpoint(int port) {
    return "[GLOBAL]\r\nOnlineDB=http://127.0.0.1:" + std::to_string(port) + "\r\n";
}

TEST(ImportCommand, ImportsWithTheChosenColumnAndReportsProgress) {
    TempProgramFolder folder;
    sample::Server server(sample::SourceDataFolder());
    ASSERT_GT(server.Start(), 0);
    TempProgramFolder::WriteFile(folder.Data("cinaro.ini"), Endpoint(server.Port()));
    // Header "Name,Titel" and two rows: column 0 yields Nebelwald and x, and column 1 yields Fjord
    // and Kaltfront.
    TempProgramFolder::WriteFile(folder.Path() / "a.txt", "Name,Titel\nNebelwald,Fjord\nx,Kaltfront\n");

    testing::internal::CaptureStderr();
    EXPECT_EQ(RunImportCommand({"a.txt", "--column", "0"}), 0);
    std::string err = testing::internal::GetCapturedStderr();
    // Standard error is no terminal here: the report without progress lines.
    EXPECT_EQ(err,
              "Import beendet: 2 neue Filme, davon 1 mit Daten aus der Onlinedatenbank.\n"
              "  mit Daten aus der Onlinedatenbank: 1\n"
              "  nur mit dem Titel:                 1\n"
              "  \xC3\xBC" "bersprungen, schon gespeichert:   0\n"
              "  \xC3\xBC" "bersprungen, Zeilen ohne Titel:   0\n");
    // Nebelwald got its online id from the sample data; x found nothing, so its OnlineId stays 0.
    // This matches the 1/1 split in the report.
    EXPECT_EQ(StoredFilms(), (std::map<std::string, int>{{"Nebelwald", 1008}, {"x", 0}}));

    // Without --column the title column is chosen as the dialog does.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunImportCommand({"a.txt"}), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(StoredFilms().count("Kaltfront"), 1u);
    // The first run's Nebelwald and x plus this run's Fjord and Kaltfront give 4.
    EXPECT_EQ(StoredFilms().size(), 4u);
}

TEST(ImportCommand, RefusesBadArguments) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Path() / "a.txt", "Nr,Titel\n1,A\n");
    testing::internal::CaptureStderr();
    // With no arguments the status is 2; a missing file gives 1; every other bad argument gives 2.
    // "Nr,Titel" has columns 0 and 1, so column 2 and -1 are out of range.
    EXPECT_EQ(RunImportCommand({}), 2);
    EXPECT_EQ(RunImportCommand({"fehlt.txt"}), 1);
    EXPECT_EQ(RunImportCommand({"a.txt", "--column", "2"}), 2);
    EXPECT_EQ(RunImportCommand({"a.txt", "--column", "-1"}), 2);
    EXPECT_EQ(RunImportCommand({"a.txt", "--column"}), 2);
    EXPECT_EQ(RunImportCommand({"a.txt", "--bogus"}), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Die Spalte 2 gibt es in der Importdatei nicht (Spalten 0 bis 1)."), std::string::npos);
    EXPECT_NE(err.find("Fehler: Unerwartetes Argument \"--bogus\"."), std::string::npos) << err;
    // None of the refused runs may store anything.
    EXPECT_TRUE(StoredFilms().empty());
}

TEST(ImportCommand, InterruptStopsAfterTheCurrentTitle) {
    TempProgramFolder folder;
    // A slow database: every search takes a while, so the interrupt lands mid-run.
    httplib::Server slow;
    std::atomic<int> searches{0};
    // Each search is counted and answered after 300 ms with an empty result, so a title's search
    // is still running when the signal arrives.
    slow.Get("/partner/kranholt/xml.php", [&](const httplib::Request&, httplib::Response& res) {
        ++searches;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("<DVDDB>\n</DVDDB>\n", "text/xml");
    });
    int port = slow.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { slow.listen_after_bind(); });
    while (!slow.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    TempProgramFolder::WriteFile(folder.Data("cinaro.ini"), Endpoint(port));
    std::string file = "Titel\n";
    for (int i = 1; i <= 10; ++i) file += "Film " + std::to_string(i) + "\n";
    TempProgramFolder::WriteFile(folder.Path() / "a.txt", file);

    // Sends SIGINT to this very process once the second search has begun. The test process only
    // survives if the import handles SIGINT itself.
    std::thread user([&] {
        while (searches < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kill(getpid(), SIGINT);
    });
    testing::internal::CaptureStderr();
    int status = RunImportCommand({"a.txt"});
    std::string err = testing::internal::GetCapturedStderr();
    // The signalling thread is joined first, then the server is stopped so its listening thread
    // can return and be joined.
    user.join();
    slow.stop();
    serving.join();

    EXPECT_EQ(status, 130);  // a stopped import is no success
    EXPECT_NE(err.find("Import abgebrochen"), std::string::npos) << err;
    // The title being searched when the interrupt came is finished and kept.
    auto films = StoredFilms();
    EXPECT_GE(films.size(), 2u);
    EXPECT_LT(films.size(), 10u);
    // Every title whose search started is stored, and no new search starts after the interrupt. At
    // least Film 1 and Film 2 therefore remain, and never all ten.
    EXPECT_EQ(static_cast<int>(films.size()), searches.load());
    EXPECT_EQ(films.count("Film 1") + films.count("Film 2"), 2u);
}

TEST(ImportCommand, AFullDiskEndsTheImportWithOneMessageAndStatus1) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Data("cinaro.ini"), Endpoint(1));  // nothing listens on port 1
    std::string file = "Titel\n";
    for (int i = 1; i <= 30; ++i) file += "Film " + std::to_string(i) + "\n";
    TempProgramFolder::WriteFile(folder.Path() / "a.txt", file);
    {
        // A film stored before the disk fills, to show that existing data survives.
        CFilm first;
        first.SetTitel("Vorher");
        ASSERT_TRUE(first.Append());
    }
    FaultInjectingFileSystem fs;
    // Swaps in a fault-injecting file system for all file access and marks it full.
    SetFileSystem(&fs);
    fs.SetDiskFull(true);
    testing::internal::CaptureStderr();
    int status = RunImportCommand({"a.txt"});
    std::string err = testing::internal::GetCapturedStderr();
    // Put back before any assertion, so a failing ASSERT cannot leave the fault in place for
    // StoredFilms or later tests.
    SetFileSystem(nullptr);
    EXPECT_EQ(status, 1);
    size_t first = err.find("Festplatte voll");
    ASSERT_NE(first, std::string::npos) << err;
    // Searching again after the first hit must find nothing: the full disk is reported exactly
    // once.
    EXPECT_EQ(err.find("Festplatte voll", first + 1), std::string::npos) << err;
    EXPECT_NE(err.find("Import abgebrochen: 0 neue Filme."), std::string::npos) << err;
    // Only "Vorher" is left.
    EXPECT_EQ(StoredFilms().size(), 1u);
}

}  // namespace
