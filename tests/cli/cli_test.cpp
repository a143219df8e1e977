/*
 * Tests the command-line tool by calling RunCli in-process and comparing its exit status and its
 * standard and error output as whole strings. Each test first creates a TempProgramFolder and a
 * RecordingPort, then fills that folder through CFilm and CDarsteller so that RunCli reads the
 * same data files. The list and export cases check CSV and text output, how columns are parsed by
 * name, number and heading, and the exit codes for bad input. The backup, restore, check and --dir
 * cases also inspect the files the tool writes and the message boxes the port records. The
 * bounded-memory check runs the tool in a forked child.
 */
#include "cli/cli.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/global_daten.h"
#include "catalogue/cast.h"
#include "catalogue/film_columns.h"
#include "catalogue/film.h"
#include "cli/help_text.h"
#include "cli/list_names.h"
#include "platform/codepage.h"
#include "platform/clock.h"
#include "resources/string_table.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

// The exit status and everything the command wrote to each stream, kept apart so a test can
// require an empty standard output on failure.
struct CliRun {
    int status;
    std::string out, err;
};

// Fresh string streams for each call keep one run's output from leaking into the next comparison.
CliRun Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// ASSERT_TRUE in a void helper ends only this helper on failure, not the calling test. A borrower
// also sets the lent date 2.3.2010, which the lent list prints as "02.03.2010".
void AddFilm(const std::string& title, int year, int fsk, const std::string& borrower = "") {
    CFilm film;
    film.SetTitel(title);
    film.Jahrgang = year;
    film.FSK = fsk;
    if (!borrower.empty()) {
        film.SetName(borrower);
        film.VerliehenAm.Set(2, 3, 2010);
    }
    ASSERT_TRUE(film.Append());
}

// Three films: titles with a quote and with ";", one lent, one without age rating.
void AddSampleFilms() {
    // Appended in this order, so the films get Nummer 1, 2 and 3, as the stored-settings case
    // shows for "Mitte; Teil". The FSK values 2, 0 and 5 print as "12", "o.A." and "-".
    AddFilm("Zorro", 1999, 2);
    AddFilm("Alpha \"Beta\"", 2005, 0, "Karl");
    AddFilm("Mitte; Teil", 1980, 5);
}

}  // namespace

TEST(CliList, WritesTheListAsCsvFollowingOptionsAndSettings) {
    TempProgramFolder tpf;
    RecordingPort port;
    AddSampleFilms();
    struct Case {
        std::vector<std::string> args;
        std::string csv;
    } cases[] = {
        // Default columns 0, 3, 4, 5, 15 sorted by title; column 0 exports the title only.
        {{"list"},
         "\"Filmtitel\";\"Laufzeit\";\"FSK\";\"Jahrgang\";\"Bewertung\"\n"
         "\"Alpha Beta\";\"Keine Angabe\";\"o.A.\";\"2005\";\"0\"\n"
         "\"Mitte; Teil\";\"Keine Angabe\";\"-\";\"1980\";\"0\"\n"
         "\"Zorro\";\"Keine Angabe\";\"12\";\"1999\";\"0\"\n"},
        {{"list", "--columns", "1,5", "--sort", "5"},
         "\"Filmtitel\";\"Jahrgang\"\n\"Mitte; Teil\";\"1980\"\n\"Zorro\";\"1999\"\n\"Alpha Beta\";\"2005\"\n"},
        // The lent list always shows 9 and 10.
        {{"list", "--mode", "5", "--columns", "1"},
         "\"Filmtitel\";\"Verliehen am\";\"Verliehen an\"\n\"Alpha Beta\";\"02.03.2010\";\"Karl\"\n"},
        {{"list", "--title", "ALPHA", "--columns", "1"}, "\"Filmtitel\"\n\"Alpha Beta\"\n"},
        // Age class 5 "ab 6 Jahre": ratings 1-4 only.
        {{"list", "--mode", "4", "--select", "5", "--columns", "1"}, "\"Filmtitel\"\n\"Zorro\"\n"},
        {{"list", "--title", "nichts", "--columns", "1"}, "\"Filmtitel\"\n"},
        // Names instead of numbers; columns in the order given; sorting by a column not shown.
        {{"list", "--mode", "fsk", "--select", "AB 6 JAHRE", "--columns", "Filmtitel"}, "\"Filmtitel\"\n\"Zorro\"\n"},
        {{"list", "--mode", "all", "--columns", "Jahrgang,Filmtitel", "--sort", "jahrgang"},
         "\"Jahrgang\";\"Filmtitel\"\n\"1980\";\"Mitte; Teil\"\n\"1999\";\"Zorro\"\n\"2005\";\"Alpha Beta\"\n"},
        {{"list", "--mode", "all", "--columns", "Filmtitel", "--sort", "Jahrgang"},
         "\"Filmtitel\"\n\"Mitte; Teil\"\n\"Zorro\"\n\"Alpha Beta\"\n"},
        {{"list", "--mode", "lent", "--columns", "Verleihdatum,Filmtitel"},
         "\"Verliehen am\";\"Filmtitel\";\"Verliehen an\"\n\"02.03.2010\";\"Alpha Beta\";\"Karl\"\n"},
        {{"list", "--mode", "all", "--columns", "Filmtitel,FSK", "--format", "text"},
         "Filmtitel     FSK\nAlpha \"Beta\"  o.A.\nMitte; Teil   -\nZorro         12\n"},
    };
    // Every case must exit with 0 and match the expected output exactly, headings included. CSV
    // drops the quotes inside "Alpha \"Beta\"", while the text format keeps them and pads the
    // columns.
    for (const Case& c : cases) {
        CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 0) << c.args[1] << r.err;
        EXPECT_EQ(r.out, c.csv) << r.err;
    }

    // Without options the stored mode, selection and columns apply.
    CGlobalDaten settings;
    // Page 4 is the age-rating mode, as with --mode 4. Selection 9 with only columns 1 and 14
    // shown leaves just the unrated film, printed with its Nummer 3.
    settings.WriteInt("ListePage", 4);
    settings.WriteInt("ListeFSK", 9);  // "Filme ohne Angaben"
    // Every column is written, so no default survives and exactly columns 1 and 14 are shown.
    for (int n = 0; n < kListColumnCount; ++n) SetColumnShownSetting(settings, n, n == 1 || n == 14);
    CliRun stored = Cli({"list"});
    EXPECT_EQ(stored.status, 0);
    EXPECT_EQ(stored.out, "\"Filmtitel\";\"Nummer\"\n\"Mitte; Teil\";\"3\"\n");

    // export writes what list prints, as the program's CSV with CR LF.
    std::string file = (tpf.Path() / "liste.csv").string();
    // Same options as list, but written to a file. Sort 5 orders by Jahrgang: 1980, 1999, 2005.
    CliRun exported = Cli({"export", file, "--mode", "all", "--columns", "Filmtitel,Jahrgang", "--sort", "5"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    // The file ends each line with CR LF, while list on standard output uses LF alone.
    EXPECT_EQ(TempProgramFolder::ReadFile(file),
              "\"Filmtitel\";\"Jahrgang\"\r\n\"Mitte; Teil\";\"1980\"\r\n\"Zorro\";\"1999\"\r\n\"Alpha Beta\";\"2005\"\r\n");
}

// Every column of the table is a column of the tool: by name, by number and by
// heading, named in the help, and listed under its heading.
TEST(CliList, EveryTableColumnIsNamedAndAccepted) {
    TempProgramFolder tpf;
    RecordingPort port;
    AddSampleFilms();
    const std::string help = CommandHelpText("list");
    for (int c = 0; c < kListColumnCount; ++c) {
        const std::string name = kFilmColumns[c].name;
        SCOPED_TRACE(name);
        int parsed = -1;
        // Each column must parse by its name and by its index, and both must give back that same
        // index.
        EXPECT_TRUE(ParseListColumn(name, parsed) && parsed == c);
        EXPECT_TRUE(ParseListColumn(std::to_string(c), parsed) && parsed == c);
        // Two columns may share a heading; the heading then names one of them.
        EXPECT_TRUE(ParseListColumn(Cp1252ToUtf8(ColumnHeader(c)), parsed) && ColumnHeader(parsed) == ColumnHeader(c));
        // In the help, names that contain a space appear in quotes. Each entry is followed by a
        // comma, except the last, which ends with a period.
        const std::string quoted = name.find(' ') == std::string::npos ? name : '"' + name + '"';
        EXPECT_NE(help.find(std::to_string(c) + ' ' + quoted + (c + 1 < kListColumnCount ? "," : ".")),
                  std::string::npos);
        // The same column is both shown and used as the sort key, so every column must be sortable
        // as well as printable.
        CliRun r = Cli({"list", "--mode", "all", "--columns", name, "--sort", name, "--format", "csv"});
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string headings = r.out.substr(0, r.out.find('\n'));
        // ColumnHeader returns CP1252 text, so it is converted to UTF-8 before it is searched for
        // in the tool's output.
        EXPECT_NE(headings.find('"' + Cp1252ToUtf8(ColumnHeader(c)) + '"'), std::string::npos) << headings;
        // Four newlines mean the heading line plus one line for each of the three sample films,
        // whatever the column holds.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4);  // heading and three films
    }
    int parsed = -1;
    // One past the last index is rejected, and the help names the accepted range as "0 bis" the
    // last index.
    EXPECT_FALSE(ParseListColumn(std::to_string(kListColumnCount), parsed));
    EXPECT_NE(help.find("0 bis " + std::to_string(kListColumnCount - 1) + ":"), std::string::npos);
}

TEST(CliList, RejectsBadOptionsWithAMessage) {
    TempProgramFolder tpf;
    RecordingPort port;
    // The parent folder does not exist, so the command line is valid but writing fails, which
    // gives status 1 rather than 2.
    const std::string missing = (tpf.Path() / "fehlt" / "x.csv").string();
    const struct {
        std::vector<std::string> args;
        int status;  // 2: wrong command line, 1: the work failed
    } bad[] = {
        {{"list", "--mode", "7"}, 2},
        {{"list", "--mode", "bunt"}, 2},
        {{"list", "--mode"}, 2},
        {{"list", "--columns", "1,x"}, 2},
        {{"list", "--columns", "1,16"}, 2},
        {{"list", "--sort", "Farbe"}, 2},
        {{"list", "--mode", "0", "--select", "3"}, 2},
        {{"list", "--mode", "genre", "--select", "Gibt es nicht"}, 2},
        {{"list", "--title", "a", "--cast", "b"}, 2},
        {{"list", "--mode", "2", "--title", "a"}, 2},
        {{"list", "--format", "xml"}, 2},
        {{"list", "--bunt"}, 2},
        {{"export"}, 2},
        {{"export", "x.csv", "--format", "json"}, 2},
        {{"export", "x.csv", "--encoding", "latin9"}, 2},
        {{"export", missing}, 1},
        {{"backup"}, 2},
        {{"restore"}, 2},
        {{"restore", "a.bkp", "--bunt"}, 2},
        {{"check", "extra"}, 2},
        {{"zaubern"}, 2},
        {{"help", "zaubern"}, 2},
        {{"--dir"}, 2},
        {{}, 2},
    };
    // Every rejected call must name an error with the "Fehler: " prefix on the error stream and
    // write nothing to standard output.
    for (const auto& c : bad) {
        CliRun r = Cli(c.args);
        // The label for a failed expectation holds at most the first two arguments and stays empty
        // for the empty command line.
        std::string what = c.args.empty() ? "" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_NE(r.err.find("Fehler: "), std::string::npos) << what;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(CliBackup, BackupAndRestoreWithoutQuestions) {
    TempProgramFolder tpf;
    RecordingPort port;
    // A fixed date goes into the backup, and restore later prints it back as "Sicherung vom
    // 24.12.2008".
    SetTodayOverride(24, 12, 2008);
    // 5000 bytes of 'j', so the content restored later can be told apart from the "neu" written
    // over it.
    TempProgramFolder::WriteFile(tpf.Pictures("dvd1.jpg"), std::string(5000, 'j'));
    std::string backup = (tpf.Path() / "cinaro.bkp").string();
    CliRun made = Cli({"backup", backup});
    ASSERT_EQ(made.status, 0);
    // Backup reports success through the port's message box, not on standard output.
    EXPECT_EQ(port.LastText(),
              "<strong>Daten gesichert</strong><br>Alle Daten wurden erfolgreich gesichert unter " + backup);

    SetTodayOverride(1, 1, 2009);
    // The picture is overwritten before restoring, so getting the 5000 'j' bytes back proves the
    // restore wrote it.
    TempProgramFolder::WriteFile(tpf.Pictures("dvd1.jpg"), "neu");
    CliRun restored = Cli({"restore", backup});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(restored.out, "Sicherung vom 24.12.2008\n");
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Pictures("dvd1.jpg")), std::string(5000, 'j'));
    // The date override is cleared so later runs do not see the fixed date.
    ClearTodayOverride();

    // A checksum difference fails unless forced; no question is asked.
    std::string bytes = TempProgramFolder::ReadFile(backup);
    // XOR with 0x55 changes the byte at offset 344 whatever it held, so the stored checksum no
    // longer matches.
    bytes[72 + 272] ^= 0x55;
    std::string spoilt = (tpf.Path() / "falsch.bkp").string();
    TempProgramFolder::WriteFile(spoilt, bytes);
    // Clearing the boxes limits the count and the first-box check to this one restore.
    port.boxes.clear();
    EXPECT_EQ(Cli({"restore", spoilt}).status, 1);
    ASSERT_GE(port.boxes.size(), 2u);
    // The first box only has an OK button, so a run without an interactive user cannot be held up
    // by a question.
    EXPECT_EQ(port.boxes[0].style, unsigned(MB_OK));
    EXPECT_EQ(port.LastText(), LoadString(241));
    // --force restores despite the checksum mismatch, and it writes the 'j' picture back.
    EXPECT_EQ(Cli({"restore", spoilt, "--force"}).status, 0);

    // Another version is refused before anything is written.
    bytes[68] = 15;
    TempProgramFolder::WriteFile(spoilt, bytes);
    // The picture is reset to "neu" after the forced restore, so the read at the end shows whether
    // the refused restore wrote anything.
    TempProgramFolder::WriteFile(tpf.Pictures("dvd1.jpg"), "neu");
    EXPECT_EQ(Cli({"restore", spoilt, "--force"}).status, 1);
    EXPECT_EQ(port.LastText(), LoadString(244));
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Pictures("dvd1.jpg")), "neu");
}

TEST(CliCheck, CountsRecordsAndRepairs) {
    TempProgramFolder tpf;
    RecordingPort port;
    AddSampleFilms();
    for (const char* name : {"Ridley Scott", "Sigourney Weaver"}) {
        CDarsteller person;
        person.SetName(name);
        ASSERT_TRUE(person.Append());
    }
    CliRun clean = Cli({"check"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "Filme: 3\nDarsteller: 2\nBeschädigte Datensätze: 0\nReparierte Datensätze: 0\n");

    // A damaged occupancy mark in the second film's slot is repaired on reading.
    std::string films = TempProgramFolder::ReadFile(tpf.Data("film.dat"));
    // Offset kRecordSize is the first byte of the second slot, the occupancy mark this case
    // damages.
    films[CFilm::kRecordSize] = 7;
    TempProgramFolder::WriteFile(tpf.Data("film.dat"), films);
    CliRun repaired = Cli({"check"});
    // Status 1 reports the damage even though it was repaired. The next run returns 0 because the
    // repair was written back.
    EXPECT_EQ(repaired.status, 1);
    EXPECT_EQ(repaired.out, "Filme: 3\nDarsteller: 2\nBeschädigte Datensätze: 1\nReparierte Datensätze: 1\n");
    CliRun again = Cli({"check"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, clean.out);

    // A film naming a person who is not there, and two people sharing a Nummer.
    CDarsteller twin;
    {
        CFilm film;
        ASSERT_TRUE(film.LoadByNummer(1));
        // Cast entry 99 refers to nobody. Giving the twin Nummer 1 duplicates the first person's
        // number, so each problem is counted once.
        film.SetDarsteller(0, 1);
        film.SetDarsteller(1, 99);
        ASSERT_TRUE(film.Save());
        twin.SetName("Zwilling");
        ASSERT_TRUE(twin.Append());
        twin.Nummer = 1;
        ASSERT_TRUE(twin.Save());
    }
    CliRun links = Cli({"check"});
    EXPECT_EQ(links.status, 1);
    EXPECT_EQ(links.out, "Filme: 3\nDarsteller: 3\nBeschädigte Datensätze: 0\nReparierte Datensätze: 0\n"
                         "Doppelte Darsteller-Nummern: 1\nVerweise auf fehlende Darsteller: 1\n");
    {
        // Deleting the twin and clearing cast entry 1 restores a clean state, so the later checks
        // report only their own fault.
        ASSERT_TRUE(twin.Delete());
        CFilm film;
        ASSERT_TRUE(film.LoadByNummer(1));
        film.SetDarsteller(1, 0);
        ASSERT_TRUE(film.Save());
    }

    // Two films sharing their internal number, then two sharing their film
    // number: the header's Nummer at offset 1, Extern at 5 of a slot.
    {
        const std::string before = TempProgramFolder::ReadFile(tpf.Data("film.dat"));
        // Each patch starts from the saved bytes, so the second patch replaces the first instead
        // of adding to it.
        auto patched = [&](size_t slot, size_t offset, const std::string& valueOf) {
            std::string bytes = before;
            bytes.replace(slot * CFilm::kRecordSize + offset, 4, valueOf);
            TempProgramFolder::WriteFile(tpf.Data("film.dat"), bytes);
        };
        // Copies slot 0's internal Nummer into slot 1.
        patched(1, 1, before.substr(1, 4));
        CliRun twins = Cli({"check"});
        EXPECT_EQ(twins.status, 1);
        EXPECT_EQ(twins.out, "Filme: 3\nDarsteller: 2\nBeschädigte Datensätze: 0\nReparierte Datensätze: 0\n"
                             "Doppelte interne Filmnummern: 1\n");
        // Copies slot 2's Extern into slot 1. The internal numbers are original again, so only the
        // film numbers clash.
        patched(1, 5, before.substr(2 * CFilm::kRecordSize + 5, 4));
        twins = Cli({"check"});
        EXPECT_EQ(twins.status, 1);
        EXPECT_EQ(twins.out, "Filme: 3\nDarsteller: 2\nBeschädigte Datensätze: 0\nReparierte Datensätze: 0\n"
                             "Doppelte Filmnummern: 1\n");
        // Writing the saved bytes back must give a clean check again.
        TempProgramFolder::WriteFile(tpf.Data("film.dat"), before);
        EXPECT_EQ(Cli({"check"}).status, 0);
    }

    // A file cut off inside its last record is damage that is reported, not hidden.
    films = TempProgramFolder::ReadFile(tpf.Data("film.dat"));
    // Dropping 100 bytes leaves the last record at 3500 of its 3600 bytes. That record is not
    // counted as a film, and the check still fails with status 1.
    TempProgramFolder::WriteFile(tpf.Data("film.dat"), films.substr(0, films.size() - 100));
    CliRun cut = Cli({"check"});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.out, "Filme: 2\nDarsteller: 2\nBeschädigte Datensätze: 0\nReparierte Datensätze: 0\n"
                       "film.dat: Der letzte Datensatz ist unvollständig (3500 von 3600 Byte).\n");
}

TEST(CliCheck, StreamsAHugeFileInBoundedMemory) {
    TempProgramFolder tpf;
    RecordingPort port;
    // About 2 GB of film slots, sparse, with one damaged occupied record in the middle.
    const int64_t slots = (int64_t{2} << 30) / CFilm::kRecordSize;
    {
        int fd = open(tpf.Data("film.dat").c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // ftruncate makes a sparse, zero-filled file. Only the byte written at the start of the
        // middle slot is 7, so check finds one occupied, damaged and repaired film.
        ASSERT_EQ(ftruncate(fd, slots * CFilm::kRecordSize), 0);
        char mark = 7;
        ASSERT_EQ(pwrite(fd, &mark, 1, (slots / 2) * CFilm::kRecordSize), 1);
        close(fd);
    }
    // The tool runs in a child process so that wait4 can report that child's peak resident memory
    // on its own.
    pid_t child = fork();
    if (child == 0) {
        std::ostringstream out, err;
        int status = RunCli({"check"}, out, err);
        bool expected = out.str() == "Filme: 1\nDarsteller: 0\nBeschädigte Datensätze: 1\nReparierte Datensätze: 1\n";
        // _exit skips the destructors and atexit handlers in the child. It exits with 9 when the
        // report text is wrong, otherwise with the tool's own status.
        _exit(expected ? status : 9);
    }
    int status = 0;
    struct rusage usage {};
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // 9: wrong report
    // ru_maxrss counts KiB here, so the limit is 64 MiB, far below the 2 GB file, which means the
    // file has to be streamed.
    EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "peak resident KiB";
    std::printf("check of %lld slots: peak resident %ld KiB\n", static_cast<long long>(slots), usage.ru_maxrss);
}

TEST(CliFolder, DirChoosesTheProgramFolder) {
    TempProgramFolder tpf;
    RecordingPort port;
    fs::path other = tpf.Path() / "anderswo";
    fs::create_directories(other / "bilder");
    TempProgramFolder::WriteFile(other / "bilder" / "x.jpg", "x");
    // The backup file name is relative, and the tool resolves it against its working directory,
    // not against --dir.
    CliRun r = Cli({"--dir", other.string(), "backup", "b.bkp"});
    EXPECT_EQ(r.status, 0);
    // The file name is relative to the directory the tool was called in.
    EXPECT_FALSE(fs::exists(other / "b.bkp"));
    std::string bytes = TempProgramFolder::ReadFile(tpf.Path() / "b.bkp");
    // The length 13 keeps the terminating NUL, which the constructor that takes only a literal
    // would drop. The stored picture path uses a backslash.
    EXPECT_NE(bytes.find(std::string("bilder\\x.jpg\0", 13)), std::string::npos);
    // A --dir folder that does not exist makes check fail with status 1.
    EXPECT_EQ(Cli({"--dir", (tpf.Path() / "fehlt").string(), "check"}).status, 1);
    // A folder without a data folder is not a program folder to list or check.
    CliRun list = Cli({"list"});
    EXPECT_EQ(list.status, 1);
    // A failed list prints no partial output.
    EXPECT_TRUE(list.out.empty());
    EXPECT_EQ(Cli({"check"}).status, 1);
}
