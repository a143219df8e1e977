/*
 * Tests the settings reader over daten/cinaro.ini. It checks defaults when the file or folder is
 * missing and how integers are read from values. It also checks that writes persist for a later
 * object while other keys keep their place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/global_daten.h"
#include "tests/support/temp_program_folder.h"

namespace {

TEST(GlobalDaten, DefaultsWithoutAFile) {
    TempProgramFolder folder;
    CGlobalDaten g;
    EXPECT_EQ(g.FilePath(), folder.Path().string() + "/daten/cinaro.ini");
    EXPECT_EQ(g.GetInt("Farbe", 0), 0);
    EXPECT_EQ(g.GetBluRaySlot(), -1);
    EXPECT_EQ(g.GetString("LastNew", ""), "");
    EXPECT_EQ(g.GetOnlineDbUrl(), "http://127.0.0.1:8808");
    EXPECT_EQ(g.GetShopLinkUrl(), "http://127.0.0.1:8808");
    EXPECT_FALSE(std::filesystem::exists(g.FilePath()));
}

TEST(GlobalDaten, IntegersReadFromLeadingDigits) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Data("cinaro.ini"),
                                 "[GLOBAL]\r\nLetters=abc\r\nEmpty=\r\nMixed=12ab\r\nNeg=-7\r\n"
                                 "Plus=+3\r\nHuge=99999999999\r\nBarcode= 4\r\n");
    CGlobalDaten g;
    // GetInt reads leading digits with an optional sign, skips a leading blank and clamps to the
    // int range. Only a missing or empty value gives the default.
    const struct { const char* key; int expected; } cases[] = {
        {"Letters", 0},   // letters only: 0, not the default
        {"Empty", 42},    // present but empty: the default
        {"Missing", 42},
        {"Mixed", 12},
        {"Neg", -7},
        {"Plus", 3},
        {"Huge", 2147483647},
        {"Barcode", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(g.GetInt(c.key, 42), c.expected) << c.key;
}

TEST(GlobalDaten, WritesAreSeenByTheNextObjectAndKeepOtherKeys) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Data("cinaro.ini"), "[GLOBAL]\nFarbe=1\nOnlineDB=http://x\n");
    {
        CGlobalDaten g;
        g.SetBluRaySlot(4);
        g.WriteString("LastNew", "Die Vögel");
        g.WriteInt("feld1", 1);
        g.WriteInt("Farbe", 2);
    }
    CGlobalDaten g;
    EXPECT_EQ(g.GetBluRaySlot(), 4);
    // Key lookup ignores case: "farbe" finds the Farbe entry written above.
    EXPECT_EQ(g.GetInt("farbe", 0), 2);
    EXPECT_EQ(g.GetInt("feld1", 0), 1);
    EXPECT_EQ(g.GetOnlineDbUrl(), "http://x");
    // The file is rewritten with CRLF line ends. An existing key changes in place, and new keys
    // are appended in the order first written.
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Data("cinaro.ini")),
              "[GLOBAL]\r\nFarbe=2\r\nOnlineDB=http://x\r\nBluRay=4\r\nLastNew=Die Vögel\r\n"
              "feld1=1\r\n");
}

TEST(GlobalDaten, MissingDataFolderReadsDefaultsAndWritesFail) {
    TempProgramFolder folder(false);
    CGlobalDaten g;
    // Without a data folder the write reports false, and the read falls back to the default.
    EXPECT_FALSE(g.WriteInt("Farbe", 1));
    EXPECT_EQ(g.GetInt("Farbe", 0), 0);
}

}  // namespace
