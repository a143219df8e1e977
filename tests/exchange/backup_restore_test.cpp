/*
 * Exercises the backup writer and the restorer against a TempProgramFolder, with a RecordingPort
 * capturing message boxes, progress calls, chosen files and scripted answers. Backups are either
 * written by Backup or assembled byte by byte with HandHead and HandEntry, so the reader is
 * checked against a layout it did not produce itself. Each test prepares files, runs Backup,
 * Restore or the menu commands, and then compares file contents or whole folder snapshots to show
 * what was replaced and what was left untouched. Each test that sets a date override clears it
 * again before it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>

#include "catalogue/cover_path.h"
#include "exchange/backup.h"
#include "exchange/lz77.h"
#include "exchange/restore.h"
#include "platform/clock.h"
#include "resources/string_table.h"
#include "tests/exchange/backup_bytes.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

// Pseudo-random bytes from a fixed seed, so the same n and seed always give the same string and
// expected contents can be regenerated later. About one draw in seven becomes 0x01, the stream's
// code byte, so escaped literals are exercised. After that, starting at offset 200 and then every
// 331 bytes, a 40-byte run is copied from 150 bytes earlier, which gives the compressor matches to
// find. For n = 1 neither the copy loop nor the replace loop has anything to do.
std::string Random(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng() % 7 == 0 ? 1 : rng());
    for (size_t i = 200; i + 100 < n; i += 331) s.replace(i, 40, s.substr(i - 150, 40));
    return s;
}

// Backup and Restore are given the program folder as a string ending in '/'.
std::string Folder(const TempProgramFolder& tpf) { return tpf.Path().string() + "/"; }

// Everything below a folder, relative path -> bytes (folders map to "<dir>").
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // An ordered map, so two snapshots compare equal only when both hold the same paths with the
    // same bytes; folders are included so that a newly created empty folder shows up too.
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        if (rel == ".cinaro.lock") continue;  // made by the first restore, holds nothing
        files[rel] = e.is_directory() ? "<dir>" : TempProgramFolder::ReadFile(e.path());
    }
    return files;
}

// Staging folder, journal, named temporaries: anything of the program's own
// but the lock file.
bool HasTemporaryFiles(const fs::path& root) {
    // A name counts when it begins with ".cinaro"; only the lock file is allowed to remain.
    for (auto& e : fs::recursive_directory_iterator(root)) {
        std::string name = e.path().filename().string();
        if (name.rfind(".cinaro", 0) == 0 && name != ".cinaro.lock") return true;
    }
    return false;
}

}  // namespace

TEST(Restore, RestoresAHandAssembledBackup) {
    TempProgramFolder tpf;
    RecordingPort port;
    TempProgramFolder::WriteFile(tpf.Data("film.dat"), "old contents");
    TempProgramFolder::WriteFile(tpf.Data("extra.txt"), "not in the backup");
    std::string bytes = HandHead() +
        HandEntry("Daten\\Film.DAT", LiteralStream("ABC"), "ABC") +
        // "xy", then 4 bytes copied from window position 0 (overlapping).
        HandEntry("bilder\\Thumbs.db", std::string("xy\x01\x02\x00\x01\x00\x00", 8), "xyxyxy") +
        // An escaped 0x01, then a literal; "$" is dropped from the name.
        HandEntry("xxl\\Co$ver.jpg", std::string("\x01\x01\x00Z\x01\x00\x00", 7), "\x01Z") +
        // A folder one level below the program folder is created.
        HandEntry("neu\\datei.txt", LiteralStream("n"), "n");
    TempProgramFolder::WriteFile(tpf.Path() / "hand.bkp", bytes);

    // Names are matched regardless of case and written in lower case, as the "Daten\Film.DAT"
    // entry replacing film.dat shows.
    ASSERT_TRUE(Restore((tpf.Path() / "hand.bkp").string(), Folder(tpf)));
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("film.dat")), "ABC");
    // A Thumbs.db entry is written as thumbs_db.txt and never under its own name.
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Pictures("thumbs_db.txt")), "xyxyxy");
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.LargeCovers("cover.jpg")), "\x01Z");
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Path() / "neu" / "datei.txt"), "n");
    // Files the backup does not hold are left alone.
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("extra.txt")), "not in the backup");
    EXPECT_FALSE(fs::exists(tpf.Pictures("Thumbs.db")));
    EXPECT_EQ(port.progressBegins, 1);
    EXPECT_EQ(port.progressEnds, 1);
    // There is one progress step per entry, four here, inside a single begin/end pair.
    EXPECT_EQ(port.progressSteps.size(), 4u);
}

TEST(Backup, WritesTheDocumentedLayout) {
    TempProgramFolder tpf;
    RecordingPort port;
    // The override makes the date field of the head predictable; it is cleared right after Backup
    // so that later tests see the real date.
    SetTodayOverride(24, 12, 2008);
    TempProgramFolder::WriteFile(tpf.Data("a.txt"), std::string(70, ' '));
    std::string target = (tpf.Path() / "out.bkp").string();

    ASSERT_TRUE(Backup(Folder(tpf), target, 16));
    ClearTodayOverride();
    // Seventy spaces come out as these 11 stream bytes, end code included.
    std::string golden("\x20\x20\x01\x1F\x00\x01\x22\x00\x01\x00\x00", 11);
    // The head's otherwise zero bytes 28-43 say "GANZ", 1 entry, 359 bytes in all.
    std::string head = HandHead(72, 16, 24 | 12 << 8 | 2008 << 16);
    // Offsets 28 to 43 lie inside the 40 zero bytes that HandHead puts after its two 1 fields, and
    // the last four of them stay zero. 359 is the 72 head bytes plus the 276 entry-head bytes plus
    // the 11 stream bytes.
    head.replace(28, 16, "GANZ" + Le32(1) + Le32(72 + 276 + 11) + Le32(0));
    // The entry name is lower case with a backslash, and its checksum is the byte sum of the
    // content: 70 × 32 = 2240, kept as 2240 mod 256 = 192.
    EXPECT_EQ(TempProgramFolder::ReadFile(target), head + HandEntry("daten\\a.txt", golden, std::string(70, ' ')));
    EXPECT_TRUE(port.boxes.empty());
}

TEST(Backup, RoundTripRestoresWhatWasSavedAndNothingElse) {
    TempProgramFolder tpf;
    RecordingPort port;
    // Sub-folders at several depths, including a cache folder below the pictures folder, which is
    // saved, unlike the top-level cache folder.
    fs::create_directories(tpf.Pictures("alt"));
    fs::create_directories(tpf.Path() / "handbuch" / "img" / "icons");
    fs::create_directories(tpf.Pictures("cache"));
    fs::create_directories(tpf.Path() / "cache");
    std::map<std::string, std::string> saved = {
        {"daten/film.dat", Random(50000, 1)},
        {"daten/cinaro.ini", "[GLOBAL]\r\nFarbe=1\r\n"},
        {"bilder/dvd1.jpg", Random(30000, 2)},
        {"bilder/alt/dvd2.jpg", Random(4097, 3)},
        {"xxl/xxl1.jpg", std::string(25000, 'q')},
        {"handbuch/index.htm", "<html></html>"},
        {"handbuch/img/logo.png", Random(700, 4)},
        {"handbuch/img/icons/a.png", Random(1, 5)},
        {"bilder/cache/dvd3.jpg", Random(900, 6)},  // only the top-level answer cache is left out
    };
    // Kept out of the backup: an empty file, thumbnail caches in any letter case, a file lying
    // directly in the program folder, and the top-level answer cache.
    std::map<std::string, std::string> notSaved = {
        {"daten/leer.dat", ""},
        {"bilder/Thumbs.DB", "thumbnail cache"},
        {"bilder/alt/thumbs.db", "another cache"},
        {"oben.txt", "top-level file"},
        {"cache/0123456789abcdef.antwort", "an answer of a film database"},
    };
    // Progress is counted in whole KiB of the saved bytes.
    uint64_t total = 0;
    for (auto& [rel, bytes] : saved) {
        TempProgramFolder::WriteFile(tpf.Path() / rel, bytes);
        total += bytes.size();
    }
    for (auto& [rel, bytes] : notSaved) TempProgramFolder::WriteFile(tpf.Path() / rel, bytes);
    // The backup may lie inside the program folder, also in a saved sub-folder.
    std::string target = tpf.Data("sicherung.bkp").string();
    // The target lies in daten, a folder that is itself saved, and it is not among the files
    // checked after the restore.
    ASSERT_TRUE(Backup(Folder(tpf), target, 16));
    // 110730 bytes are saved here, which is 108 after the integer division.
    EXPECT_EQ(port.progressTotal, static_cast<int>(total / 1024));
    EXPECT_EQ(port.progressEnds, 1);

    // Spoil every saved file, remove one, remove what must not come back.
    for (auto& [rel, bytes] : saved) TempProgramFolder::WriteFile(tpf.Path() / rel, "spoilt");
    // A removed file must come back just like a spoilt one.
    fs::remove(tpf.Pictures("dvd1.jpg"));
    // With the unsaved files gone, the checks below show that the restore does not bring them
    // back.
    for (auto& [rel, bytes] : notSaved) fs::remove(tpf.Path() / rel);

    ASSERT_TRUE(Restore(target, Folder(tpf)));
    EXPECT_TRUE(port.boxes.empty());
    for (auto& [rel, bytes] : saved) EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Path() / rel), bytes) << rel;
    for (auto& [rel, bytes] : notSaved) EXPECT_FALSE(fs::exists(tpf.Path() / rel)) << rel;
    // No thumbs_db.txt appears either, because no Thumbs.db entry was written.
    EXPECT_FALSE(fs::exists(tpf.Pictures("thumbs_db.txt")));
    EXPECT_FALSE(fs::exists(tpf.Data("leer.dat")));
    // No staging folder, journal or temporary file is left behind after a successful restore.
    EXPECT_FALSE(HasTemporaryFiles(tpf.Path()));
}

TEST(Backup, CoversWithCapitalsInTheirNamesAreFoundAfterARestore) {
    TempProgramFolder tpf;
    RecordingPort port;
    // Record name (UTF-8 or Windows-1252) -> name on disk.
    struct Cover {
        const char* record;
        const char* disk;
    } covers[] = {
        {"\xC3\x9C" "ber den Wolken.jpg", "\xC3\x9C" "ber den Wolken.jpg"},  // "Über" in UTF-8
        {"\xC4RGER.JPG", "\xC3\x84rger.JPG"},                                // "ÄRGER" in Windows-1252
        {"\x8A" "ogun.jpg", "\xC5\xA0" "ogun.jpg"},                            // "Šogun"
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA.jpg", "\xC5\x81\xC3\xB3" "d\xC5\xBA.jpg"},  // "Łódź": no code page form
        {"\xCE\x91\xCE\x98\xCE\x97\xCE\x9D\xCE\x91.jpg", "\xCE\x91\xCE\x98\xCE\x97\xCE\x9D\xCE\x91.jpg"},  // Greek
        {"\xC9T\xC9.jpg", "\xC9T\xC9.jpg"},  // a Windows-1252 name on disk
    };
    // Each file holds its own disk name, so reading it back shows which file FindCoverFile picked.
    for (const Cover& c : covers) TempProgramFolder::WriteFile(tpf.Pictures(c.disk), c.disk);
    std::string target = (tpf.Path() / "covers.bkp").string();
    ASSERT_TRUE(Backup(Folder(tpf), target, 16));
    // Restoring into a second, fresh folder means only what the backup holds is there to be found.
    TempProgramFolder other;
    ASSERT_TRUE(Restore(target, Folder(other)));
    const std::string pictures = (other.Path() / "bilder").string() + "/";
    for (const Cover& c : covers) {
        // The lookup uses the record's name, which may differ from the name on disk in encoding
        // and case.
        std::string found = FindCoverFile(pictures, c.record);
        ASSERT_FALSE(found.empty()) << c.disk;
        EXPECT_EQ(TempProgramFolder::ReadFile(found), c.disk);
    }
    EXPECT_TRUE(port.boxes.empty());
}

// A linked file is saved with what it points to; a linked folder (here one
// leading back up into the program folder) and a dangling link are not.
TEST(Backup, FollowsLinkedFilesButNeverLinkedFolders) {
    TempProgramFolder tpf, copy;
    RecordingPort port;
    // A file beside the program folder that is reached only through the link.
    const fs::path outside = tpf.Path().string() + "-draussen.txt";
    TempProgramFolder::WriteFile(outside, "outside");
    TempProgramFolder::WriteFile(tpf.Data("a.txt"), "inside");
    fs::create_symlink(outside, tpf.Data("verweis.txt"));
    // A folder link back to the program folder itself; following it would lead into the same tree
    // again.
    fs::create_directory_symlink(tpf.Path(), tpf.Data("schleife"));
    fs::create_symlink(tpf.Path() / "fehlt.txt", tpf.Data("kaputt.txt"));
    const std::string target = (tpf.Path() / "out.bkp").string();

    ASSERT_TRUE(Backup(Folder(tpf), target, 16));
    // The total is in whole KiB: "inside" and "outside" make 13 bytes together, which divides down
    // to 0.
    EXPECT_EQ(port.progressTotal, 0);  // 13 bytes
    ASSERT_TRUE(Restore(target, Folder(copy)));
    EXPECT_EQ(TempProgramFolder::ReadFile(copy.Data("a.txt")), "inside");
    EXPECT_EQ(TempProgramFolder::ReadFile(copy.Data("verweis.txt")), "outside");
    EXPECT_FALSE(fs::is_symlink(copy.Data("verweis.txt")));
    EXPECT_FALSE(fs::exists(copy.Data("schleife")));
    EXPECT_FALSE(fs::exists(copy.Data("kaputt.txt")));
    // The size is the head, two entry heads, then the two streams of 6 and 7 literals, each with
    // its 3-byte end code; the folder link and the dangling link add nothing.
    EXPECT_EQ(fs::file_size(target), 72u + 2 * 276 + 6 + 3 + 7 + 3);
    // This file lies outside the temporary folder, so the test removes it itself.
    fs::remove(outside);
}

TEST(Backup, ReportsATargetThatCannotBeCreated) {
    TempProgramFolder tpf;
    RecordingPort port;
    TempProgramFolder::WriteFile(tpf.Data("film.dat"), "x");
    // The missing folder fehlt is not created for the target.
    EXPECT_FALSE(Backup(Folder(tpf), (tpf.Path() / "fehlt" / "a.bkp").string(), 16));
    ASSERT_EQ(port.boxes.size(), 1u);
    // A single system-style box appears, and its text names the target path.
    EXPECT_TRUE(port.boxes[0].system);
    EXPECT_NE(port.boxes[0].text.find("fehlt/a.bkp"), std::string::npos);
    // Progress calls stay balanced on this failing path too.
    EXPECT_EQ(port.progressBegins, port.progressEnds);
}

TEST(Restore, RefusesPathsLeadingOutsideTheProgramFolder) {
    TempProgramFolder tpf;
    // A real folder outside the program folder and a link inside daten pointing to it catch paths
    // that escape through a link.
    fs::path outside = tpf.Path().string() + "-draussen";
    fs::create_directory(outside);
    fs::create_directory_symlink(outside, tpf.Data("link"));
    // The process id keeps the file name unique, so a file left by another process cannot affect
    // the checks.
    std::string token = "evil-" + std::to_string(getpid()) + ".txt";
    // The entries cover parent steps, absolute paths, a drive letter, a way through the linked
    // folder, a name with no file part and an empty name; each of them must be refused.
    const std::string entries[] = {
        "daten\\..\\..\\" + token,
        "..\\" + token,
        "daten\\$..$\\" + token,  // "$" is removed before the check
        "\\" + token,
        "/tmp/" + token,
        "C:\\" + token,
        "daten\\link\\" + token,
        "daten\\link\\sub\\" + token,
        "daten\\",
        "",
    };
    for (const std::string& entry : entries) {
        // A fresh port per entry makes its progress counts belong to that entry alone.
        RecordingPort port;
        auto before = Snapshot(tpf.Path());
        // The backup is written beside the folder, so the snapshot taken before it stays
        // comparable.
        TempProgramFolder::WriteFile(tpf.Path().string() + "-evil.bkp",
                                     HandHead() + HandEntry(entry, LiteralStream("bad"), "bad"));
        EXPECT_FALSE(Restore(tpf.Path().string() + "-evil.bkp", Folder(tpf))) << entry;
        // The token file must not appear in any place an escaping path could reach: the system
        // temp folder, the folder above, or the linked folder.
        EXPECT_FALSE(fs::exists(fs::temp_directory_path() / token)) << entry;
        EXPECT_FALSE(fs::exists(tpf.Path().parent_path() / token)) << entry;
        EXPECT_TRUE(fs::is_empty(outside)) << entry;
        EXPECT_EQ(Snapshot(tpf.Path()), before) << entry;
        EXPECT_EQ(port.progressBegins, port.progressEnds);
    }
    fs::remove(tpf.Path().string() + "-evil.bkp");
    fs::remove_all(outside);
}

TEST(Restore, DamagedBackupsFailWithNothingReplaced) {
    TempProgramFolder tpf;
    TempProgramFolder::WriteFile(tpf.Data("film.dat"), "kept");
    // A sound first entry; a failure in a later entry must leave this one unrestored as well.
    std::string good = HandEntry("daten\\erst.txt", LiteralStream("first"), "first");
    // Compressed random bytes; cutting the stream at 20000 bytes leaves it without its end.
    std::string stream = Lz77CompressBytes(Random(30000, 9));
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;  // plain message box expected, empty for none
    } cases[] = {
        {"truncated stream", HandHead() + good + HandEntry("daten\\film.dat", stream.substr(0, 20000), "x"), ""},
        {"stream without end code", HandHead() + good + HandEntry("daten\\film.dat", "abc", "abc"), ""},
        {"copy before anything was written", HandHead() + good +
             HandEntry("daten\\film.dat", std::string("\x01\x52\x00\x01\x00\x00", 6), "x"), ""},
        {"entry head cut short", HandHead() + good + std::string(100, '\x07'), ""},
        {"head cut short", HandHead().substr(0, 40), LoadString(30500)},
        {"wrong head size", HandHead(73) + good, LoadString(30500)},
        {"wrong entry kind", HandHead() + good + HandEntry("daten\\film.dat", LiteralStream("x"), "x", 2),
         LoadString(30501)},
    };
    for (const Case& c : cases) {
        RecordingPort port;
        // Each case starts without erst.txt, so its presence afterwards would show that the first
        // entry was applied.
        fs::remove(tpf.Data("erst.txt"));
        TempProgramFolder::WriteFile(tpf.Path() / "bad.bkp", c.bytes);
        EXPECT_FALSE(Restore((tpf.Path() / "bad.bkp").string(), Folder(tpf))) << c.name;
        EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("film.dat")), "kept") << c.name;
        EXPECT_FALSE(HasTemporaryFiles(tpf.Path())) << c.name;
        // Sound entries before the damaged one are not put in place either.
        EXPECT_FALSE(fs::exists(tpf.Data("erst.txt"))) << c.name;
        // Stream damage fails without a box, while head and entry-kind damage bring one system box
        // with a string-table text.
        if (c.message.empty()) {
            EXPECT_TRUE(port.boxes.empty()) << c.name;
        } else {
            ASSERT_EQ(port.boxes.size(), 1u) << c.name;
            EXPECT_TRUE(port.boxes[0].system);
            EXPECT_EQ(port.boxes[0].text, c.message) << c.name;
        }
    }
}

// A backup cut at an entry boundary, or right after its head, looks like a
// shorter whole one to a reader that only walks the entries; the count and
// length in the head tell. Older backups, without them, restore as before.
TEST(Restore, BackupsCutAtAnEntryBoundaryAreRefused) {
    TempProgramFolder tpf;
    RecordingPort port;
    for (int i = 0; i < 4; ++i) TempProgramFolder::WriteFile(tpf.Data("f" + std::to_string(i)), Random(3000 + i, i));
    // Beside the folder, so that the folder's contents can be compared.
    std::string target = tpf.Path().string() + "-ganz.bkp";
    const std::string cut = tpf.Path().string() + "-kurz.bkp";
    ASSERT_TRUE(Backup(Folder(tpf), target, 16));
    const std::string whole = TempProgramFolder::ReadFile(target);
    // Where each entry begins: walk the heads with the stored stream lengths.
    std::vector<size_t> boundaries = {72};
    // Each entry head is 276 bytes long; decompressing from the byte after it reports how many
    // stream bytes the entry used, which gives the start of the next entry.
    for (size_t at = 72; at < whole.size();) {
        std::string out;
        Lz77Result r = Lz77DecompressBytes(whole.substr(at + 276), out);
        ASSERT_EQ(r.status, Lz77Status::Ok);
        at += 276 + r.consumed;
        boundaries.push_back(at);
    }
    // The end of the head plus the ends of the four entries.
    ASSERT_EQ(boundaries.size(), 5u);
    ASSERT_EQ(boundaries.back(), whole.size());
    // The contents are changed so that any restore that went ahead would show in the snapshot.
    for (int i = 0; i < 4; ++i) TempProgramFolder::WriteFile(tpf.Data("f" + std::to_string(i)), "jetzt");
    auto before = Snapshot(tpf.Path());
    std::vector<std::string> damaged;
    // The cuts fall at 72 (head only) and after the first, second and third entries; the full
    // length is left out because that is the whole backup.
    for (size_t i = 0; i + 1 < boundaries.size(); ++i) damaged.push_back(whole.substr(0, boundaries[i]));
    // Adding 276 zero bytes, the length of one entry head, past the recorded end must also be
    // refused.
    damaged.push_back(whole + std::string(276, '\0'));  // bytes added
    for (const std::string& bytes : damaged) {
        TempProgramFolder::WriteFile(cut, bytes);
        EXPECT_FALSE(Restore(cut, Folder(tpf))) << bytes.size();
        EXPECT_EQ(Snapshot(tpf.Path()), before) << bytes.size();
    }
    EXPECT_TRUE(Restore(target, Folder(tpf)));
    EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("f2")), Random(3002, 2));
    // The same entries under a head without count and length: an older backup.
    TempProgramFolder::WriteFile(cut, HandHead() + whole.substr(72, boundaries[2] - 72));
    // f0 is changed again so that the older backup has something to put back.
    TempProgramFolder::WriteFile(tpf.Data("f0"), "jetzt");
    EXPECT_TRUE(Restore(cut, Folder(tpf)));
    EXPECT_TRUE(port.boxes.empty());
    fs::remove(target);
    fs::remove(cut);
}

TEST(Restore, ChecksumDifferenceFollowsThePolicy) {
    struct Case {
        ChecksumPolicy policy;
        int answer;
        bool succeeds;
    } cases[] = {
        {ChecksumPolicy::Ask, IDOK, true},
        {ChecksumPolicy::Ask, IDCANCEL, false},
        {ChecksumPolicy::Fail, 0, false},
        {ChecksumPolicy::Accept, 0, true},
    };
    TempProgramFolder tpf;
    // "abc" sums to 38 (0x26); the head claims 7. A second entry follows.
    std::string bytes = HandHead() + HandEntry("daten\\a.txt", LiteralStream("abc"), "abc", 3, 7) +
                        HandEntry("daten\\b.txt", LiteralStream("b"), "b");
    TempProgramFolder::WriteFile(tpf.Path() / "sum.bkp", bytes);
    for (const Case& c : cases) {
        RecordingPort port;
        // Only the Ask cases queue an answer for the box.
        if (c.answer) port.answers.push_back(c.answer);
        TempProgramFolder::WriteFile(tpf.Data("a.txt"), "alt");
        fs::remove(tpf.Data("b.txt"));
        auto before = Snapshot(tpf.Path());
        // The policy is the third argument; the two cases with a zero answer never ask.
        EXPECT_EQ(Restore((tpf.Path() / "sum.bkp").string(), Folder(tpf), c.policy), c.succeeds);
        // A refused difference leaves the folder byte for byte as it was.
        if (!c.succeeds) {
            EXPECT_EQ(Snapshot(tpf.Path()), before);
        }
        EXPECT_FALSE(HasTemporaryFiles(tpf.Path()));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_NE(port.boxes[0].text.find("Checksumme"), std::string::npos);
        // The message names the entry with a forward slash, followed by the computed sum and the
        // one in the head.
        EXPECT_NE(port.boxes[0].text.find("daten/a.txt (38 != 7)"), std::string::npos) << port.boxes[0].text;
        // Ask shows an OK/Cancel box, while Fail and Accept show only an OK box.
        EXPECT_EQ(port.boxes[0].style, c.policy == ChecksumPolicy::Ask ? unsigned(MB_OKCANCEL) : unsigned(MB_OK));
        // b.txt comes after the bad entry, so it exists exactly when the whole restore went ahead.
        EXPECT_EQ(fs::exists(tpf.Data("b.txt")), c.succeeds);
    }
}

TEST(BackupCommands, BackupCommandAsksForTheFileAndReports) {
    TempProgramFolder tpf;
    TempProgramFolder::WriteFile(tpf.Data("film.dat"), "film");
    {
        RecordingPort port;
        // An empty chosen name is what a cancelled file dialog returns here.
        port.chosenFiles.push_back("");
        EXPECT_EQ(BackupDataCommand(), CommandResult::Cancelled);
        EXPECT_TRUE(port.boxes.empty());
        EXPECT_EQ(port.lastSuggestedName, "cinaro.bkp");
        EXPECT_EQ(port.lastFilter, "Backup-Datei (*.bkp)|*.bkp||");
    }
    {
        RecordingPort port;
        std::string target = (tpf.Path() / "cinaro.bkp").string();
        port.chosenFiles.push_back(target);
        EXPECT_EQ(BackupDataCommand(), CommandResult::Succeeded);
        ASSERT_EQ(port.boxes.size(), 1u);
        // On success there is one box, and its text ends with the chosen path.
        EXPECT_EQ(port.boxes[0].text,
                  "<strong>Daten gesichert</strong><br>Alle Daten wurden erfolgreich gesichert unter " + target);
        EXPECT_EQ(port.boxes[0].style, 0x40u);
        EXPECT_TRUE(fs::exists(target));
    }
    {
        RecordingPort port;
        // A target inside a folder that does not exist.
        port.chosenFiles.push_back((tpf.Path() / "fehlt" / "x.bkp").string());
        EXPECT_EQ(BackupDataCommand(), CommandResult::Failed);
        ASSERT_EQ(port.boxes.size(), 2u);  // the file error, then 154
        EXPECT_EQ(port.boxes[1].text, LoadString(154));
    }
}

TEST(BackupCommands, RestoreCommandChecksAsksAndReports) {
    TempProgramFolder tpf;
    // The backup is dated by this override; the later override makes the confirmation name a date
    // other than today.
    SetTodayOverride(24, 12, 2008);
    TempProgramFolder::WriteFile(tpf.Data("film.dat"), "saved");
    std::string backup = (tpf.Path() / "cinaro.bkp").string();
    {
        // Its own port and scope keep whatever this Backup reports apart from the checks below.
        RecordingPort quiet;
        ASSERT_TRUE(Backup(Folder(tpf), backup, 16));
    }
    SetTodayOverride(3, 1, 2009);
    TempProgramFolder::WriteFile(tpf.Data("film.dat"), "changed");
    // Version 15 in the head, but otherwise a sound backup.
    TempProgramFolder::WriteFile(tpf.Path() / "v15.bkp", HandHead(72, 15) + HandEntry("daten\\film.dat", LiteralStream("v15"), "v15"));
    TempProgramFolder::WriteFile(tpf.Path() / "kaputt.bkp", "kein Backup");

    {
        RecordingPort port;
        port.chosenFiles.push_back("");
        EXPECT_EQ(RestoreDataCommand(), CommandResult::Cancelled);
        EXPECT_EQ(port.lastFilter, "Sicherungen (*.bkp)|*.bkp||");
        EXPECT_EQ(port.lastSuggestedName, "*.bkp");
        EXPECT_TRUE(port.boxes.empty());
    }
    // Both the older version and a file that is no backup are refused with the same text before
    // anything is replaced.
    for (const char* wrong : {"v15.bkp", "kaputt.bkp"}) {
        RecordingPort port;
        port.chosenFiles.push_back((tpf.Path() / wrong).string());
        EXPECT_EQ(RestoreDataCommand(), CommandResult::Failed);
        ASSERT_FALSE(port.boxes.empty());
        EXPECT_EQ(port.LastText(), LoadString(244));
        EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("film.dat")), "changed");
    }
    {
        RecordingPort port;
        port.chosenFiles.push_back(backup);
        // No answer is queued, so the box returns its default.
        EXPECT_EQ(RestoreDataCommand(), CommandResult::Cancelled);  // the default button is Cancel
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_NE(port.boxes[0].text.find("Daten vom 24.12.2008 jetzt"), std::string::npos);
        EXPECT_EQ(port.boxes[0].style, 0x121u);
        EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("film.dat")), "changed");
    }
    {
        RecordingPort port;
        port.chosenFiles.push_back(backup);
        port.answers.push_back(IDOK);
        EXPECT_EQ(RestoreDataCommand(), CommandResult::Succeeded);
        EXPECT_EQ(port.LastText(), LoadString(240));
        EXPECT_EQ(TempProgramFolder::ReadFile(tpf.Data("film.dat")), "saved");
    }
    {
        RecordingPort port;
        // A stream without its end code: the confirmation is answered, and then the restore fails
        // with its own message.
        TempProgramFolder::WriteFile(tpf.Path() / "halb.bkp", HandHead() + HandEntry("daten\\film.dat", "abc", "abc"));
        port.chosenFiles.push_back((tpf.Path() / "halb.bkp").string());
        port.answers.push_back(IDOK);
        EXPECT_EQ(RestoreDataCommand(), CommandResult::Failed);
        EXPECT_EQ(port.LastText(), LoadString(241));
    }
    ClearTodayOverride();
}
