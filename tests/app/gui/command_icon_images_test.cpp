#include <gtest/gtest.h>

#include "app/control_tables.h"
#include "controls/bitmaps.h"
#include "framework/command_icons.h"

namespace {

TEST(AppGuiCommandIcons, BuiltOnceFromSlotSixUntilReleased) {
    ResetControlTables();
    ReleaseCommandIconImages();
    const int symbols = BitmapResourceImage(147).width() / 16;
    const int commands = BitmapResourceImage(131).width() / 16;
    ASSERT_GT(commands, 70);  // the start-up table uses icons up to 70
    ASSERT_NE(symbols, commands);

    // Before start-up slot 6 names the symbol strip.
    const ImageStrip& before = CommandIconImages();
    EXPECT_EQ(before.Count(), symbols);
    EXPECT_EQ(before.ImageSize(), QSize(16, 16));

    // Changing the slot does not rebuild a list that exists.
    SetControlBitmap(6, 131);
    EXPECT_EQ(CommandIconImages().Count(), symbols);

    ReleaseCommandIconImages();
    const ImageStrip& after = CommandIconImages();
    EXPECT_EQ(after.Count(), commands);
    EXPECT_EQ(after.Image(70).toImage(), BitmapResource(131).copy(70 * 16, 0, 16, 16).toImage());
    ReleaseCommandIconImages();
    ResetControlTables();
}

}  // namespace
