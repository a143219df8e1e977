// cinaro-cli serve and export-web as a user runs them: the real binary on a
// loopback port, asked over real HTTP.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_program_folder.h"
#include "tests/web/web_fixture.h"

namespace fs = std::filesystem;

namespace {

// The tool serving the current program folder, and the address it printed.
class Served {
public:
    // The child's stdout goes into a pipe and the parent reads it up to the first newline, which
    // is the address the tool prints. Port 0 lets it pick any free port and the bind keeps it on
    // loopback. The read blocks until that line comes or the child closes stdout.
    Served() {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execl(CINARO_CLI_BINARY, CINARO_CLI_BINARY, "serve", "--port", "0", "--bind", "127.0.0.1", nullptr);
            // Reached only if exec fails; _exit skips the test process's atexit handlers and
            // destructors in the child, and the parent then reads EOF, leaving address empty and
            // port 0.
            _exit(127);
        }
        // The parent closes its write end so that EOF arrives once the child's copy goes away.
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        address = line;
        size_t colon = line.rfind(':');
        size_t slash = line.find('/', colon);
        if (colon != std::string::npos && slash != std::string::npos)
            port = std::stoi(line.substr(colon + 1, slash - colon - 1));
        size_t key_at = line.find("?key=");
        if (key_at != std::string::npos) key = line.substr(key_at + 5);
    }
    ~Served() {
        // Skipped when Stop() already ran, which sets status_ to the waited status.
        if (pid_ > 0 && status_ < 0) Stop();
    }
    int Stop() {
        // Returns the raw waitpid status; 0 means the tool exited normally with code 0 after
        // SIGTERM.
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = status;
        return status;
    }
    httplib::Client Client() const {
        httplib::Client c("127.0.0.1", port);
        c.set_connection_timeout(5);
        c.set_read_timeout(10);
        return c;
    }
    std::string Keyed(const std::string& path) const {
        // "/" becomes "/?key=K" and "/rows?q=serie&ab=40" becomes "/rows?q=serie&ab=40&key=K".
        return path + (path.find('?') == std::string::npos ? "?" : "&") + "key=" + key;
    }

    std::string address, key;
    int port = 0;

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

class WebServe : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture films plus a film whose cover is a sample JPEG copied under a name with an
        // umlaut; these four films and the 50 "Serie" films below make the 54.
        StoreWebCollection();
        fs::copy_file(fs::path(CINARO_SAMPLE_COVER) / "covers/dvd1001.jpg", folder.Pictures("Über den Wolken.jpg"));
        StoreWebFilm({"Mit Cover", 2001, "", 2, false, ""}, "Über den Wolken.jpg");
    }
    TempProgramFolder folder;
};

TEST_F(WebServe, PrintsItsAddressAndAsksForTheKey) {
    Served s;
    ASSERT_GT(s.port, 0) << s.address;
    EXPECT_EQ(s.address, "http://127.0.0.1:" + std::to_string(s.port) + "/?key=" + s.key);
    EXPECT_EQ(s.key.size(), 32u);
    auto c = s.Client();
    // Without a key every route answers 401 and no film title leaks into the body.
    for (const char* path : {"/", "/film/1", "/api/films", "/thumb/1", "/app.js"}) {
        auto r = c.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 401) << path;
        EXPECT_EQ(r->body.find("Nebelwald"), std::string::npos);
    }
    // Only the printed key opens pages; a string of the right length alone does not.
    auto wrong = c.Get(("/?key=" + std::string(32, '0')).c_str());
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 401);

    // The first visit with the key leaves a cookie that opens every later request.
    auto first = c.Get(s.Keyed("/").c_str());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    std::string cookie = first->get_header_value("Set-Cookie");
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(first->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
    // Only the name=value part before the first ';' of Set-Cookie is sent back, as a browser
    // would.
    auto later = c.Get("/api/films", {{"Cookie", cookie.substr(0, cookie.find(';'))}});
    ASSERT_TRUE(later);
    EXPECT_EQ(later->status, 200);
    EXPECT_EQ(s.Stop(), 0);  // SIGTERM ends it cleanly
}

TEST_F(WebServe, OnlyGetAndHead) {
    Served s;
    auto c = s.Client();
    // POST and DELETE are refused with 405 even with the key; HEAD is answered like GET but with
    // an empty body.
    auto post = c.Post(s.Keyed("/").c_str(), "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    auto del = c.Delete(s.Keyed("/film/1").c_str());
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 405);
    auto head = c.Head(s.Keyed("/").c_str());
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
}

TEST_F(WebServe, CoverRoutesTakeNoPaths) {
    Served s;
    auto c = s.Client();
    auto snapshot = c.Get(s.Keyed("/api/search?q=cover").c_str());
    ASSERT_TRUE(snapshot);
    // The number is taken from the search answer rather than assumed.
    int nummer = nlohmann::json::parse(snapshot->body)["filme"][0]["nummer"];
    auto cover = c.Get(s.Keyed("/cover/" + std::to_string(nummer)).c_str());
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->status, 200);
    EXPECT_EQ(cover->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(cover->body, TempProgramFolder::ReadFile(folder.Pictures("Über den Wolken.jpg")));
    auto thumb = c.Get(s.Keyed("/thumb/" + std::to_string(nummer)).c_str());
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->get_header_value("Content-Type"), "image/jpeg");
    // The thumbnail is a smaller JPEG than the stored cover.
    EXPECT_LT(thumb->body.size(), cover->body.size());
    // Dot-dot steps, encoded separators, a double slash, a path inside a picture route, a route
    // that is not served and an unknown number must all give 404 or 400, and neither the settings
    // key nor a password-file line may appear.
    for (const char* trick : {"/cover/../daten/cinaro.ini", "/cover/..%2F..%2Fdaten%2Fcinaro.ini",
                              "/cover/%2e%2e/%2e%2e/etc/passwd", "/cover//etc/passwd", "/thumb/..%2fdaten%2ffilm.dat",
                              "/cover/1/../../daten/cinaro.ini", "/bilder/dvd1.jpg", "/cover/99999"}) {
        auto r = c.Get(s.Keyed(trick).c_str());
        ASSERT_TRUE(r) << trick;
        EXPECT_TRUE(r->status == 404 || r->status == 400) << trick << " " << r->status;
        EXPECT_EQ(r->body.find("WebKey"), std::string::npos) << trick;
        EXPECT_EQ(r->body.find("root:"), std::string::npos) << trick;
    }
}

TEST_F(WebServe, PagesSearchAndJson) {
    // Years 1990 to 2039, all titled "Serie".
    for (int i = 0; i < 50; ++i) StoreWebFilm({"Serie", 1990 + i, "", 1, false, ""});
    Served s;
    auto c = s.Client();
    auto list = c.Get(s.Keyed("/").c_str());
    ASSERT_TRUE(list);
    EXPECT_NE(list->body.find("54 Filme"), std::string::npos);
    EXPECT_NE(list->body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(list->body.find("<script>alert"), std::string::npos);
    EXPECT_NE(list->body.find("Weitere Filme"), std::string::npos);

    // ab=40 of 50 matches leaves rows 40 to 49, so 10 items; X-Anzahl is the match count and
    // X-Weiter the next offset, 50.
    auto rows = c.Get(s.Keyed("/rows?q=serie&ab=40").c_str());
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->get_header_value("X-Anzahl"), "50");
    EXPECT_EQ(rows->get_header_value("X-Weiter"), "50");
    size_t count = 0;
    // ++at moves past each "<li " found so it is counted once.
    for (size_t at = 0; (at = rows->body.find("<li ", at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, 10u);

    auto search = c.Get(s.Keyed("/api/search?q=%C3%A4rger").c_str());  // "ärger": the director
    ASSERT_TRUE(search);
    auto found = nlohmann::json::parse(search->body);
    EXPECT_EQ(found["gesamt"], 2);
    EXPECT_EQ(found["filme"][0]["titel"], "<script>alert(1)</script>");

    // ab=50 with anzahl=10 on 54 films leaves 4.
    auto films = nlohmann::json::parse(c.Get(s.Keyed("/api/films?ab=50&anzahl=10").c_str())->body);
    EXPECT_EQ(films["gesamt"], 54);
    EXPECT_EQ(films["filme"].size(), 4u);

    int nummer = found["filme"][0]["nummer"];
    auto one = nlohmann::json::parse(c.Get(s.Keyed("/api/film/" + std::to_string(nummer)).c_str())->body);
    EXPECT_EQ(one["verliehen_an"], "Jörg");
    EXPECT_EQ(one["regie"], "Anna Ärger");

    auto page = c.Get(s.Keyed("/film/" + std::to_string(nummer)).c_str());
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("Verliehen an <strong>Jörg</strong>"), std::string::npos);
    EXPECT_NE(page->body.find("<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>"), std::string::npos);

    auto have = nlohmann::json::parse(c.Get(s.Keyed("/api/habe?q=4011111222223").c_str())->body);
    EXPECT_TRUE(have["habe"]);
    EXPECT_EQ(have["filme"][0]["titel"], "Nebelwald");
    auto haveNot = c.Get(s.Keyed("/habe?q=Unbekannt").c_str());
    EXPECT_NE(haveNot->body.find("Nein"), std::string::npos);

    // A film stored while the server runs is on the next page asked for.
    StoreWebFilm({"Ganz neu", 2026, "", 1, false, ""});
    // Found without a restart, so each request reads the stored data afresh.
    auto again = nlohmann::json::parse(c.Get(s.Keyed("/api/search?q=ganz%20neu").c_str())->body);
    EXPECT_EQ(again["gesamt"], 1);
}

TEST_F(WebServe, AStalledClientDoesNotHoldUpAnother) {
    Served s;
    // One client sends half a request and then nothing.
    int stalled = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(s.port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(stalled, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const char half[] = "GET /?key=";
    ASSERT_GT(write(stalled, half, sizeof half - 1), 0);
    auto start = std::chrono::steady_clock::now();
    auto c = s.Client();
    auto r = c.Get(s.Keyed("/api/films").c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The keyed request must be answered within 3 s while the stalled connection stays open.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    close(stalled);
}

TEST(WebExport, WritesAStaticFolderAndReplacesOnlyItsOwn) {
    TempProgramFolder folder;
    StoreWebCollection();
    fs::create_directories(folder.Path() / "andere");
    TempProgramFolder::WriteFile(folder.Path() / "andere/brief.txt", "wichtig");
    // Runs the tool through the shell with stderr discarded; returns its exit code, or -1 when it
    // did not exit normally.
    auto run = [&](const std::string& dir) {
        std::string command = std::string(CINARO_CLI_BINARY) + " export-web " + dir + " 2>/dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const fs::path out = folder.Path() / "katalog";
    ASSERT_EQ(run("katalog"), 0);
    std::string index = TempProgramFolder::ReadFile(out / "index.html");
    EXPECT_NE(index.find("data-mode=\"static\""), std::string::npos);
    EXPECT_NE(index.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(index.find("film-1.html"), std::string::npos);
    EXPECT_TRUE(fs::exists(out / "app.js"));
    EXPECT_NE(TempProgramFolder::ReadFile(out / "film-3.html").find("Nebelwald"), std::string::npos);

    StoreWebFilm({"Nachzügler", 2024, "", 1, false, ""});
    // The second export replaces the folder; afterwards no entry whose name starts with ".katalog"
    // may be left in the program folder.
    ASSERT_EQ(run("katalog"), 0);  // written again: replaced
    EXPECT_NE(TempProgramFolder::ReadFile(out / "index.html").find("Nachzügler"), std::string::npos);
    size_t leftovers = 0;
    for (const auto& e : fs::directory_iterator(folder.Path()))
        if (e.path().filename().string().rfind(".katalog", 0) == 0) ++leftovers;
    EXPECT_EQ(leftovers, 0u);

    // A folder holding files the export did not write gives exit code 1 and keeps its contents.
    EXPECT_EQ(run("andere"), 1);  // a folder of other files is never replaced
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Path() / "andere/brief.txt"), "wichtig");
}

}  // namespace
