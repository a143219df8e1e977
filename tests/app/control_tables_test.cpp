/*
 * Tests the control tables: the bitmap slots, the style value, and the command-to-icon table with
 * its fixed entry count, plus the start-up pairs and short names. The fixture resets the tables
 * before and after each test, so no test sees another's entries.
 */
#include <gtest/gtest.h>

#include "app/control_tables.h"
#include "platform/codepage.h"

namespace {

class ControlTables : public ::testing::Test {
protected:
    void SetUp() override { ResetControlTables(); }
    void TearDown() override { ResetControlTables(); }
};

TEST_F(ControlTables, BitmapSlotsOutsideTheTableAreIgnored) {
    EXPECT_EQ(ControlBitmap(0), 101);
    EXPECT_EQ(ControlBitmap(6), 102);
    // Slot 10 reads 0 by default yet takes a value, so it lies inside the table while 11 and -1 do
    // not.
    EXPECT_EQ(ControlBitmap(10), 0);
    SetControlBitmap(11, 5);
    SetControlBitmap(-1, 5);
    EXPECT_EQ(ControlBitmap(11), 0);
    EXPECT_EQ(ControlBitmap(-1), 0);
    SetControlBitmap(10, 7);
    EXPECT_EQ(ControlBitmap(10), 7);
}

TEST_F(ControlTables, StyleOfZeroOrLessOnlyReads) {
    // A positive argument sets and returns the style. Zero or less returns the current one, e.g. 2
    // after SetControlStyle(2).
    EXPECT_EQ(SetControlStyle(0), 1);
    EXPECT_EQ(SetControlStyle(2), 2);
    EXPECT_EQ(SetControlStyle(-3), 2);
}

TEST_F(ControlTables, CommandIconsReplaceFreeAndRefuse) {
    // SetCommandIcon returns the index of the entry it used, so the first command lands in entry
    // 0.
    const int first = SetCommandIcon(32778, 63);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(SetCommandIcon(32790, 66), 1);
    EXPECT_EQ(SetCommandIcon(32778, 7), first);  // same entry, new icon
    EXPECT_EQ(CommandIcon(32778), 7);

    EXPECT_EQ(SetCommandIcon(32778, -1), first);  // frees the entry
    EXPECT_EQ(CommandIcon(32778), -1);
    EXPECT_EQ(SetCommandIcon(32805, 20), first);  // the freed entry is reused first
    // Freeing an unknown command returns kCommandIconEntries, the same value as a refused new
    // command.
    EXPECT_EQ(SetCommandIcon(12345, -1), kCommandIconEntries);  // nothing to free
    EXPECT_EQ(CommandIcon(12345), -1);

    EXPECT_EQ(CommandIcon(0), -1);  // free entries hold command 0, still no icon
    EXPECT_EQ(CommandIcon(32790), 66);
}

TEST_F(ControlTables, FullTableRefusesNewCommands) {
    for (int i = 0; i < kCommandIconEntries; ++i) ASSERT_EQ(SetCommandIcon(1000 + i, i), i);
    EXPECT_EQ(SetCommandIcon(5000, 1), kCommandIconEntries);
    EXPECT_EQ(CommandIcon(5000), -1);
    // The loop put 1199 in entry 199, so it is still found and updated although the table is full.
    EXPECT_EQ(SetCommandIcon(1000 + 199, 3), 199);  // an existing command still updates
    EXPECT_EQ(CommandIcon(1199), 3);
}

TEST_F(ControlTables, StartupPairsAndShortNames) {
    FillStartupCommandIcons();
    EXPECT_EQ(CommandIcon(57664), 4);
    EXPECT_EQ(CommandIcon(32814), 0);   // icon 0 is an icon, not "none"
    EXPECT_EQ(CommandIcon(32852), 69);
    EXPECT_EQ(CommandIcon(32805), 20);
    EXPECT_EQ(Cp1252ToUtf8(CommandShortName(32810)), "Rückgabe");
    EXPECT_EQ(CommandShortName(32781), "Darsteller, Regisseure");
    EXPECT_EQ(CommandShortName(1), "");
    for (const auto& p : kStartupCommandIconTable) EXPECT_FALSE(CommandShortName(p.command).empty());
}

}  // namespace
