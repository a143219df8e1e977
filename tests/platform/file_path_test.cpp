#include "platform/file_path.h"

#include <gtest/gtest.h>

TEST(FilePath, PartsAndJoining) {
    const FilePath path("/home/J\xc3\xb6rg/Stra\xc3\x9f" "e/\xc4\x8d" "esky.csv");  // Jörg/Straße/česky.csv
    EXPECT_EQ(path.FileName().Native(), "\xc4\x8d" "esky.csv");
    EXPECT_EQ(path.Folder().Native(), "/home/J\xc3\xb6rg/Stra\xc3\x9f" "e");
    EXPECT_EQ(path.Folder() / path.FileName().Native(), path);
    EXPECT_EQ(FilePath("/f.bkp").Folder().Native(), "/");
    EXPECT_EQ(FilePath("f.bkp").Folder().Native(), "");
    EXPECT_EQ(FilePath("/tmp/").FileName().Native(), "");
    EXPECT_EQ((FilePath("/tmp/") / "x").Native(), "/tmp/x");
    EXPECT_EQ((FilePath() / "x").Native(), "x");
}

TEST(FilePath, DisplayTextIsWindows1252AndOnlyForShowing) {
    const FilePath path("/J\xc3\xb6rg/Stra\xc3\x9f" "e/\xc4\x8d.txt");
    // ö and ß have code page letters; č is folded, so the text names the file but is no path.
    EXPECT_EQ(path.DisplayText(), "/J\xf6rg/Stra\xdf" "e/c.txt");
    EXPECT_EQ(FilePath("/alt/\xf6.txt").DisplayText(), "/alt/?.txt");  // not UTF-8
}
