// The film list's six remembered choices in "cinaro.ini".
#include <gtest/gtest.h>

#include "tests/support/temp_program_folder.h"
#include "ui/list_settings.h"

// Farbe is an unrelated key. After writing 1 to 6 in the order page, normalPage, genre, medium,
// owner, fsk, each key must show its new value and Farbe=2 must survive the rewrite.
TEST(ListSettings, ReadFromAndWrittenToTheSettingsFile) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Data("cinaro.ini"),
                                 "[GLOBAL]\r\nFarbe=2\r\nListePage=5\r\nListeNormalPage=3\r\nListeGenre=7\r\n"
                                 "ListeMedium=2\r\nListeBesitzer=4\r\nListeFSK=9\r\n");
    ListSettings s = ReadListSettings();
    EXPECT_EQ(s.page, 5);
    EXPECT_EQ(s.normalPage, 3);
    EXPECT_EQ(s.genre, 7);
    EXPECT_EQ(s.medium, 2);
    EXPECT_EQ(s.owner, 4);
    EXPECT_EQ(s.fsk, 9);

    s = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(WriteListSettings(s));
    const std::string ini = TempProgramFolder::ReadFile(folder.Data("cinaro.ini"));
    for (const char* line : {"ListePage=1", "ListeNormalPage=2", "ListeGenre=3", "ListeMedium=4",
                             "ListeBesitzer=5", "ListeFSK=6", "Farbe=2"})
        EXPECT_NE(ini.find(line), std::string::npos) << line;
}

// Without a cinaro.ini, the six values are expected to add up to zero.
TEST(ListSettings, MissingFileGivesZeros) {
    TempProgramFolder folder;
    const ListSettings s = ReadListSettings();
    EXPECT_EQ(s.page + s.normalPage + s.genre + s.medium + s.owner + s.fsk, 0);
}

// Only the pages are range-checked: page may reach 6 and normalPage 4. So 6 and 4 are kept, while
// 7 and 5, -1 and -3, and 99 all read as 0. In the last case normalPage 6 also falls back to 0.
TEST(ListSettings, PagesOutOfRangeAreTheFirst) {
    TempProgramFolder folder;
    struct Case {
        const char* page;
        const char* normal;
        int wantPage, wantNormal;
    } cases[] = {{"6", "4", 6, 4}, {"7", "5", 0, 0}, {"-1", "-3", 0, 0}, {"99", "6", 0, 0}};
    for (const Case& c : cases) {
        TempProgramFolder::WriteFile(folder.Data("cinaro.ini"), std::string("[GLOBAL]\r\nListePage=") + c.page +
                                                                    "\r\nListeNormalPage=" + c.normal + "\r\n");
        const ListSettings s = ReadListSettings();
        EXPECT_EQ(s.page, c.wantPage) << c.page;
        EXPECT_EQ(s.normalPage, c.wantNormal) << c.normal;
    }
}
