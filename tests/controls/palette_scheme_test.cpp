// The palette: initial values, the entry-53 rule, bounds and the three colour schemes.
#include <gtest/gtest.h>

#include "controls/palette.h"

namespace {
struct PaletteTest : ::testing::Test {
    void SetUp() override { ResetPalette(); }
    void TearDown() override { ResetPalette(); }
};
}  // namespace

TEST_F(PaletteTest, InitialValuesAndBounds) {
    const std::pair<int, QColor> samples[] = {
        {0, {211, 217, 230}}, {3, {190, 197, 209}}, {4, {230, 230, 230}}, {8, {0, 0, 0}},
        {20, {250, 250, 250}}, {25, {20, 40, 80}},  {39, {40, 77, 130}},  {44, {20, 60, 255}},
        {47, {255, 255, 255}}, {51, {183, 231, 250}}, {54, {0, 40, 120}}, {57, {0, 0, 0}},
    };
    for (const auto& [entry, colour] : samples) EXPECT_EQ(GetColor(entry), colour) << entry;
    for (int outside : {-1, 58, 1000}) {
        EXPECT_EQ(GetColor(outside), QColor(255, 255, 255)) << outside;
        SetColor(outside, QColor(1, 2, 3));  // ignored, and must not write elsewhere
    }
    EXPECT_EQ(GetColor(57), QColor(0, 0, 0));
    EXPECT_EQ(GetColor(0), QColor(211, 217, 230));
}

TEST_F(PaletteTest, Entry53ReadsAsEntry3UntilSet) {
    EXPECT_EQ(GetColor(53), GetColor(3));
    SetColor(3, QColor(10, 20, 30));
    EXPECT_EQ(GetColor(53), QColor(10, 20, 30));  // follows entry 3, not a copy taken earlier
    SetColor(53, QColor(1, 1, 1));
    SetColor(3, QColor(99, 99, 99));
    EXPECT_EQ(GetColor(53), QColor(1, 1, 1));
    // Setting it to black still counts as set (black is no "unset" marker).
    ResetPalette();
    SetColor(53, QColor(0, 0, 0));
    EXPECT_EQ(GetColor(53), QColor(0, 0, 0));
}

TEST_F(PaletteTest, ColourSchemes) {
    struct Row {
        int entry;
        QColor scheme[3];
    } rows[] = {
        {0, {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}},
        {4, {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}}},
        {3, {{191, 214, 248}, {255, 255, 255}, {245, 245, 245}}},
        {18, {{191, 214, 248}, {255, 255, 255}, {245, 245, 245}}},
        {20, {{255, 255, 255}, {245, 245, 245}, {255, 255, 255}}},
        {21, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {42, {{170, 190, 220}, {170, 190, 220}, {170, 190, 220}}},
        {43, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {7, {{151, 174, 208}, {151, 174, 208}, {151, 174, 208}}},
    };
    for (int scheme : {0, 1, 2, 7, -1}) {
        ResetPalette();
        ApplyColorScheme(scheme);
        const int expected = (scheme == 1 || scheme == 2) ? scheme : 0;
        for (const Row& r : rows) EXPECT_EQ(GetColor(r.entry), r.scheme[expected]) << scheme << " entry " << r.entry;
        // Entries outside the scheme keep their values; the views' background follows entry 3.
        EXPECT_EQ(GetColor(25), QColor(20, 40, 80));
        EXPECT_EQ(GetColor(53), rows[2].scheme[expected]);
    }
}
