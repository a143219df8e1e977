/*
 * Checks FindCoverFile against real files in a temporary program folder. A name matches the stored
 * file whatever its letter case, including a code-page letter, and the match returns the stored
 * spelling. An unknown name, an empty name and a folder that does not exist each give an empty
 * string.
 */
#include "catalogue/cover_path.h"

#include <gtest/gtest.h>

#include "app/folders.h"
#include "tests/support/temp_program_folder.h"

TEST(CoverPath, FindsCoverFilesIgnoringCase) {
    TempProgramFolder folder;
    TempProgramFolder::WriteFile(folder.Pictures("dvd12.jpg"), "x");
    TempProgramFolder::WriteFile(folder.Pictures("\xe4rger.jpg"), "x");  // "ärger.jpg" in code page 1252
    const std::string pictures = PicturePath("");
    EXPECT_EQ(FindCoverFile(pictures, "dvd12.jpg"), pictures + "dvd12.jpg");
    EXPECT_EQ(FindCoverFile(pictures, "DVD12.JPG"), pictures + "dvd12.jpg");
    EXPECT_EQ(FindCoverFile(pictures, "\xc4RGER.jpg"), pictures + "\xe4rger.jpg");
    EXPECT_EQ(FindCoverFile(pictures, "dvd13.jpg"), "");
    EXPECT_EQ(FindCoverFile(pictures, ""), "");
    EXPECT_EQ(FindCoverFile(LargeCoverPath("") + "fehlt/", "dvd12.jpg"), "");
}
