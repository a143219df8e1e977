/*
 * Tests the INI text functions IniGet, IniSet and IniRemove on in-memory content, then the file
 * functions modelled on the Windows private profile calls. The read and write tables pin down
 * matching without case, line-end handling, trimming, quoting and key order; the file tests cover
 * missing files and folders and two processes writing the same file at once.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/ini.h"
#include "tests/support/temp_program_folder.h"

namespace {

// Each row gives IniGet a whole file's text; "<default>" is passed as the default, so a miss shows
// up as that text.
struct ReadCase {
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    std::string expected;  // "<default>" when the default must come back
};

// Section and key match without case, also for Windows-1252 umlauts; any line end works, blanks
// around names and values are trimmed, one pair of quotes is removed, the first duplicate wins, a
// leading byte-order mark is skipped, and a 9000-byte value comes back cut to 8095 bytes.
TEST(Ini, ReadsLikeThePrivateProfileFunctions) {
    const std::string longValue(9000, 'x');
    const ReadCase cases[] = {
        {"plain", "[GLOBAL]\r\nFarbe=2\r\n", "GLOBAL", "Farbe", "2"},
        {"key case", "[GLOBAL]\r\nfarbe=2\r\n", "GLOBAL", "FARBE", "2"},
        {"section case", "[global]\r\nFarbe=2\r\n", "GLOBAL", "Farbe", "2"},
        {"umlaut key case", "[GLOBAL]\r\n\xE4nderung=1\r\n", "GLOBAL", "\xC4NDERUNG", "1"},
        {"LF only", "[GLOBAL]\nA=1\nB=2\n", "GLOBAL", "B", "2"},
        {"CR only", "[GLOBAL]\rA=1\rB=2", "GLOBAL", "B", "2"},
        {"blanks around", "  [ GLOBAL ]  \r\n  Farbe  =  1 2  \r\n", "GLOBAL", "Farbe", "1 2"},
        {"quoted", "[GLOBAL]\r\nLastNew=\" Alien \"\r\n", "GLOBAL", "LastNew", " Alien "},
        {"empty value", "[GLOBAL]\r\nLastNew=\r\n", "GLOBAL", "LastNew", ""},
        {"equals in value", "[GLOBAL]\r\nOnlineDB=http://h/?a=b\r\n", "GLOBAL", "OnlineDB",
         "http://h/?a=b"},
        {"first key wins", "[GLOBAL]\r\nA=1\r\nA=2\r\n", "GLOBAL", "A", "1"},
        {"other section", "[OTHER]\r\nA=1\r\n[GLOBAL]\r\nB=2\r\n", "GLOBAL", "A", "<default>"},
        {"key before any section", "A=1\r\n[GLOBAL]\r\n", "GLOBAL", "A", "<default>"},
        {"missing section", "[OTHER]\r\nA=1\r\n", "GLOBAL", "A", "<default>"},
        {"no equals sign", "[GLOBAL]\r\nA\r\n", "GLOBAL", "A", "<default>"},
        {"empty content", "", "GLOBAL", "A", "<default>"},
        {"editor byte-order mark", "\xEF\xBB\xBF[GLOBAL]\r\nA=1\r\n", "GLOBAL", "A", "1"},
        {"long value cut", "[GLOBAL]\r\nA=" + longValue + "\r\n", "GLOBAL", "A",
         std::string(8095, 'x')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IniGet(c.content, c.section, c.key, "<default>"), c.expected) << c.name;
    }
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// A replaced key keeps its place but takes the caller's spelling; a new key goes after the
// section's last key, before the blank line; the whole text comes back with CR LF, each CR or LF
// in a value becomes a space, every leading byte-order mark is dropped, and a key containing "="
// leaves the text unchanged.
TEST(Ini, WritesKeepEverythingElseInOrder) {
    const WriteCase cases[] = {
        {"new file", "", "GLOBAL", "Farbe", "1", "[GLOBAL]\r\nFarbe=1\r\n"},
        {"replace keeps order", "[GLOBAL]\r\nA=1\r\nFarbe=0\r\nB=2\r\n", "GLOBAL", "farbe", "2",
         "[GLOBAL]\r\nA=1\r\nfarbe=2\r\nB=2\r\n"},
        {"append at section end", "[GLOBAL]\r\nA=1\r\n\r\n[X]\r\nY=1\r\n", "GLOBAL", "B", "2",
         "[GLOBAL]\r\nA=1\r\nB=2\r\n\r\n[X]\r\nY=1\r\n"},
        {"LF file rewritten with CR LF", "[X]\nY=1\n[GLOBAL]\nA=1", "GLOBAL", "A", "3",
         "[X]\r\nY=1\r\n[GLOBAL]\r\nA=3\r\n"},
        {"new section appended", "; note\r\n[X]\r\nY=1\r\n", "GLOBAL", "A", "1",
         "; note\r\n[X]\r\nY=1\r\n[GLOBAL]\r\nA=1\r\n"},
        {"same key in another section untouched", "[X]\r\nA=9\r\n[GLOBAL]\r\nA=1\r\n", "GLOBAL",
         "A", "2", "[X]\r\nA=9\r\n[GLOBAL]\r\nA=2\r\n"},
        {"line breaks in a value cannot add keys", "", "GLOBAL", "LastNew", "x\r\n[EVIL]\nA=1",
         "[GLOBAL]\r\nLastNew=x  [EVIL] A=1\r\n"},
        {"byte-order mark dropped", "\xEF\xBB\xBF[GLOBAL]\r\nA=1\r\n", "GLOBAL", "A", "2",
         "[GLOBAL]\r\nA=2\r\n"},
        {"every leading byte-order mark dropped", "\xEF\xBB\xBF\xEF\xBB\xBF", "GLOBAL", "A", "2",
         "[GLOBAL]\r\nA=2\r\n"},
        {"unusable key refused", "[GLOBAL]\r\n", "GLOBAL", "a=b", "1", "[GLOBAL]\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IniSet(c.before, c.section, c.key, c.value), c.after) << c.name;
    }
}

// Removal matches section and key without case; a missing key returns the text unchanged.
TEST(Ini, RemoveDropsOnlyThatKey) {
    EXPECT_EQ(IniRemove("[GLOBAL]\r\nA=1\r\nB=2\r\n", "global", "a"), "[GLOBAL]\r\nB=2\r\n");
    EXPECT_EQ(IniRemove("[GLOBAL]\r\nB=2\r\n", "GLOBAL", "A"), "[GLOBAL]\r\nB=2\r\n");
}

TEST(IniFile, FirstWriteCreatesTheFileAndMissingFileReadsDefaults) {
    TempProgramFolder folder;
    const std::string path = folder.Data("x.ini").string();
    // Reading a missing file gives the default and does not create the file.
    EXPECT_EQ(GetPrivateProfileString("GLOBAL", "Farbe", "0", path), "0");
    EXPECT_FALSE(std::filesystem::exists(path));

    ASSERT_TRUE(WritePrivateProfileString("GLOBAL", "Farbe", "2", path));
    ASSERT_TRUE(WritePrivateProfileString("GLOBAL", "LastNew", "Matrix", path));
    // The third write matches Farbe without case, so it replaces that line in place with the new
    // spelling and value.
    ASSERT_TRUE(WritePrivateProfileString("GLOBAL", "FARBE", "1", path));
    EXPECT_EQ(TempProgramFolder::ReadFile(path), "[GLOBAL]\r\nFARBE=1\r\nLastNew=Matrix\r\n");
    EXPECT_EQ(GetPrivateProfileString("GLOBAL", "lastnew", "", path), "Matrix");

    ASSERT_TRUE(DeletePrivateProfileKey("GLOBAL", "Farbe", path));
    EXPECT_EQ(GetPrivateProfileString("GLOBAL", "Farbe", "d", path), "d");
}

TEST(IniFile, WriteIntoMissingFolderFailsAndReadingADirectoryGivesDefaults) {
    TempProgramFolder folder;
    EXPECT_FALSE(WritePrivateProfileString("GLOBAL", "A", "1", (folder.Path() / "nix/a.ini").string()));
    // A directory cannot be read as a file, so the default comes back.
    EXPECT_EQ(GetPrivateProfileString("GLOBAL", "A", "d", folder.Path().string()), "d");
    // A file that exists but cannot be read is not replaced by a one-key stub.
    EXPECT_FALSE(WritePrivateProfileString("GLOBAL", "A", "1", folder.Path().string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}

}  // namespace

namespace {

// Parent and forked child each write 150 different keys to the same file; every key must read
// back, so neither process's read-modify-write may overwrite the other's additions.
TEST(IniFile, ConcurrentWritersOfDifferentKeysLoseNothing) {
    TempProgramFolder folder;
    const std::string path = folder.Data("cinaro.ini").string();
    constexpr int kKeys = 150;
    auto writeKeys = [&](const char* prefix) {
        for (int i = 0; i < kKeys; ++i)
            WritePrivateProfileString("GLOBAL", prefix + std::to_string(i), std::to_string(i), path);
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // a second program instance
        writeKeys("Kind");
        // _exit skips the stack unwinding and exit handlers in the child, so only the parent's
        // test and folder cleanup run.
        _exit(0);
    }
    writeKeys("Eltern");
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));

    int missing = 0;
    for (const char* prefix : {"Kind", "Eltern"})
        for (int i = 0; i < kKeys; ++i)
            if (GetPrivateProfileString("GLOBAL", prefix + std::to_string(i), "", path) != std::to_string(i))
                ++missing;
    EXPECT_EQ(missing, 0);
}

}  // namespace
