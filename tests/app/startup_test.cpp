/*
 * Tests the start-up core. It covers detection of the version switch, the version run that prints
 * and writes the number and then ends, and the window start that fills the control tables and
 * reads the colour scheme.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/control_tables.h"
#include "app/startup.h"
#include "tests/support/temp_program_folder.h"

namespace {

TEST(Startup, VersionSwitchIsFoundInAnyCaseAnywhere) {
    // The switch matches as a case-insensitive substring, so "abc/versionxyz" counts while a bare
    // "version" does not.
    const struct { const char* line; bool found; } cases[] = {
        {"/version", true}, {"/VERSION", true}, {"-x /VeRsIoN foo", true},
        {"abc/versionxyz", true}, {"", false}, {"version", false}, {"/vers ion", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasVersionSwitch(c.line), c.found) << c.line;
}

TEST(Startup, VersionStepWritesTheNumberAndEnds) {
    TempProgramFolder folder;
    ResetControlTables();
    testing::internal::CaptureStdout();
    StartupCore core = RunStartupCore("cinaro-program /Version");
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(core.ended);
    EXPECT_EQ(out, "Version 204\n");
    EXPECT_EQ(VersionFilePath(), folder.Path().string() + "/build/release/version.htm");
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Path() / "build/release/version.htm"), "204");
    // The version run ends before the tables are filled, so they keep their reset values.
    EXPECT_EQ(CommandIcon(32778), -1);  // the tables of a window start are left alone
    EXPECT_EQ(ControlBitmap(6), 102);
}

TEST(Startup, VersionFileThatCannotBeCreatedIsSilent) {
    TempProgramFolder folder;
    // "build" is a file, so the release folder cannot be made.
    TempProgramFolder::WriteFile(folder.Path() / "build", "x");
    testing::internal::CaptureStdout();
    StartupCore core = RunStartupCore("/version");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(core.ended);
    // The blocking file stays untouched and nothing is printed.
    EXPECT_EQ(TempProgramFolder::ReadFile(folder.Path() / "build"), "x");
}

TEST(Startup, WindowStartFillsTheTablesAndReadsTheColourScheme) {
    TempProgramFolder folder;
    ResetControlTables();
    TempProgramFolder::WriteFile(folder.Data("cinaro.ini"), "[GLOBAL]\r\nFarbe=2\r\n");
    StartupCore core = RunStartupCore("cinaro-program");
    EXPECT_FALSE(core.ended);
    EXPECT_EQ(core.colorScheme, 2);
    // SetControlStyle(0) only reads, here returning the style start-up set.
    EXPECT_EQ(SetControlStyle(0), 2);
    EXPECT_EQ(ControlBitmap(2), 165);
    EXPECT_EQ(ControlBitmap(3), 147);
    EXPECT_EQ(ControlBitmap(6), 131);
    EXPECT_EQ(CommandIcon(40004), 13);
    EXPECT_EQ(CommandIcon(32854), 70);
    // A window start writes no version file.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "build"));
}

}  // namespace
