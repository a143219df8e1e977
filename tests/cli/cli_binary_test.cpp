// cinaro-cli as a user calls it: the real binary, started from a directory
// other than the program folder, with relative file names.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/online/loopback.h"
#include "tools/sample_server/sample_server.h"

#ifdef CINARO_TEST_QT_JSON
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#endif

namespace fs = std::filesystem;

namespace {

// One run of the tool: its exit status, or -1 if it did not exit normally, as when killed by a
// signal, and everything it wrote to standard output and standard error.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Reads a whole file as bytes, with no newline translation.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Writes the bytes exactly as given, replacing any earlier content.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Replaces the child process with the tool.
[[noreturn]] void ExecTool(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(CINARO_CLI_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // execv returns only on failure. _exit then ends the child with 127 without running exit
    // handlers or flushing stdio buffers inherited from the parent.
    execv(CINARO_CLI_BINARY, argv.data());
    _exit(127);
}

// Each test gets a fresh directory under /tmp holding its program folders, the working directory
// arbeit the tool runs in, and the files that catch its output. TearDown deletes all of it.
class CliBinary : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place, so pattern then names the created directory.
        char pattern[] = "/tmp/cinaro-cli-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        work = base / "arbeit";
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(base); }

    // A program folder as the launcher prepares it, its database on a closed port.
    fs::path MakeFolder(const std::string& name) {
        fs::path folder = base / name;
        fs::create_directories(folder / "daten");
        fs::create_directories(folder / "bilder");
        // Each call points endpoint at a newly chosen closed port. A test that needs an earlier
        // folder's address must copy it before calling again.
        endpoint = "http://127.0.0.1:" + std::to_string(RawServer::ClosedPort());
        WriteFile(folder / "daten" / "cinaro.ini", "[GLOBAL]\r\nOnlineDB=" + endpoint + "\r\n");
        return folder;
    }

    // Runs the binary in `work` with standard input from /dev/null.
    ToolRun Cli(const std::vector<std::string>& args) { return Collect(Launch(args)); }

    // Starts the binary as Cli does, without waiting; `user` other than -1 runs
    // it as that user (the test then runs as root).
    pid_t Launch(const std::vector<std::string>& args, uid_t user = uid_t(-1)) {
        // Every launch writes to the same two files in base and truncates them. Only one launched
        // run can be collected at a time, and other concurrent runs send their output elsewhere.
        fs::path out = base / "stdout", err = base / "stderr";
        pid_t pid = fork();
        if (pid == 0) {
            // Running in work makes relative arguments such as ../a and file names resolve from
            // there. If the chdir fails, the child exits with 127, as a failed exec does.
            if (chdir(work.c_str()) != 0) _exit(127);
            int in = open("/dev/null", O_RDONLY);
            int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            // With standard input on /dev/null, any prompt reads end of file instead of waiting.
            dup2(in, 0);
            dup2(o, 1);
            dup2(e, 2);
            // Supplementary groups and the group id have to be dropped before setuid, because
            // afterwards the process may no longer change them; the uid doubles as gid. Status 126
            // tells a failed switch apart from a failed exec.
            if (user != uid_t(-1) && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0))
                _exit(126);
            ExecTool(args);
        }
        return pid;
    }
    // Waits for a started binary and reads what it wrote.
    ToolRun Collect(pid_t pid) {
        ToolRun r;
        int status = 0;
        waitpid(pid, &status, 0);
        // A run killed by a signal reports -1, which the restore tests rely on.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(base / "stdout");
        r.err = ReadFile(base / "stderr");
        return r;
    }

    // Runs the binary with standard input and standard error on a
    // pseudo-terminal (standard output to a file); `typed` is what the user
    // types. Gives what the terminal showed in `err`.
    ToolRun OnTerminal(const std::vector<std::string>& args, const std::string& typed = "") {
        ToolRun r;
        // O_NOCTTY keeps the master from becoming the test's controlling terminal. grantpt and
        // unlockpt must come before the slave can be opened.
        int master = posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(master, 0);
        grantpt(master);
        unlockpt(master);
        std::string slave = ptsname(master);
        fs::path out = base / "stdout";
        pid_t pid = fork();
        if (pid == 0) {
            // setsid leaves the child without a terminal, so opening the slave makes it the
            // controlling terminal. Standard input and standard error are then terminals, while
            // standard output goes to a file.
            setsid();
            int t = open(slave.c_str(), O_RDWR);
            int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (t < 0 || chdir(work.c_str()) != 0) _exit(127);
            dup2(t, 0);
            dup2(o, 1);
            dup2(t, 2);
            ExecTool(args);
        }
        // The typed answer is written before any reading and waits in the terminal's input queue
        // until the tool reads it.
        if (!typed.empty()) {
            EXPECT_EQ(write(master, typed.data(), typed.size()), ssize_t(typed.size()));
        }
        char buffer[4096];
        for (;;) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;  // EIO once the program has closed the terminal
            r.err.append(buffer, static_cast<size_t>(n));
        }
        int status = 0;
        // The read loop ends only once no process holds the slave open, so the child has finished
        // with the terminal before waitpid.
        waitpid(pid, &status, 0);
        close(master);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(out);
        return r;
    }

    fs::path base, work;
    std::string endpoint;
};

// The three spellings of help print the full help on standard output with status 0. help COMMAND
// and COMMAND --help print that command's usage. A bad option value gives status 2 with message
// and usage on standard error and nothing on standard output. A missing folder gives status 1.
TEST_F(CliBinary, HelpAndUsageErrors) {
    for (const char* help : {"--help", "-h", "help"}) {
        ToolRun r = Cli({help});
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_NE(r.out.find("Exit-Status"), std::string::npos) << help;
        EXPECT_NE(r.out.find("cinaro-cli --dir ~/filme export liste.csv"), std::string::npos) << help;
    }
    ToolRun import = Cli({"help", "import"});
    EXPECT_EQ(import.status, 0);
    EXPECT_NE(import.out.find("--column N"), std::string::npos);
    // Position 0 means the command's help starts with its usage line.
    EXPECT_EQ(Cli({"restore", "--help"}).out.find("Aufruf: cinaro-cli [--dir ORDNER] restore"), 0u);

    ToolRun bad = Cli({"list", "--mode", "bunt"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("Unbekannter Modus \"bunt\""), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("Aufruf: cinaro-cli [--dir ORDNER] list"), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.out.empty());
    EXPECT_EQ(Cli({"--dir", (base / "fehlt").string(), "list"}).status, 1);
}

// The same three titles come once from a spreadsheet's UTF-8 export (BOM, semicolons, CRLF) and
// once from a Windows-1252 file with commas and a quoted field holding a comma. Both folders must
// end up listing identical films.
TEST_F(CliBinary, ImportsSpreadsheetAndWindowsFilesAlikeAndWarnsWhenOffline) {
    MakeFolder("a");
    const std::string endpointA = endpoint;
    MakeFolder("b");
    const std::string endpointB = endpoint;
    // What a German spreadsheet saves as "CSV UTF-8", and a hand-written Windows file.
    WriteFile(work / "tabelle.csv",
              "\xEF\xBB\xBFNr;Titel;Jahr\r\n1;Schneek\xC3\xB6nig;2001\r\n2;Hund, Katze;2004\r\n3;\xC3\x84rger;1999\r\n");
    WriteFile(work / "liste.txt", "Nr,Titel\n1,Schneek\xF6nig\n2,\"Hund, Katze\"\n3,\xC4rger\n");

    ToolRun ra = Cli({"--dir", "../a", "import", "tabelle.csv"});
    // --dir is accepted after the command too, and in the --dir=PATH form.
    ToolRun rb = Cli({"import", "liste.txt", "--dir=../b"});
    for (auto [r, address] : {std::pair{&ra, endpointA}, std::pair{&rb, endpointB}}) {
        // Status 3 marks an import that stored the films but could not reach the online database
        // for some of them, here all three.
        EXPECT_EQ(r->status, 3) << r->err;
        EXPECT_NE(r->err.find("Die Onlinedatenbank " + address + " war f\xC3\xBCr 3 Titel nicht erreichbar"),
                  std::string::npos)
            << r->err;
        EXPECT_NE(r->err.find("nur mit dem Titel:                 3"), std::string::npos) << r->err;
        // Not a terminal: no progress lines.
        EXPECT_EQ(r->err.find("von 3"), std::string::npos) << r->err;
        // Off a terminal the output holds no carriage returns at all.
        EXPECT_EQ(r->err.find('\r'), std::string::npos);
    }
    ToolRun la = Cli({"list", "--dir", "../a", "--mode", "all", "--columns", "Filmtitel", "--format", "csv"});
    ToolRun lb = Cli({"list", "--dir", "../b", "--mode", "all", "--columns", "Filmtitel", "--format", "csv"});
    EXPECT_EQ(la.status, 0);
    // The list is written as UTF-8 with LF line ends and quoted fields, whatever encoding the
    // import read.
    EXPECT_EQ(la.out, "\"Filmtitel\"\n\"Hund, Katze\"\n\"Schneek\xC3\xB6nig\"\n\"\xC3\x84rger\"\n");
    EXPECT_EQ(lb.out, la.out);
    // The title filter matches part of the title regardless of case, umlauts included: SCHNEEKÖ
    // finds Schneekönig.
    ToolRun found = Cli({"--dir", "../b", "list", "--title", "SCHNEEK\xC3\x96", "--columns", "Filmtitel", "--format", "csv"});
    EXPECT_EQ(found.out, "\"Filmtitel\"\n\"Schneek\xC3\xB6nig\"\n");

    // A second import skips what is stored.
    ToolRun again = Cli({"--dir", "../a", "import", "tabelle.csv"});
    // Nothing new to store gives status 0 although the database is still unreachable.
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("schon gespeichert:   3"), std::string::npos) << again.err;
}

// A title with double quotes is stored without them, and an unknown FSK is listed as o.A. Each
// JSON object carries the film's nummer besides the chosen columns.
TEST_F(CliBinary, ListsJsonAndExportsRelativeToTheCurrentDirectory) {
    MakeFolder("a");
    WriteFile(work / "t.txt", "Titel\nSchneek\xF6nig\nZorro \"der Fuchs\"\n");
    ASSERT_EQ(Cli({"--dir", "../a", "import", "t.txt"}).status, 3);

    ToolRun json = Cli({"--dir", "../a", "list", "--mode", "all", "--columns", "Filmtitel,FSK", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
#ifdef CINARO_TEST_QT_JSON
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
    QJsonArray films = doc.array();
    ASSERT_EQ(films.size(), 2);
    EXPECT_EQ(films[0].toObject()["Filmtitel"].toString(), QString::fromUtf8("Schneek\xC3\xB6nig"));
    EXPECT_EQ(films[0].toObject()["nummer"].toInt(), 1);
    EXPECT_EQ(films[0].toObject()["FSK"].toString(), "o.A.");
    EXPECT_EQ(films[1].toObject()["Filmtitel"].toString(), "Zorro der Fuchs");
#else
    GTEST_SKIP() << "no JSON parser without Qt";
#endif

    // export resolves its file name from the directory the tool was started in, not the program
    // folder. By default it writes Windows-1252 with CRLF line ends; with --encoding utf-8 it
    // writes UTF-8 with a BOM.
    ToolRun plain = Cli({"export", "liste.csv", "--dir", "../a", "--mode", "all", "--columns", "Filmtitel"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(ReadFile(work / "liste.csv"), "\"Filmtitel\"\r\n\"Schneek\xF6nig\"\r\n\"Zorro der Fuchs\"\r\n");
    ToolRun utf8 = Cli({"export", "utf8.csv", "--encoding", "utf-8", "--dir", "../a", "--mode", "all", "--columns",
                    "Filmtitel"});
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(ReadFile(work / "utf8.csv"),
              "\xEF\xBB\xBF\"Filmtitel\"\r\n\"Schneek\xC3\xB6nig\"\r\n\"Zorro der Fuchs\"\r\n");
    EXPECT_FALSE(fs::exists(base / "a" / "liste.csv"));
}

TEST_F(CliBinary, CtrlCStopsAnImportWithStatus130) {
    // A database that answers every title slowly, with no hits.
    LoopbackHttp slow;
    // Each request waits 150 ms and returns an empty result, so 40 titles take at least 6 seconds
    // and the interrupt lands in the middle.
    slow.http.Get("/partner/kranholt/xml.php", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        res.set_content("<DVDDB>\n</DVDDB>\n", "text/xml");
    });
    slow.Start();
    fs::path a = MakeFolder("a");
    // The ini is rewritten to point at the slow server instead of the closed port.
    WriteFile(a / "daten" / "cinaro.ini", "[GLOBAL]\r\nOnlineDB=" + slow.Base() + "\r\n");
    std::string titles = "Titel\n";
    for (int i = 1; i <= 40; ++i) titles += "Film " + std::to_string(i) + "\n";
    WriteFile(work / "viele.txt", titles);

    pid_t pid = Launch({"--dir", "../a", "import", "viele.txt"});
    // Waits up to 5 seconds (500 × 10 ms) until the server has seen two requests, so the import is
    // under way when SIGINT, the signal of Ctrl+C, arrives.
    for (int i = 0; i < 500 && slow.Targets().size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(slow.Targets().size(), 2u);
    kill(pid, SIGINT);
    ToolRun r = Collect(pid);
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_NE(r.err.find("Import abgebrochen"), std::string::npos) << r.err;
    ToolRun list = Cli({"--dir", "../a", "list", "--mode", "all", "--columns", "Filmtitel", "--format", "csv"});
    // The CSV lines minus the header line give the stored films: some, but not all 40.
    const auto stored = std::count(list.out.begin(), list.out.end(), '\n') - 1;
    EXPECT_GE(stored, 1);
    EXPECT_LT(stored, 40);
    EXPECT_NE(Cli({"help", "import"}).out.find("130, wenn der Import mit Strg+C angehalten wurde"), std::string::npos);
}

TEST_F(CliBinary, ListsAndExportsAFolderItMayOnlyRead) {
    fs::path a = MakeFolder("a");
    WriteFile(work / "t.txt", "Titel\nEins\nZwei\n");
    ASSERT_EQ(Cli({"--dir", "../a", "import", "t.txt"}).status, 3);
    // Read-only for whoever runs the tool: another user when the test runs as
    // root (root may write anyway), else the folder's write bits taken away.
    const bool root = geteuid() == 0;
    const uid_t nobody = 65534;
    fs::path out = base / "ausgabe";
    fs::create_directories(out);
    // The output directory and work are open to everyone so that the other user can run in work
    // and write the export. base must be traversable by others to reach them.
    fs::permissions(out, fs::perms::all);
    fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(work, fs::perms::all);
    // The program folder and its subfolders lose all write bits, and the data files that exist
    // become read-only.
    for (const fs::path& p : {a, a / "daten", a / "bilder"})
        fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    for (const char* f : {"film.dat", "darsteller.dat", "cinaro.ini"})
        if (fs::exists(a / "daten" / f)) fs::permissions(a / "daten" / f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const uid_t user = root ? nobody : uid_t(-1);

    ToolRun list = Collect(Launch({"--dir", "../a", "list", "--mode", "all", "--columns", "Filmtitel", "--format", "csv"}, user));
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "\"Filmtitel\"\n\"Eins\"\n\"Zwei\"\n") << list.err;
    ToolRun csv = Collect(Launch({"--dir", "../a", "export", (out / "liste.csv").string()}, user));
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.err.find("(2 Film(e))"), std::string::npos) << csv.err;
    EXPECT_NE(ReadFile(out / "liste.csv").find("Zwei"), std::string::npos);

    // The write bits come back so that TearDown can delete the folder when the test does not run
    // as root.
    for (const fs::path& p : {a, a / "daten", a / "bilder"}) fs::permissions(p, fs::perms::owner_all);
    for (const char* f : {"film.dat", "darsteller.dat", "cinaro.ini"})
        if (fs::exists(a / "daten" / f)) fs::permissions(a / "daten" / f, fs::perms::owner_read | fs::perms::owner_write);
}

// backup writes the archive relative to work. restore --yes replaces all data in the folder with
// the archive and keeps the replaced data as vor-wiederherstellung.bkp in the program folder.
TEST_F(CliBinary, RestoreKeepsTheDataBeforeItAndCreatesAMissingFolder) {
    fs::path a = MakeFolder("a");
    WriteFile(work / "eins.txt", "Titel\nEins\n");
    WriteFile(work / "zwei.txt", "Titel\nZwei\n");
    const std::vector<std::string> titles = {"--dir", "../a", "list", "--mode", "all", "--columns", "Filmtitel",
                                             "--format", "csv"};
    ASSERT_EQ(Cli({"--dir", "../a", "import", "eins.txt"}).status, 3);
    ToolRun backup = Cli({"--dir", "../a", "backup", "eins.bkp"});
    ASSERT_EQ(backup.status, 0) << backup.err;
    EXPECT_EQ(backup.err.find('\r'), std::string::npos);  // no progress off a terminal
    ASSERT_TRUE(fs::exists(work / "eins.bkp"));
    ASSERT_EQ(Cli({"--dir", "../a", "import", "zwei.txt"}).status, 3);
    EXPECT_EQ(Cli(titles).out, "\"Filmtitel\"\n\"Eins\"\n\"Zwei\"\n");

    ToolRun restore = Cli({"--dir", "../a", "restore", "eins.bkp", "--yes"});
    ASSERT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(Cli(titles).out, "\"Filmtitel\"\n\"Eins\"\n");
    ASSERT_TRUE(fs::exists(a / "vor-wiederherstellung.bkp"));

    // Restoring the safety copy undoes the restore, and is itself undoable.
    ToolRun undo = Cli({"--dir", "../a", "restore", "../a/vor-wiederherstellung.bkp", "--yes"});
    ASSERT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(Cli(titles).out, "\"Filmtitel\"\n\"Eins\"\n\"Zwei\"\n");
    // The restore that undid the first one left its own safety copy, so restoring that copy
    // returns to the one-title state.
    ASSERT_EQ(Cli({"--dir", "../a", "restore", "../a/vor-wiederherstellung.bkp", "--yes"}).status, 0);
    EXPECT_EQ(Cli(titles).out, "\"Filmtitel\"\n\"Eins\"\n");

    // A nested target folder that does not exist yet is created, here ../neu/sammlung.
    ToolRun fresh = Cli({"restore", "eins.bkp", "--yes", "--dir", "../neu/sammlung"});
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(Cli({"--dir", "../neu/sammlung", "list", "--mode", "all", "--columns", "Filmtitel", "--format", "csv"})
                  .out,
              "\"Filmtitel\"\n\"Eins\"\n");
}

// A folder with one film in a backup and two in the folder, a cover that
// differs and an undo copy from an earlier restore.
class CliRestoreMoves : public CliBinary {
protected:
    // The cover reads Cover eins in the backup and Cover zwei in the folder, and the existing
    // safety copy has known content. Each test can thus tell which state the folder ends in.
    void SetUp() override {
        CliBinary::SetUp();
        a = MakeFolder("a");
        WriteFile(work / "eins.txt", "Titel\nEins\n");
        WriteFile(work / "zwei.txt", "Titel\nZwei\n");
        ASSERT_EQ(Cli({"--dir", "../a", "import", "eins.txt"}).status, 3);
        WriteFile(a / "bilder" / "dvd1.jpg", "Cover eins");
        ASSERT_EQ(Cli({"--dir", "../a", "backup", "eins.bkp"}).status, 0);
        ASSERT_EQ(Cli({"--dir", "../a", "import", "zwei.txt"}).status, 3);
        WriteFile(a / "bilder" / "dvd1.jpg", "Cover zwei");
        WriteFile(a / "vor-wiederherstellung.bkp", "die fr\xC3\xBChere Sicherung");
    }
    void TearDown() override {
        for (const char* v : {"LD_PRELOAD", "CINARO_FAIL_RENAME", "CINARO_FAIL_RENAME_TIMES", "CINARO_KILL_AT_RENAME"})
            unsetenv(v);
        CliBinary::TearDown();
    }
    // Runs the restore with renames onto daten/film.dat refused or fatal.
    ToolRun RestoreWith(const char* variable, const char* times = "1") {
        // The shim is preloaded for this one run only. The first variable names the rename target
        // the shim acts on, and CINARO_FAIL_RENAME_TIMES is passed on to it. LD_PRELOAD is unset
        // at once so that later runs such as Titles work normally; TearDown clears the rest.
        setenv("LD_PRELOAD", CINARO_FAIL_RENAME_SHIM, 1);
        setenv(variable, "daten/film.dat", 1);
        setenv("CINARO_FAIL_RENAME_TIMES", times, 1);
        ToolRun r = Cli({"--dir", "../a", "restore", "eins.bkp", "--yes"});
        unsetenv("LD_PRELOAD");
        return r;
    }
    std::string Titles() {
        return Cli({"--dir", "../a", "list", "--mode", "all", "--columns", "Filmtitel", "--format", "csv"}).out;
    }
    // A staging folder or a journal in the program folder means a restore is not settled yet.
    bool Unsettled() { return fs::exists(a / ".cinaro-staging") || fs::exists(a / ".cinaro-restore.journal"); }

    fs::path a;
    const std::string one = "\"Filmtitel\"\n\"Eins\"\n", two = "\"Filmtitel\"\n\"Eins\"\n\"Zwei\"\n";
};

TEST_F(CliRestoreMoves, AFileThatCannotBeReplacedUndoesTheRestoreOrLeavesItToTheNextStart) {
    // One refused rename onto film.dat rolls the restore back. The status is 1 and the error names
    // the file and the reason. The titles, the cover and the earlier safety copy are as before,
    // and nothing is left unsettled.
    ToolRun undone = RestoreWith("CINARO_FAIL_RENAME");
    EXPECT_EQ(undone.status, 1);
    EXPECT_NE(undone.err.find("Wiederherstellung r\xC3\xBC" "ckg\xC3\xA4ngig gemacht"), std::string::npos) << undone.err;
    EXPECT_NE(undone.err.find("daten/film.dat konnte nicht ersetzt werden (Zugriff verweigert)"), std::string::npos)
        << undone.err;
    EXPECT_EQ(undone.err.find("Hardwarefehler"), std::string::npos);
    EXPECT_EQ(Titles(), two);
    EXPECT_EQ(ReadFile(a / "bilder" / "dvd1.jpg"), "Cover zwei");
    EXPECT_EQ(ReadFile(a / "vor-wiederherstellung.bkp"), "die fr\xC3\xBChere Sicherung");
    EXPECT_FALSE(Unsettled());

    // Refused also on the way back: all stays for the next start, which finishes it.
    ToolRun stuck = RestoreWith("CINARO_FAIL_RENAME", "0");
    EXPECT_EQ(stuck.status, 1);
    EXPECT_NE(stuck.err.find("Wiederherstellung nicht abgeschlossen"), std::string::npos) << stuck.err;
    EXPECT_TRUE(Unsettled());
    // The list run first finishes the pending restore, so it already shows the restored title and
    // leaves nothing unsettled.
    EXPECT_EQ(Titles(), one);
    EXPECT_FALSE(Unsettled());
    EXPECT_EQ(ReadFile(a / "bilder" / "dvd1.jpg"), "Cover eins");
    // With the undo copy of that restore in place.
    ASSERT_EQ(Cli({"--dir", "../a", "restore", "../a/vor-wiederherstellung.bkp", "--yes"}).status, 0);
    EXPECT_EQ(Titles(), two);
    EXPECT_EQ(ReadFile(a / "bilder" / "dvd1.jpg"), "Cover zwei");
}

TEST_F(CliRestoreMoves, ARestoreKilledAmongItsMovesIsFinishedWithItsUndoCopy) {
    // The shim kills the tool at the rename onto film.dat, leaving the restore halfway.
    ToolRun killed = RestoreWith("CINARO_KILL_AT_RENAME");
    EXPECT_EQ(killed.status, -1);  // killed
    EXPECT_TRUE(Unsettled());
    EXPECT_EQ(Titles(), one);  // the next start finishes it
    EXPECT_FALSE(Unsettled());
    // No temporary .neu copy is left. The safety copy now holds the data from before the killed
    // restore, as restoring it shows.
    EXPECT_FALSE(fs::exists(a / "vor-wiederherstellung.bkp.neu"));
    ASSERT_NE(ReadFile(a / "vor-wiederherstellung.bkp"), "die fr\xC3\xBChere Sicherung");
    ASSERT_EQ(Cli({"--dir", "../a", "restore", "../a/vor-wiederherstellung.bkp", "--yes"}).status, 0);
    EXPECT_EQ(Titles(), two);
}

// Another instance imports (people first, then the films naming them) while
// backups are taken: each backup must restore into a folder whose films name
// only people it holds.
TEST_F(CliBinary, BackupsTakenDuringAnImportAreConsistent) {
    // The sample server answers online lookups from the sample data, so the import stores films
    // together with their people.
    sample::Server server{sample::SourceDataFolder()};
    ASSERT_TRUE(server.Loaded());
    ASSERT_GT(server.Start(), 0);
    const fs::path folder = MakeFolder("a");
    // A film register large enough that coding it takes a while, as in a real
    // collection: one stored film copied under 3000 numbers.
    WriteFile(work / "eins.txt", "Titel\nEins\n");
    ASSERT_EQ(Cli({"--dir", "../a", "import", "eins.txt"}).status, 3);
    // The one stored record is copied 3000 times, with Nummer at offset 1 and Extern at offset 5
    // rewritten as the little-endian numbers 1 to 3000. The result is a film.dat of 10,800,000
    // bytes.
    const std::string film = ReadFile(folder / "daten" / "film.dat");
    std::string films;
    for (uint32_t n = 1; n <= 3000; ++n) {
        std::string copy = film;
        for (int at : {1, 5})  // Nummer and Extern
            for (int b = 0; b < 4; ++b) copy[at + b] = static_cast<char>(n >> (8 * b));
        films += copy;
    }
    WriteFile(folder / "daten" / "film.dat", films);
    WriteFile(folder / "daten" / "cinaro.ini", "[GLOBAL]\r\nOnlineDB=" + server.BaseUrl() + "\r\n");
    // Each title many times: the import must last for several backups.
    std::string titles = "Titel\n";
    for (int round = 0; round < 20; ++round)
        for (const sample::Film& f : server.Films()) titles += f.title + "\n";
    WriteFile(work / "alle.txt", titles);
    // The import runs in its own child with output on /dev/null, so it does not share the stdout
    // and stderr files that the backups' Cli runs use.
    pid_t import = fork();
    if (import == 0) {
        if (chdir(work.c_str()) != 0) _exit(127);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        ExecTool({"--dir", "../a", "import", "alle.txt"});
    }
    int backups = 0;
    // Backups follow one another while waitpid with WNOHANG returns 0, that is while the import
    // still runs, up to 60. After the 60th the import is waited for, so no child is left behind.
    for (; backups < 60 && waitpid(import, nullptr, WNOHANG) == 0; ++backups) {
        ToolRun b = Cli({"--dir", "../a", "backup", "b" + std::to_string(backups) + ".bkp"});
        ASSERT_EQ(b.status, 0) << b.err;
    }
    if (backups == 60) waitpid(import, nullptr, 0);
    // At least three backups show that the import really overlapped them.
    EXPECT_GE(backups, 3);
    int bad = 0;
    // Each backup is restored into its own new folder r<i>, and a non-zero check status there
    // counts as an inconsistent backup.
    for (int i = 0; i < backups; ++i) {
        std::string target = "../r" + std::to_string(i);
        ToolRun r = Cli({"--dir", target, "restore", "b" + std::to_string(i) + ".bkp", "--yes"});
        ASSERT_EQ(r.status, 0) << r.err;
        ToolRun check = Cli({"--dir", target, "check"});
        if (check.status != 0) {
            ++bad;
            ADD_FAILURE() << "backup " << i << ":\n" << check.out << check.err;
        }
    }
    std::printf("%d backups during the import, %d inconsistent\n", backups, bad);
}

}  // namespace

namespace {

// With standard error on a terminal, the tool shows progress on one line. A carriage return
// rewrites the line, and ESC [K clears the rest of it.
TEST_F(CliBinary, OnATerminalShowsProgressInPlaceAndAsksBeforeRestoring) {
    fs::path a = MakeFolder("a");
    WriteFile(work / "t.txt", "Titel\nEins\nZwei\n");
    ToolRun import = OnTerminal({"--dir", "../a", "import", "t.txt"});
    EXPECT_EQ(import.status, 3) << import.err;
    // One line, rewritten for each title, then the report on a line of its own.
    EXPECT_NE(import.err.find("\r0 von 2 (0 %) Eins\x1b[K\r1 von 2 (50 %) Zwei\x1b[K\r2 von 2 (100 %) \x1b[K"),
              std::string::npos)
        << import.err;
    EXPECT_NE(import.err.find("\r\nImport beendet: 2 neue Filme"), std::string::npos) << import.err;

    // A 300000-byte cover gives the backup data enough for a size and rate line.
    WriteFile(a / "bilder" / "dvd1.jpg", std::string(300000, 'j'));
    ToolRun backup = OnTerminal({"--dir", "../a", "backup", "s.bkp"});
    ASSERT_EQ(backup.status, 0) << backup.err;
    EXPECT_NE(backup.err.find(" MB (100 %), "), std::string::npos) << backup.err;
    EXPECT_NE(backup.err.find(" MB/s"), std::string::npos) << backup.err;

    WriteFile(a / "bilder" / "dvd1.jpg", "neu");
    // Without --yes the restore asks on the terminal, naming the folder by its canonical path with
    // a trailing slash. Answering n gives status 1 and changes nothing, not even a safety copy.
    ToolRun no = OnTerminal({"--dir", "../a", "restore", "s.bkp"}, "n\n");
    EXPECT_EQ(no.status, 1) << no.err;
    EXPECT_NE(no.err.find("Alle Daten in " + fs::canonical(a).string() + "/ werden durch die Sicherung vom"),
              std::string::npos)
        << no.err;
    EXPECT_NE(no.err.find("Fortfahren? [j/N]"), std::string::npos) << no.err;
    EXPECT_EQ(ReadFile(a / "bilder" / "dvd1.jpg"), "neu");
    EXPECT_FALSE(fs::exists(a / "vor-wiederherstellung.bkp"));

    // j confirms, so the backup's cover comes back and a safety copy appears.
    ToolRun yes = OnTerminal({"--dir", "../a", "restore", "s.bkp"}, "j\n");
    EXPECT_EQ(yes.status, 0) << yes.err;
    EXPECT_EQ(ReadFile(a / "bilder" / "dvd1.jpg"), std::string(300000, 'j'));
    EXPECT_TRUE(fs::exists(a / "vor-wiederherstellung.bkp"));
}

}  // namespace

// What a poppler tool prints for a file (pdftotext to standard output).
std::string PdfTool(const std::string& tool, const fs::path& pdf) {
    std::string all;
    // rfind at position 0 tests for a prefix. Only pdftotext needs - to print to standard output,
    // and 2>&1 brings error messages into the result.
    const std::string to = tool.rfind("pdftotext", 0) == 0 ? " -" : "";
    // popen runs the command through the shell with the path in single quotes. If popen fails, the
    // result is an empty string.
    if (FILE* p = popen((tool + " '" + pdf.string() + "'" + to + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) all.append(buffer, n);
        pclose(p);
    }
    return all;
}

#ifdef CINARO_CLI_PRINT
TEST_F(CliBinary, PrintsCoversAndListsIntoPdfWithoutADisplay) {
    sample::Server server{sample::SourceDataFolder()};
    ASSERT_TRUE(server.Loaded());
    ASSERT_GT(server.Start(), 0);
    const fs::path folder = MakeFolder("a");
    WriteFile(folder / "daten" / "cinaro.ini", "[GLOBAL]\r\nOnlineDB=" + server.BaseUrl() + "\r\n");
    WriteFile(work / "t.txt", "Titel\nDie lange Nacht am Hafen\nNebelwald\nGibt es nirgends\n");
    ASSERT_EQ(Cli({"--dir", "../a", "import", "t.txt"}).status, 0);
    // Neither a display nor the platform asked for in the environment is used.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    // print-cover writes one 842 × 595 point page, landscape A4, with the cover at its stored 120
    // × 170 pixels and a note about the resolution.
    ToolRun cover = Cli({"--dir", "../a", "print-cover", "1", "--pdf", "einlage.pdf"});
    ASSERT_EQ(cover.status, 0) << cover.err;
    EXPECT_NE(cover.err.find("Aufl\xC3\xB6sung"), std::string::npos) << cover.err;  // a 120 x 170 cover
    const fs::path pdf = work / "einlage.pdf";
    EXPECT_NE(PdfTool("pdfinfo", pdf).find("Pages:           1\n"), std::string::npos);
    EXPECT_NE(PdfTool("pdfinfo", pdf).find("842 x 595 pts"), std::string::npos) << PdfTool("pdfinfo", pdf);
    const std::string text = PdfTool("pdftotext -layout", pdf);
    // at moves forward with each hit, so the lines must appear in this order.
    size_t at = 0;
    for (const char* line : {"Die lange Nacht am Hafen", "Erschienen: 1998", "Regie: Henrike Albers",
                             "Laufzeit: 104 min.", "FSK: Freigegeben ab 12 Jahren"}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found;
    }
    EXPECT_NE(PdfTool("pdfimages -list", pdf).find(" 120   170 "), std::string::npos);

    // --xxl takes the large cover when it is there, else the normal one with a note.
    ToolRun noLarge = Cli({"--dir", "../a", "print-cover", "1", "--pdf", "ohne.pdf", "--xxl"});
    EXPECT_EQ(noLarge.status, 0) << noLarge.err;
    EXPECT_NE(noLarge.err.find("xxl1001.jpg fehlt"), std::string::npos) << noLarge.err;
    EXPECT_NE(PdfTool("pdfimages -list", work / "ohne.pdf").find(" 120   170 "), std::string::npos);
    fs::create_directories(folder / "xxl");
    // Once xxl/xxl1001.jpg exists, --xxl prints the 360 × 510 image and the resolution note
    // disappears.
    fs::copy_file(sample::SourceDataFolder() / "covers" / "xxl1001.jpg", folder / "xxl" / "xxl1001.jpg");
    ToolRun large = Cli({"--dir", "../a", "print-cover", "1", "--xxl", "--pdf", "gross.pdf"});
    EXPECT_EQ(large.status, 0) << large.err;
    EXPECT_EQ(large.err.find("Aufl\xC3\xB6sung"), std::string::npos) << large.err;
    EXPECT_NE(PdfTool("pdfimages -list", work / "gross.pdf").find(" 360   510 "), std::string::npos);

    ToolRun list = Cli({"print-list", "--dir", "../a", "--mode", "all", "--columns", "Filmtitel,Jahrgang",
                        "--landscape", "--pdf", "liste.pdf"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.err.find("(3 Film(e))"), std::string::npos) << list.err;
    EXPECT_NE(PdfTool("pdfinfo", work / "liste.pdf").find("842 x 595 pts"), std::string::npos);
    const std::string listText = PdfTool("pdftotext -layout", work / "liste.pdf");
    for (const char* s : {"Seite 1 von 1", "Jahrgang", "Die lange Nacht am Hafen", "1998", "Nebelwald", "2020"})
        EXPECT_NE(listText.find(s), std::string::npos) << s << "\n" << listText;

    // Usage errors exit with 2 and other failures with 1. Each message must appear on standard
    // error, and no case may leave an x.pdf behind.
    struct Case { std::vector<std::string> args; int status; const char* message; };
    const Case cases[] = {
        {{"print-cover", "9", "--pdf", "x.pdf"}, 1, "Einen Film mit der Nummer 9 gibt es nicht"},
        {{"print-cover", "3", "--pdf", "x.pdf"}, 1, "hat kein Cover"},  // stored by title only
        {{"print-cover", "1x", "--pdf", "x.pdf"}, 2, "genau eine Filmnummer"},
        {{"print-cover", "1"}, 2, "braucht --pdf DATEI"},
        {{"print-cover", "1", "--pdf"}, 2, "--pdf braucht"},
        {{"print-cover", "1", "--pdf", "fehlt/x.pdf"}, 1, "konnte nicht geschrieben werden"},
        {{"print-list", "--mode", "bunt", "--pdf", "x.pdf"}, 2, "Unbekannter Modus"},
        {{"print-list", "--title", "zzz", "--pdf", "x.pdf"}, 1, "Die Liste ist leer"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--dir", "../a"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun r = Cli(args);
        EXPECT_EQ(r.status, c.status) << c.message << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(work / "x.pdf"));
}
#else
// Built without the print functions, print commands exit with 1 and say what is missing.
TEST_F(CliBinary, PrintCommandsNameWhatIsMissing) {
    MakeFolder("a");
    ToolRun r = Cli({"--dir", "../a", "print-cover", "1", "--pdf", "x.pdf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ohne die Druckfunktionen"), std::string::npos) << r.err;
}
#endif

// Moving in a collection through the real tool: the report on standard
// output, a dry run first, errors and their exit statuses.
TEST_F(CliBinary, ImportCollectionTakesOverASpreadsheetAfterADryRun) {
    fs::path folder = MakeFolder("filme");
    WriteFile(work / "sammlung.csv",
              "\xEF\xBB\xBFTitel;Jahr;Regie;Genre;Bewertung;Verliehen an;Verliehen am;Zustand\n"
              "Schöne Grüße;2004;Jürgen Roland;Komödie;8;Renée;01.03.2024;gut\n"
              "Amélie;2001;Jean-Pierre Jeunet;Komödie, Romanze;5;;;neu\n");
    const std::vector<std::string> command = {"--dir", folder.string(), "import-collection", "sammlung.csv"};
    std::vector<std::string> dry = command;
    dry.push_back("--dry-run");
    ToolRun trial = Cli(dry);
    EXPECT_EQ(trial.status, 0) << trial.err;
    EXPECT_NE(trial.out.find("Probelauf (Tabelle), nichts wurde gespeichert: 2 Filme würden übernommen."),
              std::string::npos)
        << trial.out;
    // The dry run may leave an empty film.dat, but no records in it.
    EXPECT_FALSE(fs::exists(folder / "daten" / "film.dat") && fs::file_size(folder / "daten" / "film.dat") > 0);

    ToolRun run = Cli(command);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Sammlung übernommen (Tabelle): 2 Filme gespeichert."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Felder nicht verstanden:    Zustand"), std::string::npos) << run.out;
    // Apart from its first line, the dry-run report is identical to the report of the real run.
    EXPECT_EQ(trial.out.substr(trial.out.find('\n')), run.out.substr(run.out.find('\n')));
    ToolRun list = Cli({"--dir", folder.string(), "list", "--columns", "Filmtitel,Regie,Bewertung,Verliehen an",
                        "--sort", "Filmtitel", "--format", "csv"});
    EXPECT_NE(list.out.find("Amélie"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("Schöne Grüße"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("Renée"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("Jean-Pierre Jeunet"), std::string::npos) << list.out;

    // A rerun stores nothing and counts both films as already there.
    ToolRun again = Cli(command);
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find(": 0 Filme gespeichert."), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("übersprungen, schon da:     2"), std::string::npos) << again.out;
}

// A truncated GCstar file is refused with status 1, an error on standard error, nothing on
// standard output and no stored records. A missing file name, an unknown format or duplicate mode
// and a bare --images are usage errors with status 2.
TEST_F(CliBinary, ImportCollectionRefusesWhatItCannotRead) {
    fs::path folder = MakeFolder("filme");
    WriteFile(work / "kaputt.gcs", "<?xml version=\"1.0\"?>\n<collection type=\"GCfilms\"><item title=\"A\">");
    ToolRun broken = Cli({"--dir", folder.string(), "import-collection", "kaputt.gcs"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("ist kein gültiges XML"), std::string::npos) << broken.err;
    EXPECT_EQ(broken.out, "");
    EXPECT_FALSE(fs::exists(folder / "daten" / "film.dat") && fs::file_size(folder / "daten" / "film.dat") > 0);

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"import-collection"},
             {"import-collection", "kaputt.gcs", "--format", "excel"},
             {"import-collection", "kaputt.gcs", "--duplicates", "twice"},
             {"import-collection", "kaputt.gcs", "--images"},
         }) {
        std::vector<std::string> full = {"--dir", folder.string()};
        full.insert(full.end(), args.begin(), args.end());
        ToolRun usage = Cli(full);
        EXPECT_EQ(usage.status, 2) << usage.err;
        EXPECT_NE(usage.err.find("Aufruf: cinaro-cli [--dir ORDNER] import-collection DATEI"), std::string::npos)
            << usage.err;
    }
    // --format reads a file whose content would say otherwise.
    WriteFile(work / "titel.txt", "Titel\nNebelwald\n");
    ToolRun forced = Cli({"--dir", folder.string(), "import-collection", "titel.txt", "--format", "gcstar"});
    EXPECT_EQ(forced.status, 1);
    EXPECT_NE(forced.err.find("ist kein gültiges XML"), std::string::npos) << forced.err;
}

// 1000 rows are imported and the process is killed with SIGKILL once film.dat holds at least 40
// records. The file must then consist of whole 3600-byte records and pass check. A rerun stores
// exactly the missing films and skips those already stored.
TEST_F(CliBinary, AKilledImportCollectionLeavesWholeRecordsAndARerunCompletesIt) {
    fs::path folder = MakeFolder("filme");
    const int total = 1000;
    std::string table = "Titel;Jahr;Regie;Genre\n";
    for (int i = 1; i <= total; ++i)
        table += "Film " + std::to_string(i) + ";" + std::to_string(1900 + i % 120) + ";Regie " +
                 std::to_string(i % 50) + ";Genre " + std::to_string(i % 7) + "\n";
    WriteFile(work / "gross.csv", table);
    const std::vector<std::string> command = {"--dir", folder.string(), "import-collection", "gross.csv"};
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(work.c_str()) != 0) _exit(127);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        ExecTool(command);
    }
    // Killed once some films are stored, well before the end.
    const fs::path films = folder / "daten" / "film.dat";
    std::error_code ec;
    // Polls every 0.5 ms for at most 20000 rounds, about 10 seconds. The error_code overloads keep
    // a file that does not exist yet from throwing.
    for (int i = 0; i < 20000 && !(fs::exists(films, ec) && fs::file_size(films, ec) >= 40 * 3600); ++i) usleep(500);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // If the import exits normally, it finished before the kill, and the test stops, since there
    // is no interrupted run to examine.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it was killed";

    const std::uintmax_t size = fs::file_size(films);
    EXPECT_EQ(size % 3600, 0u);
    ToolRun check = Cli({"--dir", folder.string(), "check"});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    const int stored = static_cast<int>(size / 3600);
    ToolRun rest = Cli(command);
    EXPECT_EQ(rest.status, 0) << rest.err;
    EXPECT_NE(rest.out.find(": " + std::to_string(total - stored) + " Filme gespeichert."), std::string::npos)
        << rest.out;
    EXPECT_NE(rest.out.find("übersprungen, schon da:     " + std::to_string(stored)), std::string::npos) << rest.out;
    EXPECT_EQ(fs::file_size(films), std::uintmax_t(total) * 3600);
}
