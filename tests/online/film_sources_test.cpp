// The film databases behind the one source interface: TMDb, Wikidata and the
// EAN lookup against loopback servers in their documented shapes, the order
// and fallback between them, and the answer cache.
#include "online/online_sources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "app/global_daten.h"
#include "online/answer_cache.h"
#include "online/ean_lookup.h"
#include "online/tmdb_source.h"
#include "online/wikidata_source.h"
#include "platform/codepage.h"
#include "tests/online/fake_film_databases.h"
#include "tests/support/temp_program_folder.h"

namespace {

namespace fs = std::filesystem;
using fake::Fault;

std::string Cp(const char* utf8) { return Utf8ToCp1252(utf8); }

class FilmSourcesTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    fake::FakeDatabases db;

    OnlineSourceSettings Settings(std::vector<int> order, std::string key = "0123456789abcdef0123456789abcdef") {
        OnlineSourceSettings s;
        s.order = std::move(order);
        s.tmdbKey = std::move(key);
        s.tmdbUrl = db.TmdbUrl();
        s.tmdbImageUrl = db.ImageUrl();
        s.wikidataUrl = db.WikidataUrl();
        s.eanUrl = db.EanUrl();
        s.cinaroUrl = "http://127.0.0.1:" + std::to_string(RawServer::ClosedPort());
        return s;
    }
};

TEST_F(FilmSourcesTest, TmdbSearchAndDetailsInGerman) {
    COnlineSources sources(Settings({kQuelleTmdb}));
    ASSERT_TRUE(sources.Search("Matrix"));
    EXPECT_EQ(sources.Answered, kQuelleTmdb);
    ASSERT_EQ(sources.Suche.Count(), 2);
    EXPECT_EQ(sources.Suche.Filme[0].Quelle, kQuelleTmdb);
    EXPECT_EQ(sources.Suche.Filme[1].Uid, 604);
    EXPECT_EQ(sources.Suche.Filme[1].Herstellungsjahr, 2003);

    COnlineFilm r;
    ASSERT_TRUE(sources.Get(kQuelleTmdb, 603, r, true));
    EXPECT_EQ(r.Titel, "Matrix");
    EXPECT_EQ(r.Herstellungsjahr, 1999);
    EXPECT_EQ(r.Laufzeit, 136);
    EXPECT_EQ(r.FSK, 3);  // the German "16", not the US rating
    EXPECT_EQ(r.Regie, (std::vector<std::string>{"Lana Wachowski", "Lilly Wachowski"}));
    ASSERT_EQ(r.Darsteller.size(), 10u);  // the first ten by order
    EXPECT_EQ(r.Darsteller[0], "Keanu Reeves");
    EXPECT_EQ(r.Darsteller[2], "Carrie-Anne Moss");
    EXPECT_EQ(r.Darsteller[9], "A9");
    EXPECT_EQ(r.Genres, (std::vector<std::string>{"Action", "Science Fiction"}));
    EXPECT_EQ(r.Tonformate, (std::vector<std::string>{"Englisch"}));
    EXPECT_EQ(r.Beschreibung, Cp("Der Hacker Neo erfährt, dass die Welt nur simuliert ist."));
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Pictures("tmdb603.jpg")).substr(4), "w342 poster");
    ASSERT_TRUE(sources.DownloadLargeCover(r));
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.LargeCovers("xxl-tmdb603.jpg")).substr(4), "w780 poster");

    // The v3 key goes into the query and nowhere else; the German variants are asked for.
    auto targets = db.server.Targets();
    ASSERT_GE(targets.size(), 2u);
    EXPECT_NE(targets[0].find("query=Matrix&language=de-DE&region=DE"), std::string::npos) << targets[0];
    EXPECT_NE(targets[0].find("api_key=0123456789abcdef0123456789abcdef"), std::string::npos);
    EXPECT_NE(targets[1].find("/3/movie/603?language=de-DE&append_to_response=credits,release_dates"),
              std::string::npos) << targets[1];
}

TEST_F(FilmSourcesTest, TmdbUmlautsMissingRatingAndEnglishOverview) {
    // A v4 read token travels as a bearer token, not in the address.
    std::string seenAuthorization;
    db.server.http.set_logger([&](const httplib::Request& req, const httplib::Response&) {
        if (req.path.rfind("/3/", 0) == 0) seenAuthorization = req.get_header_value("Authorization");
    });
    COnlineSources sources(Settings({kQuelleTmdb}, "eyJhbGciOiJIUzI1NiJ9.token.sig"));
    ASSERT_TRUE(sources.Search(Cp("Fräulein Schröders Übermut")));
    ASSERT_EQ(sources.Suche.Count(), 1);
    EXPECT_EQ(sources.Suche.Filme[0].Titel, Cp("Fräulein Schröders Übermut"));
    EXPECT_EQ(seenAuthorization, "Bearer eyJhbGciOiJIUzI1NiJ9.token.sig");
    for (const std::string& t : db.server.Targets()) EXPECT_EQ(t.find("api_key"), std::string::npos) << t;

    COnlineFilm r;
    ASSERT_TRUE(sources.Get(kQuelleTmdb, 4711, r, true));
    EXPECT_EQ(r.FSK, 5);                  // no German certification: "Keine Angabe"
    EXPECT_EQ(r.Beschreibung, "A comedy.");  // the German overview is empty
    EXPECT_EQ(r.Tonformate, (std::vector<std::string>{"Deutsch", "No Language"}));
    EXPECT_TRUE(r.Coverlink.empty());
    EXPECT_FALSE(fs::exists(folder.Pictures("tmdb4711.jpg")));
}

TEST_F(FilmSourcesTest, WikidataFindsFilmsByGermanLabelAndReadsTheItem) {
    COnlineSources sources(Settings({kQuelleWikidata}));
    ASSERT_TRUE(sources.Search("Matrix"));
    ASSERT_EQ(sources.Suche.Count(), 1);  // rows of one item make one hit; an unlabelled item none
    const COnlineFilm& hit = sources.Suche.Filme[0];
    EXPECT_EQ(hit.Uid, 83495);
    EXPECT_EQ(hit.Herstellungsjahr, 1999);
    EXPECT_EQ(hit.Regie, (std::vector<std::string>{"Lana Wachowski", "Lilly Wachowski"}));
    EXPECT_NE(db.server.Agents()[0].find("Cinaro/"), std::string::npos);
    EXPECT_NE(db.server.Agents()[0].find("(https://"), std::string::npos);  // a contact, as Wikimedia asks

    COnlineFilm r;
    ASSERT_TRUE(sources.Get(kQuelleWikidata, 83495, r, true));
    EXPECT_EQ(r.Titel, "Matrix");
    EXPECT_EQ(r.Herstellungsjahr, 1999);
    EXPECT_EQ(r.Laufzeit, 136);
    EXPECT_EQ(r.FSK, 3);
    EXPECT_EQ(r.Regie, (std::vector<std::string>{"Lana Wachowski"}));
    EXPECT_EQ(r.Darsteller, (std::vector<std::string>{"Keanu Reeves"}));  // "Q999" has no label
    EXPECT_EQ(r.Genres, (std::vector<std::string>{"Actionfilm", "Science-Fiction-Film"}));
    EXPECT_EQ(r.Beschreibung, "Film von 1999");
    EXPECT_TRUE(r.Coverlink.empty());

    COnlineFilm none;
    EXPECT_FALSE(sources.Get(kQuelleWikidata, 1, none, false));  // no film with a German label
}

TEST(WikidataQuery, SearchTextCannotLeaveItsStringLiteral) {
    const std::string q = WikidataSearchQuery(Cp("Ein \"Film\" \\ } UNION { ?x ?y ?z }\nÄrger"));
    EXPECT_NE(q.find(R"(mwapi:search "Ein \"Film\" \\ } UNION { ?x ?y ?z }\n)" "\xC3\x84rger\""), std::string::npos) << q;
    EXPECT_EQ(SparqlStringLiteral(std::string("a\x01") + "b"), "\"ab\"");
}

TEST(WikidataParse, RunningTimeUnitsAndRatings) {
    auto item = [](const std::string& extra) {
        return R"({"results": {"bindings": [{"p": {"value": "film"}}, {"p": {"value": "label"}, "v": {"value": "X"}})" +
               extra + "]}}";
    };
    struct Case {
        std::string rows;
        int laufzeit, fsk;
    } cases[] = {
        {R"(,{"p": {"value": "P2047"}, "v": {"value": "+7200"}, "unit": {"value": "http://www.wikidata.org/entity/Q11574"}})", 120, 5},
        {R"(,{"p": {"value": "P2047"}, "v": {"value": "2"}, "unit": {"value": "http://www.wikidata.org/entity/Q25235"}})", 120, 5},
        {R"(,{"p": {"value": "P2047"}, "v": {"value": "90"}, "unit": {"value": "http://www.wikidata.org/entity/Q11573"}})", 0, 5},
        {R"(,{"p": {"value": "P1981"}, "vLabel": {"value": "FSK 0"}})", 0, 0},
        {R"(,{"p": {"value": "P1981"}, "vLabel": {"value": "FSK ab 18"}})", 0, 4},
        {R"(,{"p": {"value": "P1981"}, "vLabel": {"value": "Keine Jugendfreigabe"}})", 0, 5},
    };
    for (const Case& c : cases) {
        COnlineFilm r;
        ASSERT_TRUE(ParseWikidataItem(item(c.rows), r)) << c.rows;
        EXPECT_EQ(r.Laufzeit, c.laufzeit) << c.rows;
        EXPECT_EQ(r.FSK, c.fsk) << c.rows;
    }
    COnlineFilm r;
    EXPECT_FALSE(ParseWikidataItem(R"({"results": {"bindings": [{"p": {"value": "label"}, "v": {"value": "X"}}]}})", r));
    COnlineSuche hits;
    EXPECT_FALSE(ParseWikidataSearch("<html>", hits));
    EXPECT_FALSE(ParseWikidataSearch(R"({"results": {"bindings": {}}})", hits));
}

// Every way a database can fail lets the next one answer, and says why it was skipped.
TEST_F(FilmSourcesTest, AFailingDatabaseIsSkippedForTheNext) {
    struct Case {
        Fault fault;
        SourceAnswer expected;
    } cases[] = {
        {Fault::kKeyRefused, SourceAnswer::kKeyRefused}, {Fault::kRateLimited, SourceAnswer::kRateLimited},
        {Fault::kServerError, SourceAnswer::kUnreachable}, {Fault::kInvalidJson, SourceAnswer::kGarbage},
        {Fault::kEndless, SourceAnswer::kUnreachable},    {Fault::kNeverAnswers, SourceAnswer::kUnreachable},
    };
    db.retryAfter = 30;  // longer than the time limit: not waited for
    for (const Case& c : cases) {
        db.tmdbFault = c.fault;
        COnlineSources sources(Settings({kQuelleTmdb, kQuelleWikidata}), false);
        sources.SetTimeLimits(2, 3);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(sources.Search("Matrix")) << static_cast<int>(c.fault);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
        EXPECT_EQ(sources.Answered, kQuelleWikidata);
        ASSERT_EQ(sources.Tried.size(), 2u);
        EXPECT_EQ(sources.Tried[0].first, kQuelleTmdb);
        EXPECT_EQ(sources.Tried[0].second, c.expected) << static_cast<int>(c.fault);
        EXPECT_EQ(sources.Suche.Filme.at(0).Quelle, kQuelleWikidata);
    }
}

TEST_F(FilmSourcesTest, ACutOffReplyAndAMissingKeyAreSkippedToo) {
    RawServer cut(RawServer::kCutOff);
    OnlineSourceSettings s = Settings({kQuelleTmdb, kQuelleWikidata});
    s.tmdbUrl = cut.Base() + "/3";
    COnlineSources sources(s, false);
    ASSERT_TRUE(sources.Search("Matrix"));
    EXPECT_EQ(sources.Tried.at(0).second, SourceAnswer::kUnreachable);
    EXPECT_EQ(sources.Answered, kQuelleWikidata);

    COnlineSources keyless(Settings({kQuelleTmdb, kQuelleWikidata}, ""), false);
    ASSERT_TRUE(keyless.Search("Matrix"));
    EXPECT_EQ(keyless.Tried.at(0).second, SourceAnswer::kKeyRefused);
    // A key that could break the request line is never sent.
    COnlineSources broken(Settings({kQuelleTmdb}, "abc\r\nX-Evil: 1"), false);
    EXPECT_FALSE(broken.Search("Matrix"));
    for (const std::string& t : db.server.Targets()) EXPECT_EQ(t.find("Evil"), std::string::npos);
}

TEST_F(FilmSourcesTest, ARateLimitWithinTheTimeLimitIsWaitedOut) {
    db.tmdbFault = Fault::kRateLimited;
    db.retryAfter = 1;
    db.faultsLeft = 1;
    COnlineSources sources(Settings({kQuelleTmdb, kQuelleWikidata}), false);
    sources.SetTimeLimits(5, 10);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(sources.Search("Matrix"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(sources.Answered, kQuelleTmdb);
    EXPECT_EQ(db.server.Targets().size(), 2u);
}

TEST_F(FilmSourcesTest, NoAnswerNamesEverySourceTried) {
    db.tmdbFault = Fault::kKeyRefused;
    db.wikidataFault = Fault::kServerError;
    COnlineSources sources(Settings({kQuelleTmdb, kQuelleWikidata, kQuelleCinaro}), false);
    EXPECT_FALSE(sources.Search("Matrix"));
    EXPECT_EQ(sources.Answered, -1);
    EXPECT_EQ(sources.TriedText(), Cp("TMDb (Schlüssel abgelehnt), Wikidata (nicht erreichbar), Cinaro (nicht erreichbar)"));
}

TEST_F(FilmSourcesTest, ADatabaseWithoutHitsLetsTheNextOneTry) {
    COnlineSources sources(Settings({kQuelleWikidata, kQuelleTmdb}), false);
    ASSERT_TRUE(sources.Search(Cp("Fräulein Schröders Übermut")));
    EXPECT_EQ(sources.Answered, kQuelleTmdb);
    ASSERT_TRUE(sources.Search("Gibt es nicht"));
    EXPECT_EQ(sources.Suche.Count(), 0);
    EXPECT_EQ(sources.Answered, kQuelleWikidata);  // the first that answered
}

TEST_F(FilmSourcesTest, CachedAnswersServeWhenTheServerIsGoneForThirtyDays) {
    {
        COnlineSources sources(Settings({kQuelleTmdb}));
        ASSERT_TRUE(sources.Search("Matrix"));
        COnlineFilm r;
        ASSERT_TRUE(sources.Get(kQuelleTmdb, 603, r, false));
    }
    // Garbage is never kept.
    db.tmdbFault = Fault::kInvalidJson;
    {
        COnlineSources sources(Settings({kQuelleTmdb}));
        EXPECT_FALSE(sources.Search("Matrix Reloaded"));
    }
    const int64_t now = CAnswerCache::Now();
    db.server.Stop();
    const size_t asked = db.server.Targets().size();
    COnlineSources sources(Settings({kQuelleTmdb}));
    ASSERT_TRUE(sources.Search("Matrix"));
    EXPECT_EQ(sources.Suche.Count(), 2);
    COnlineFilm r;
    ASSERT_TRUE(sources.Get(kQuelleTmdb, 603, r, false));
    EXPECT_EQ(r.Laufzeit, 136);
    EXPECT_FALSE(sources.Search("Matrix Reloaded"));
    EXPECT_EQ(db.server.Targets().size(), asked);

    CAnswerCache::SetNowOverride(now + 31 * 86400);
    EXPECT_FALSE(sources.Search("Matrix"));  // too old: asked again, and the server is gone
    CAnswerCache::SetNowOverride(0);

    // No key in the cache, and a damaged answer file is a miss, not an answer.
    for (const auto& e : fs::directory_iterator(folder.Path() / "cache")) {
        std::string bytes = TempProgramFolder::ReadFile(e.path());
        EXPECT_EQ(bytes.find("0123456789abcdef0123456789abcdef"), std::string::npos);
        TempProgramFolder::WriteFile(e.path(), bytes.substr(0, 30));
    }
    EXPECT_FALSE(sources.Search("Matrix"));
}

TEST(EanTitle, MediumAndEditionWordsAreRemoved) {
    struct Case {
        const char* product;
        const char* title;
        int media;
    } cases[] = {
        {"Matrix [Blu-ray]", "Matrix", 4},
        {"Das Boot (DVD)", "Das Boot", 0},
        {"Der Pate - Special Edition (2 DVDs)", "Der Pate", 0},
        {"Alien Steelbook [4K Ultra HD] [Blu-ray]", "Alien", 4},
        {"Der Name der Rose (Director's Cut)", "Der Name der Rose", 0},
        {"Die Vögel", "Die Vögel", 0},
        {"Ocean's Eleven (2001)", "Ocean's Eleven", 0},
    };
    for (const Case& c : cases) {
        ProductTitle t = CleanProductTitle(Cp(c.product));
        EXPECT_EQ(t.title, Cp(c.title)) << c.product;
        EXPECT_EQ(t.mediaType, c.media) << c.product;
    }
    EXPECT_TRUE(IsEanCode("4006680010031"));
    EXPECT_FALSE(IsEanCode("4006&x=1"));
    EXPECT_FALSE(IsEanCode("123"));
}

TEST_F(FilmSourcesTest, AScannedCodeFindsTheFilmByItsProductTitle) {
    COnlineSources sources(Settings({kQuelleTmdb, kQuelleWikidata}));
    ASSERT_TRUE(sources.SearchEan("5051890011234"));
    EXPECT_EQ(sources.ProductName, "Matrix [Blu-ray] Special Edition");
    EXPECT_EQ(sources.Answered, kQuelleTmdb);
    ASSERT_EQ(sources.Suche.Count(), 2);
    EXPECT_EQ(sources.Suche.Filme[0].EAN, "5051890011234");
    EXPECT_EQ(sources.Suche.Filme[0].MediaType, 4);

    // No database knows the code: answered, without hits.
    ASSERT_TRUE(sources.SearchEan("4006680010031"));
    EXPECT_EQ(sources.Suche.Count(), 0);
    EXPECT_TRUE(sources.ProductName.empty());
}

TEST_F(FilmSourcesTest, SettingsDefaultsAndAnOwnerOnlyKey) {
    auto order = [] { return OnlineSourceSettings::Load().order; };
    EXPECT_EQ(order(), (std::vector<int>{kQuelleWikidata}));
    ASSERT_TRUE(SaveTmdbKey("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(order(), (std::vector<int>{kQuelleTmdb, kQuelleWikidata}));
    struct stat st {};
    ASSERT_EQ(stat(folder.Data("cinaro.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    CGlobalDaten().WriteString("LastNew", "Matrix");  // a rewrite keeps the file private
    ASSERT_EQ(stat(folder.Data("cinaro.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    CGlobalDaten().WriteString("OnlineSources", " Wikidata, cinaro ,tmdb,unbekannt,tmdb");
    EXPECT_EQ(order(), (std::vector<int>{kQuelleWikidata, kQuelleCinaro, kQuelleTmdb}));
    OnlineSourceSettings s = OnlineSourceSettings::Load();
    EXPECT_EQ(s.tmdbUrl, "https://api.themoviedb.org/3");
    EXPECT_EQ(s.wikidataUrl, "https://query.wikidata.org/sparql");
    EXPECT_EQ(s.eanUrl, "https://api.upcitemdb.com/prod/trial/lookup");
    EXPECT_EQ(s.tmdbImageUrl, "https://image.tmdb.org/t/p");
}

TEST(TmdbParse, AnswersOfAnotherShapeAreGarbage) {
    COnlineSuche hits;
    COnlineFilm r;
    for (const char* body : {"", "[]", "{\"results\": 5}", "<html></html>", "{\"page\": 1"}) {
        EXPECT_FALSE(ParseTmdbSearch(body, hits)) << body;
        EXPECT_FALSE(ParseTmdbDetails(body, "http://x", r)) << body;
    }
    // Fields of the wrong type are left empty rather than thrown over.
    ASSERT_TRUE(ParseTmdbDetails(R"({"id": 9, "title": "T", "runtime": "lang", "genres": {"a": 1},
        "credits": {"cast": [{"name": 5}, "x"]}, "poster_path": "/../../etc/passwd"})", "http://img", r));
    EXPECT_EQ(r.Laufzeit, 0);
    EXPECT_TRUE(r.Genres.empty());
    EXPECT_TRUE(r.Darsteller.empty());
    EXPECT_TRUE(r.Coverlink.empty());
}

}  // namespace
