/*
 * Exercises COnlineClient against local servers: LoopbackHttp serves the database's XML address
 * and cover files through cpp-httplib handlers, and RawServer stands in for connections that are
 * refused, reset, silent or stalled. Each test registers its handlers, calls Start, then builds
 * the client from the server's Base and calls Search, Get or DownloadLargeCover. It then checks
 * the parsed record or Suche list, the files left in the TempProgramFolder, and the targets and
 * agents the server recorded.
 */
#include "online/online_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>

#include "online/response_parser.h"
#include "tests/online/loopback.h"
#include "tests/support/temp_program_folder.h"

namespace {

const char* kXml = "text/xml";

// A Get reply for one film whose UID tag is always 42, whatever uid was asked for, with a title
// carrying &amp; and the given cover link; later cases rely on the fixed UID to show the client
// keeps the uid it requested.
std::string GetBody(const std::string& cover) {
    return "<DVDDB>\n<DVD>\n<UID>42</UID>\n<Filmtitel>Hund &amp; Katze</Filmtitel>\n"
           "<Coverlink>" + cover + "</Coverlink>\n<EANCodeRetail>4006680010031</EANCodeRetail>\n"
           "</DVD>\n</DVDDB>\n";
}

// A real picture as the sample database serves it.
std::string SampleJpeg() { return TempProgramFolder::ReadFile(CINARO_SAMPLE_DATA_DIR "/covers/dvd1001.jpg"); }

// Search reply with n films numbered 1 to n; 120 of them exceed the 100 results the client keeps.
std::string SearchBody(int n) {
    std::string b = "<DVDDB>\n";
    for (int i = 1; i <= n; ++i)
        b += "<DVD>\n<UID>" + std::to_string(i) + "</UID>\n<Filmtitel>T" + std::to_string(i) +
             "</Filmtitel>\n</DVD>\n";
    return b + "</DVDDB>\n";
}

// folder is declared before server, so the server and its listening thread are stopped before the
// temporary folder is destroyed.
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
    // The base ends in a slash, yet the recorded target starts with a single /partner, so the
    // client joins base and path without doubling the slash; the other tests pass a base without
    // one.
    COnlineClient client(server.Base() + "/");
    ASSERT_TRUE(client.Search("Hund & Katze"));
    EXPECT_EQ(client.Suche.Count(), 3);
    ASSERT_TRUE(client.Search("viele"));
    EXPECT_EQ(client.Suche.Count(), 100);

    auto targets = server.Targets();
    ASSERT_EQ(targets.size(), 2u);
    // The blank becomes + and & becomes %26, so the ampersand in the title cannot split the query.
    EXPECT_EQ(targets[0], "/partner/kranholt/xml.php?a=src&q=Hund+%26+Katze");
    EXPECT_EQ(server.Agents()[0], "Cinaro");
}

TEST_F(OnlineClientTest, GetStoresTheCoverOnlyWhenAskedAndEmptiesALinkThatFails) {
    const std::string jpeg = SampleJpeg();
    ASSERT_GT(jpeg.size(), 1000u);
    std::string coverPath;
    // Uid 7 gets a relative link with no handler, uid 8 the HTML error page, any other uid the
    // good picture; coverPath is captured by reference because it is only set after Start has
    // bound the port.
    server.http.Get("/partner/kranholt/xml.php", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string uid = req.get_param_value("uid");
        res.set_content(GetBody(uid == "7"   ? "/missing.jpg"
                                : uid == "8" ? server.Base() + "/c/fehler.jpg"
                                             : coverPath),
                        kXml);
    });
    // A server's error page sent with status 200 under a picture's address.
    server.http.Get("/c/fehler.jpg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>Interner Fehler</body></html>", "text/html");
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
    EXPECT_EQ(f.Uid, 7);  // the film asked for, whatever the reply's UID tag says
    EXPECT_TRUE(f.Coverlink.empty());
    // The one entry counted is the dvd42.jpg stored by the earlier get.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "bilder"),
                            std::filesystem::directory_iterator()),
              1);

    // The error page is no picture: not stored, and the cover already there stays.
    ASSERT_TRUE(client.Get(8, f, true));
    // The HTML body arrives with status 200 but fails the picture check, so the link is emptied
    // just as for a 404.
    EXPECT_TRUE(f.Coverlink.empty());
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures("dvd42.jpg")), jpeg);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "bilder"),
                            std::filesystem::directory_iterator()),
              1);

    // A reply naming another film (UID 42) must not overwrite that film's cover.
    TempProgramFolder::WriteFile(folder.Pictures("dvd42.jpg"), "mine");
    ASSERT_TRUE(client.Get(9, f, true));
    EXPECT_EQ(f.Uid, 9);
    // The reply names UID 42, yet the file is named after the requested uid 9 and holds the
    // picture.
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures("dvd9.jpg")), jpeg);
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures("dvd42.jpg")), "mine");
}

TEST_F(OnlineClientTest, GetWithoutTitleOrWithErrorStatusFails) {
    // Requests without uid are searches and get a valid film list under status 500, which must
    // still fail. Each listed uid breaks one thing a Get needs: 1 has the envelope but no title, 2
    // has no envelope, 404 has no body, 500 has a full body under an error status.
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
        // Preset so the check below shows a failed get clears the title instead of leaving the old
        // one.
        f.Titel = "old";
        EXPECT_FALSE(client.Get(uid, f, true)) << uid;
        EXPECT_TRUE(f.Titel.empty()) << uid;
    }
    EXPECT_FALSE(client.Search("x"));  // results in an error page do not count either
    EXPECT_EQ(client.Suche.Count(), 0);
}

TEST_F(OnlineClientTest, AReplyThatIsNotTheDatabasesFailsTheSearch) {
    // portal is an HTML login page, leer an empty body and nichts an envelope with no films after
    // an XML declaration; only the last counts as a database answer.
    server.http.Get("/partner/kranholt/xml.php", [](const httplib::Request& req, httplib::Response& res) {
        const std::string q = req.get_param_value("q");
        if (q == "portal") res.set_content("<html><body>Bitte anmelden</body></html>", "text/html");
        if (q == "leer") res.set_content("", kXml);
        if (q == "nichts") res.set_content("<?xml version=\"1.0\"?>\n<DVDDB>\n</DVDDB>\n", kXml);
    });
    server.Start();
    COnlineClient client(server.Base());
    EXPECT_FALSE(client.Search("portal"));
    EXPECT_FALSE(client.Search("leer"));
    EXPECT_TRUE(client.Search("nichts"));  // the database's own "no hits"
    EXPECT_EQ(client.Suche.Count(), 0);
}

TEST_F(OnlineClientTest, LargeCoverGoesToTheLargeCoverFolder) {
    const std::string jpeg = SampleJpeg();
    // Large covers are stored as xxl<uid>.jpg in the large-cover folder; the kaputt address sends
    // only the first half of the sample, which the structure check rejects, so the earlier file
    // stays.
    server.http.Get("/xxl.jpg", [&jpeg](const httplib::Request&, httplib::Response& res) {
        res.set_content(jpeg, "image/jpeg");
    });
    server.http.Get("/kaputt.jpg", [&jpeg](const httplib::Request&, httplib::Response& res) {
        res.set_content(jpeg.substr(0, jpeg.size() / 2), "image/jpeg");  // cut off
    });
    server.Start();
    COnlineClient client(server.Base());
    COnlineFilm f;
    f.Uid = 9;
    EXPECT_TRUE(client.DownloadLargeCover(f));  // no link: nothing to do
    f.CoverlinkBig = server.Base() + "/xxl.jpg";
    EXPECT_TRUE(client.DownloadLargeCover(f));
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.LargeCovers("xxl9.jpg")), jpeg);
    f.CoverlinkBig = "file:///etc/passwd";  // only web addresses are fetched
    EXPECT_TRUE(client.DownloadLargeCover(f));
    EXPECT_TRUE(f.CoverlinkBig.empty());
    f.CoverlinkBig = server.Base() + "/kaputt.jpg";  // only a whole picture is kept
    EXPECT_TRUE(client.DownloadLargeCover(f));
    EXPECT_TRUE(f.CoverlinkBig.empty());
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.LargeCovers("xxl9.jpg")), jpeg);
}

// Four ways to fail: a port where nothing listens refuses the connection, reset closes at once,
// silent never answers, and stalled sends headers and part of a body then stops; the last two rely
// on the one-second timeout set below.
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

// A hostile server: an endless search reply, an endless cover, and replies
// that trickle 2 bytes a second. Each request ends within its limits, fails
// as a failed request and leaves no file behind.
TEST(OnlineClientLimits, EndlessAndTricklingRepliesEndWithinTheLimits) {
    TempProgramFolder folder;
    LoopbackHttp server;
    // stopping is declared before server, so it is still alive while the server stops on
    // destruction; the content providers read it by reference and end their streams once it is
    // set.
    std::atomic<bool> stopping{false};
    // Returns a handler streaming 64 KiB blocks of 'x' in chunks with no announced length, until
    // stopping is set or a write fails.
    auto endless = [&](const char* type) {
        return [&, type](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(type, [&](size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'x');
                return !stopping && sink.write(block.data(), block.size());
            });
        };
    };
    // Returns a handler that sends first at once, then one byte every 500 ms, so the gap between
    // bytes stays far below the read timeout set later.
    auto trickle = [&](const std::string& first) {
        return [&, first](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/xml", [&, first](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) return sink.write(first.data(), first.size());
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return !stopping && sink.write("x", 1);
            });
        };
    };
    const std::string xml = "/partner/kranholt/xml.php";
    server.http.Get("/endless/partner/kranholt/xml.php", endless("text/xml"));
    server.http.Get("/slow/partner/kranholt/xml.php", trickle("<DVDDB>\n<DVD>\n<UID>5</UID>\n"));
    server.http.Get(xml, [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content(GetBody(server.Base() + "/cover/" + req.get_param_value("uid")), kXml);
    });
    server.http.Get("/cover/1", endless("image/jpeg"));
    // Starts with the same start mark and APP0 marker as kSoi and kApp0 in the structure check's
    // test, then trickles.
    server.http.Get("/cover/2", trickle(std::string("\xFF\xD8\xFF\xE0", 4)));
    // A cover that announces its oversize length is refused before any byte.
    server.http.Get("/cover/3", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(300 * 1024, '\x11'), "image/jpeg");
    });
    server.Start();

    // The trickle never stalls: only the total limit can end it. Endless
    // replies get a total limit longer than the test waits: only the cap can.
    auto limited = [](COnlineClient& c, bool slow) {
        // Twenty seconds between bytes is well above the 500 ms trickle gap, so the idle timeout
        // never ends these requests; the slow server gets a 2-second total.
        c.Options.timeoutSeconds = 20;
        c.Options.totalSeconds = slow ? 2 : 30;
        c.Caps = {256 * 1024, 256 * 1024, 256 * 1024, 256 * 1024};
    };
    // Eight seconds covers the slow case: the search and the get each end at the 2-second total,
    // about 4 seconds together.
    const auto withinLimits = std::chrono::seconds(8);
    for (const std::string prefix : {"/endless", "/slow"}) {
        SCOPED_TRACE(prefix);
        COnlineClient client(server.Base() + prefix);
        limited(client, prefix == "/slow");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(client.Search("abc"));
        EXPECT_EQ(client.Suche.Count(), 0);
        COnlineFilm record;
        EXPECT_FALSE(client.Get(5, record, true));
        EXPECT_LT(std::chrono::steady_clock::now() - start, withinLimits);
    }
    for (int uid : {1, 2, 3}) {
        SCOPED_TRACE(uid);
        COnlineClient client(server.Base());
        limited(client, uid == 2);
        const auto start = std::chrono::steady_clock::now();
        COnlineFilm record;
        EXPECT_TRUE(client.Get(uid, record, true));  // the record itself is fine
        EXPECT_TRUE(record.Coverlink.empty());        // so no cover is named
        EXPECT_LT(std::chrono::steady_clock::now() - start, withinLimits);
    }
    // Lets the providers still writing return false, so the server can stop when it goes out of
    // scope.
    stopping = true;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "bilder"));
}

}  // namespace
