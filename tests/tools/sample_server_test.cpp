/*
 * Tests sample::Server, a local HTTP server that serves a film catalogue from the sample data
 * folder. It checks the catalogue's completeness, reading each film back through COnlineClient,
 * searching by title substring and by EAN, serving cover files and the shop redirect, and refusing
 * to start on a port that is already taken, both in-process and as a separate binary. The fixture
 * starts the server in SetUp and builds the client from its BaseUrl. Downloaded covers land in the
 * temporary program folder.
 */
#include "tools/sample_server/sample_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <sys/wait.h>

#include "online/online_client.h"
#include "tests/support/temp_program_folder.h"

namespace {

// Members are built in declaration order: the folder, then the server, then the client. They are
// destroyed in reverse, so the client goes first.
class SampleServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Start returns the bound port, or -1 when the port is taken; a failure here skips the
        // test body.
        ASSERT_GT(server.Start(), 0);
        client = std::make_unique<COnlineClient>(server.BaseUrl());
    }
    TempProgramFolder folder;
    sample::Server server{sample::SourceDataFolder()};
    std::unique_ptr<COnlineClient> client;
};

TEST_F(SampleServerTest, CatalogueIsCompleteAndEveryFilmReadsBackThroughTheClient) {
    const auto& films = server.Films();
    ASSERT_GE(films.size(), 50u);
    std::set<int> uids;
    int bluRay = 0, withoutCover = 0;
    for (const sample::Film& f : films) {
        // insert().second is false for a uid already seen, which reports the duplicate.
        EXPECT_TRUE(uids.insert(f.uid).second) << "duplicate uid " << f.uid;
        bluRay += f.mediatype == 4;
        withoutCover += !f.cover;
        EXPECT_EQ(f.ean.size(), 13u) << f.uid;
        EXPECT_FALSE(f.directors.empty() || f.actors.empty() || f.genres.empty() || f.audio.empty() ||
                     f.description.empty())
            << f.uid;
        // A film with a cover needs two files in covers/. Uid 1002, for example, needs dvd1002.jpg
        // and xxl1002.jpg.
        if (f.cover) {
            for (const char* kind : {"dvd", "xxl"})
                EXPECT_TRUE(std::filesystem::exists(sample::SourceDataFolder() / "covers" /
                                                    (kind + std::to_string(f.uid) + ".jpg")))
                    << kind << f.uid;
        }

        COnlineFilm r;
        ASSERT_TRUE(client->Get(f.uid, r, false)) << f.uid;
        EXPECT_EQ(r.Titel, f.title);
        EXPECT_EQ(r.EAN, f.ean);
        EXPECT_EQ(r.Regie, f.directors);
        EXPECT_EQ(r.Darsteller, f.actors);
        EXPECT_EQ(r.Genres, f.genres);
        // Only the number of audio formats is compared, not their text.
        EXPECT_EQ(r.Tonformate.size(), f.audio.size());
        EXPECT_EQ(r.MediaType, f.mediatype);
        // Coverlink is empty exactly for the films without a cover.
        EXPECT_EQ(r.Coverlink.empty(), !f.cover);
        std::string description = f.description;
        // The client hands the description back with line breaks as spaces, so "a\nb" is expected
        // as "a b".
        std::replace(description.begin(), description.end(), '\n', ' ');
        EXPECT_EQ(r.Beschreibung, description);
    }
    // The data must hold at least three films of media type 4 and three without a cover.
    EXPECT_GE(bluRay, 3);
    EXPECT_GE(withoutCover, 3);
}

TEST_F(SampleServerTest, SearchesByTitleSubstringAndByEan) {
    // The lowercase query finds "Sternenstaub", so the title match ignores case. Two films match,
    // and the exact title comes first.
    ASSERT_TRUE(client->Search("sternenstaub"));
    ASSERT_EQ(client->Suche.Count(), 2);
    EXPECT_EQ(client->Suche.Filme[0].Titel, "Sternenstaub");
    EXPECT_EQ(client->Suche.Filme[0].MediaType, 4);

    // A 13-digit query matches the EAN and finds exactly uid 1003.
    ASSERT_TRUE(client->Search("4006680010031"));
    ASSERT_EQ(client->Suche.Count(), 1);
    EXPECT_EQ(client->Suche.Filme[0].Titel, "Hund & Katze");
    EXPECT_EQ(client->Suche.Filme[0].Uid, 1003);

    // A search without hits still succeeds with zero results, while Get of an unknown uid fails.
    ASSERT_TRUE(client->Search("gibt es nicht"));
    EXPECT_EQ(client->Suche.Count(), 0);
    COnlineFilm r;
    EXPECT_FALSE(client->Get(99999, r, true));
}

TEST_F(SampleServerTest, ServesCoversAndTheShopRedirect) {
    COnlineFilm r;
    ASSERT_TRUE(client->Get(1002, r, true));
    EXPECT_TRUE(client->DownloadLargeCover(r));
    std::string small = TempProgramFolder::ReadFile(folder.Pictures("dvd1002.jpg"));
    std::string large = TempProgramFolder::ReadFile(folder.LargeCovers("xxl1002.jpg"));
    // After both calls the small cover is in Pictures and the large one in LargeCovers, and the
    // large file is bigger.
    ASSERT_GT(small.size(), 100u);
    EXPECT_GT(large.size(), small.size());
    EXPECT_EQ(small.substr(0, 3), "\xFF\xD8\xFF");

    httplib::Client http("127.0.0.1", server.Port());
    http.set_url_encode(false);  // the paths below are encoded already
    // With an empty ean the title is the shop query. The next request shows that a given ean wins
    // over the title "x".
    auto shop = http.Get("/dvdshopping.php?title=Hund+%26+Katze&ean=");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->status, 302);
    // (this client hands the Location header out decoded)
    EXPECT_EQ(shop->get_header_value("Location"), "/shop?q=Hund & Katze");
    shop = http.Get("/dvdshopping.php?title=x&ean=4006680010031");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->get_header_value("Location"), "/shop?q=4006680010031");
    std::string body;  // followed by the program's own transfer
    // HttpGetText follows the 302 to the shop page, which lists the film with its ampersand
    // escaped.
    ASSERT_TRUE(HttpGetText(server.BaseUrl() + "/dvdshopping.php?title=Hund+%26+Katze&ean=", body));
    EXPECT_NE(body.find("<li>Hund &amp; Katze (2004), EAN 4006680010031</li>"), std::string::npos);
    auto page = http.Get("/shop?q=4006680010031");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("Hund &amp; Katze"), std::string::npos);
    auto missing = http.Get("/covers/dvd1009.jpg");  // a film without cover
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

}  // namespace

namespace {

// The first server keeps running for the whole test, so its port stays taken for both attempts
// that follow.
TEST(SampleServerPort, ASecondServerOnATakenPortRefusesToStart) {
    sample::Server first(sample::SourceDataFolder());
    int port = first.Start();
    ASSERT_GT(port, 0);
    sample::Server second(sample::SourceDataFolder());
    EXPECT_EQ(second.Start("127.0.0.1", port), -1);
#ifdef CINARO_SAMPLE_SERVER_BINARY
    // The stand-alone binary is started on the same port. "2>&1" merges its error output into the
    // pipe so the message can be read.
    std::string command = std::string(CINARO_SAMPLE_SERVER_BINARY) + " --port " + std::to_string(port) +
                          " --data " CINARO_SAMPLE_DATA " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose returns a wait status. WIFEXITED and WEXITSTATUS check for a normal exit with code 1.
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("Port " + std::to_string(port) + " auf 127.0.0.1 ist nicht verf\xC3\xBCgbar"),
              std::string::npos)
        << output;
#endif
}

}  // namespace
