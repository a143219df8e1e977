/*
 * Checks that CurrentDirectory returns the working directory whole even beyond 1000 bytes, twelve
 * nested 90-character folders, without a trailing separator, and gives "/" at the root.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/current_dir.h"
#include "tests/support/temp_program_folder.h"

namespace fs = std::filesystem;

TEST(CurrentDir, ReadsLongPathsWhole) {
    TempProgramFolder folder;
    fs::path deep = folder.Path();
    for (int i = 0; i < 12; ++i) deep /= std::string(90, static_cast<char>('a' + i));
    fs::create_directories(deep);
    fs::current_path(deep);
    ASSERT_GT(deep.string().size(), 1000u);
    EXPECT_EQ(CurrentDirectory(), fs::current_path().string());
    EXPECT_EQ(CurrentDirectory().back(), 'l');  // no separator added here

    fs::current_path("/");
    EXPECT_EQ(CurrentDirectory(), "/");
}
