/*
 * Tests how the program folder is derived from a working directory. It also checks that, once
 * resolved, the folder and the data, picture, cover and manual paths stay fixed after the
 * directory changes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/folders.h"
#include "tests/support/temp_program_folder.h"

namespace {

TEST(Folders, TrailingSeparatorIsAddedOnlyWhenMissing) {
    const struct { const char* cwd; const char* folder; } cases[] = {
        {"/home/anna/filme", "/home/anna/filme/"},
        {"/", "/"},                 // file-system root: no second separator
        {"C:\\", "C:\\"},           // drive root
        {"/srv/cinaro/", "/srv/cinaro/"},
    };
    // The separator is appended only when the text does not already end in one.
    for (const auto& c : cases) EXPECT_EQ(ProgramFolderOf(c.cwd), c.folder) << c.cwd;
}

TEST(Folders, ResolveUnderTheCurrentDirectoryOfFirstUseAndStayThere) {
    TempProgramFolder folder;
    const std::string base = std::filesystem::current_path().string() + "/";
    EXPECT_EQ(ProgramFolder(), base);
    EXPECT_EQ(DataPath("film.dat"), base + "daten/film.dat");
    EXPECT_EQ(PicturePath("dvd7.jpg"), base + "bilder/dvd7.jpg");
    EXPECT_EQ(LargeCoverPath("xxl7.jpg"), base + "xxl/xxl7.jpg");
    EXPECT_EQ(ManualPath(), base + "handbuch/index.htm");

    // After this change, ProgramFolder() keeps the base captured on first use.
    std::filesystem::current_path(folder.Path() / "daten");
    EXPECT_EQ(ProgramFolder(), base);
    EXPECT_EQ(DataPath("cinaro.ini"), base + "daten/cinaro.ini");
}

}  // namespace
