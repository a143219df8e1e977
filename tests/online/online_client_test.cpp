#include "online/online_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "online/response_parser.h"
#include "tests/online/loopback.h"
#include "tests/support/temp_program_folder.h"

namespace {

const char* kXml = "text/xml";

std::string GetBody(const std::string& cover) {
    return "<DVDDB>\n<DVD>\n<UID>42</UID>\n<Filmtitel>Hund &amp; Katze</Filmtitel>\n"
           "<Coverlink>" + cover + "</Coverlink>\n<EANCodeRetail>4006680010031</EANCodeRetail>\n"
           "</DVD>\n</DVDDB>\n";
}

std::string SearchBody(int n) {
    std::string b = "<DVDDB>\n";
    for (int i = 1; i <= n; ++i)
        b += "<DVD>\n<UID>" + std::to_string(i) + "</UID>\n<Filmtitel>T" + std::to_string(i) +
             "</Filmtitel>\n</DVD>\n";
    return b + "</DVDDB>\n";
}

class OnlineClientTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    LoopbackHttp server;
};

TEST_F(OnlineClientTest, SearchSendsTheEncodedTextAndReadsTheResults) {
    server.http.Get("/partner/kranholt/xml.php", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(SearchBody(req.get_param_value("q") == "viele" ? 120 : 3), kXml);
    });
    server.Start();
    COnlineClient client(server.Base() + "/");
    ASSERT_TRUE(client.Search("Hund & Katze"));
    EXPECT_EQ(client.Suche.Count(), 3);
    ASSERT_TRUE(client.Search("viele"));
    EXPECT_EQ(client.Suche.Count(), 100);

    auto targets = server.Targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], "/partner/kranholt/xml.php?a=src&q=Hund+%26+Katze");
    EXPECT_EQ(server.Agents()[0], "Cinaro");
}

TEST_F(OnlineClientTest, GetStoresTheCoverOnlyWhenAskedAndEmptiesALinkThatFails) {
    std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(70000, '\x11');
    std::string coverPath;
    server.http.Get("/partner/kranholt/xml.php", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content(GetBody(req.get_param_value("uid") == "42" ? coverPath : "/missing.jpg"), kXml);
    });
    server.http.Get("/c/ok.jpg", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(jpeg, "image/jpeg");
    });
    server.Start();
    coverPath = server.Base() + "/c/ok.jpg";
    COnlineClient client(server.Base());

    COnlineFilm f;
    ASSERT_TRUE(client.Get(42, f, false));
    EXPECT_EQ(f.Titel, "Hund & Katze");
    EXPECT_EQ(f.Coverlink, coverPath);
    EXPECT_FALSE(std::filesystem::exists(folder.Pictures("dvd42.jpg")));

    ASSERT_TRUE(client.Get(42, f, true));
    EXPECT_EQ(f.Coverlink, coverPath);
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures("dvd42.jpg")), jpeg);

    // The cover of uid 7 answers 404: the get succeeds, the link is emptied,
    // and no file (not even a partial one) is left behind.
    ASSERT_TRUE(client.Get(7, f, true));
    EXPECT_EQ(f.Uid, 42);  // the record's own UID tag wins
    EXPECT_TRUE(f.Coverlink.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "bilder"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(OnlineClientTest, GetWithoutTitleOrWithErrorStatusFails) {
    server.http.Get("/partner/kranholt/xml.php", [](const httplib::Request& req, httplib::Response& res) {
        if (!req.has_param("uid")) {
            res.status = 500;
            res.set_content(SearchBody(3), kXml);
            return;
        }
        int uid = std::stoi(req.get_param_value("uid"));
        if (uid == 1) res.set_content("<DVDDB>\n<UID>1</UID>\n</DVDDB>\n", kXml);
        if (uid == 2) res.set_content("no envelope at all", kXml);
        if (uid == 404) res.status = 404;
        if (uid == 500) {
            res.status = 500;
            res.set_content(GetBody(""), kXml);  // a title in an error page does not count
        }
    });
    server.Start();
    COnlineClient client(server.Base());
    for (int uid : {1, 2, 404, 500}) {
        COnlineFilm f;
        f.Titel = "old";
        EXPECT_FALSE(client.Get(uid, f, true)) << uid;
        EXPECT_TRUE(f.Titel.empty()) << uid;
    }
    EXPECT_FALSE(client.Search("x"));  // results in an error page do not count either
    EXPECT_EQ(client.Suche.Count(), 0);
}

TEST_F(OnlineClientTest, LargeCoverGoesToTheLargeCoverFolder) {
    server.http.Get("/xxl.jpg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("big picture", "image/jpeg");
    });
    server.Start();
    COnlineClient client(server.Base());
    COnlineFilm f;
    f.Uid = 9;
    EXPECT_TRUE(client.DownloadLargeCover(f));  // no link: nothing to do
    f.CoverlinkBig = server.Base() + "/xxl.jpg";
    EXPECT_TRUE(client.DownloadLargeCover(f));
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.LargeCovers("xxl9.jpg")), "big picture");
    f.CoverlinkBig = "file:///etc/passwd";  // only web addresses are fetched
    EXPECT_TRUE(client.DownloadLargeCover(f));
    EXPECT_TRUE(f.CoverlinkBig.empty());
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.LargeCovers("xxl9.jpg")), "big picture");
}

TEST(OnlineClientFailures, RefusedResetAndStalledServersFailWithoutHanging) {
    TempProgramFolder folder;
    RawServer reset(RawServer::kReset);
    RawServer silent(RawServer::kSilent);
    RawServer stalled(RawServer::kStallInBody);
    std::string bases[] = {"http://127.0.0.1:" + std::to_string(RawServer::ClosedPort()), reset.Base(),
                           silent.Base(), stalled.Base()};
    for (const std::string& base : bases) {
        COnlineClient client(base);
        client.Options.timeoutSeconds = 1;
        EXPECT_FALSE(client.Search("abc")) << base;
        EXPECT_EQ(client.Suche.Count(), 0);
        COnlineFilm f;
        EXPECT_FALSE(client.Get(5, f, true)) << base;
    }
}

}  // namespace
