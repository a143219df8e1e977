// cinaro-cli lookup and import --source as a user calls them: the real
// binary against loopback servers that answer like TMDb, Wikidata and the EAN
// lookup.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/online/fake_film_databases.h"

namespace fs = std::filesystem;

namespace {

// The key written into the settings by every test; Cli checks after each run that it appears in
// neither stdout nor stderr.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// Outcome of one run: status is the exit code, or -1 when the process did not exit normally (for
// example, when it was ended by a signal).
struct ToolResult {
    int status = -1;
    std::string out, err;
};

// Binary mode keeps the bytes as written, so umlauts and line ends reach the assertions unchanged.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class LookupBinary : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the pattern must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/cinaro-lookup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        fs::create_directories(base / "filme" / "daten");
        fs::create_directories(base / "filme" / "bilder");
    }
    void TearDown() override { fs::remove_all(base); }
    // Each call overwrites cinaro.ini with a [GLOBAL] header ending in CRLF, followed by the given
    // lines as they are.
    void Settings(const std::string& lines) { std::ofstream(base / "filme" / "daten" / "cinaro.ini") << "[GLOBAL]\r\n" << lines; }

    ToolResult Cli(std::vector<std::string> args) {
        // Every run is pointed at the test's own filme directory by putting --dir in front of the
        // caller's arguments.
        args.insert(args.begin(), {"--dir", (base / "filme").string()});
        ToolResult r;
        const fs::path out = base / "stdout", err = base / "stderr";
        pid_t pid = fork();
        // In the child, relative arguments such as titel.txt resolve against base, and stdin comes
        // from /dev/null so the binary cannot wait for input. Both output streams go to files, and
        // 127 marks a failed chdir or exec.
        if (pid == 0) {
            if (chdir(base.c_str()) != 0) _exit(127);
            int in = open("/dev/null", O_RDONLY);
            int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(in, 0);
            dup2(o, 1);
            dup2(e, 2);
            // argv[0] is the binary path; the argument pointers come from the child's copy of
            // args, which stays alive until execv replaces the process.
            std::vector<char*> argv{const_cast<char*>(CINARO_CLI_BINARY)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(CINARO_CLI_BINARY, argv.data());
            _exit(127);
        }
        int status = 0;
        // The files are read only after waitpid returns, so they hold everything the child wrote.
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(out);
        r.err = Read(err);
        // The key is never printed, whatever happens.
        EXPECT_EQ(r.out.find(kKey), std::string::npos);
        EXPECT_EQ(r.err.find(kKey), std::string::npos);
        return r;
    }

    fs::path base;
    // IniLines turns a source list and a key into settings that point at these servers; the fault
    // fields change what the servers answer on later runs.
    fake::FakeDatabases db;
};

TEST_F(LookupBinary, PrintsHitsRecordsAndProductsFromTheChosenSource) {
    Settings(db.IniLines("tmdb,wikidata", kKey));
    // With "tmdb,wikidata" configured, a plain lookup lists TMDb hits, while --source wikidata
    // switches to Wikidata for that call only.
    ToolResult hits = Cli({"lookup", "Matrix"});
    ASSERT_EQ(hits.status, 0) << hits.err;
    EXPECT_NE(hits.out.find("tmdb:603"), std::string::npos) << hits.out;
    EXPECT_NE(hits.out.find("1999  Matrix\n"), std::string::npos) << hits.out;
    EXPECT_NE(hits.out.find("tmdb:604"), std::string::npos);

    ToolResult wiki = Cli({"lookup", "Matrix", "--source", "wikidata", "--format", "json"});
    ASSERT_EQ(wiki.status, 0) << wiki.err;
    nlohmann::json list = nlohmann::json::parse(wiki.out);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["quelle"], "wikidata");
    EXPECT_EQ(list[0]["id"], 83495);
    EXPECT_EQ(list[0]["regie"][1], "Lilly Wachowski");

    ToolResult record = Cli({"lookup", "--id", "tmdb:603", "--format", "json"});
    ASSERT_EQ(record.status, 0) << record.err;
    nlohmann::json r = nlohmann::json::parse(record.out);
    EXPECT_EQ(r["titel"], "Matrix");
    EXPECT_EQ(r["fsk"], 3);
    EXPECT_EQ(r["laufzeit"], 136);
    EXPECT_EQ(r["darsteller"].size(), 10u);
    EXPECT_EQ(r["cover"], "tmdb603.jpg");
    EXPECT_EQ(r["beschreibung"], "Der Hacker Neo erfährt, dass die Welt nur simuliert ist.");
    EXPECT_FALSE(fs::exists(base / "filme" / "bilder" / "tmdb603.jpg"));  // a lookup stores nothing

    ToolResult umlauts = Cli({"lookup", "--id", "tmdb:4711", "--format", "json"});
    ASSERT_EQ(umlauts.status, 0) << umlauts.err;
    EXPECT_EQ(nlohmann::json::parse(umlauts.out)["titel"], "Fräulein Schröders Übermut");

    // An EAN lookup prints the product name first, then the matching film hits.
    ToolResult ean = Cli({"lookup", "--ean", "5051890011234"});
    ASSERT_EQ(ean.status, 0) << ean.err;
    EXPECT_NE(ean.out.find("Produkt: Matrix [Blu-ray] Special Edition\n"), std::string::npos) << ean.out;
    EXPECT_NE(ean.out.find("tmdb:603"), std::string::npos);
}

TEST_F(LookupBinary, WrongCallsAndDatabasesThatDoNotAnswer) {
    Settings(db.IniLines("tmdb,wikidata", kKey));
    // Exit 2 marks a wrong call: no query, an unknown source, a non-numeric id, or an EAN
    // containing '&'.
    EXPECT_EQ(Cli({"lookup"}).status, 2);
    EXPECT_EQ(Cli({"lookup", "Matrix", "--source", "imdb"}).status, 2);
    EXPECT_EQ(Cli({"lookup", "--id", "tmdb:x"}).status, 2);
    EXPECT_EQ(Cli({"lookup", "--ean", "12&34"}).status, 2);

    db.tmdbFault = fake::Fault::kKeyRefused;
    db.wikidataFault = fake::Fault::kServerError;
    // When no configured source answers, the exit is 1 and stderr names every source with its
    // reason.
    ToolResult none = Cli({"lookup", "Matrix"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("TMDb (Schlüssel abgelehnt), Wikidata (nicht erreichbar)"), std::string::npos)
        << none.err;
}

TEST_F(LookupBinary, ImportTakesTheSourceGivenForTheRun) {
    Settings(db.IniLines("tmdb", kKey));
    std::ofstream(base / "titel.txt") << "Titel\nMatrix\n";
    // --source wikidata overrides the configured tmdb for this run alone.
    ToolResult import = Cli({"import", "titel.txt", "--source", "wikidata"});
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_NE(import.err.find("mit Daten aus der Onlinedatenbank: 1"), std::string::npos) << import.err;
    ToolResult list = Cli({"list", "--columns", "Filmtitel,Laufzeit", "--format", "csv"});
    EXPECT_NE(list.out.find("Matrix"), std::string::npos) << list.out;
    // The configured source only (TMDb), here refusing the key: the films keep their titles, exit 3.
    std::ofstream(base / "titel.txt") << "Titel\nZweiter Film\n";
    db.tmdbFault = fake::Fault::kKeyRefused;
    ToolResult refused = Cli({"import", "titel.txt"});
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.err.find("Filmdatenbanken (TMDb)"), std::string::npos) << refused.err;
    // An unknown source ends the run with 2.
    EXPECT_EQ(Cli({"import", "titel.txt", "--source", "nirgends"}).status, 2);
}

}  // namespace
