// The About box's text: version with its point, the maker's build settings, every line indented.
#include <gtest/gtest.h>

#include "ui/about_text.h"

TEST(AboutText, VersionGetsAPointBeforeItsLastTwoDigits) {
    EXPECT_EQ(VersionText("204"), "2.04");
    EXPECT_EQ(VersionText("1015"), "10.15");
    EXPECT_EQ(VersionText("7"), "7");
}

TEST(AboutText, MarkupShowsTitleVersionYearMakerAndWebAddress) {
    const std::string m = AboutMarkup(2026);
    EXPECT_EQ(m.rfind("<hbmp><tab40>", 0), 0u);
    EXPECT_NE(m.find("<strong>Cinaro</strong>"), std::string::npos);
    EXPECT_NE(m.find("Version 2.04"), std::string::npos);
    EXPECT_NE(m.find("2026 " + std::string(MakerName())), std::string::npos);
    EXPECT_NE(m.find(MakerWebAddress()), std::string::npos);
    EXPECT_STRNE(MakerName(), "");
    // Every line after a break is indented.
    for (size_t at = m.find("<br>"); at != std::string::npos; at = m.find("<br>", at + 4)) {
        const std::string next = m.substr(at + 4, 7);
        EXPECT_TRUE(next.rfind("<tab40>", 0) == 0 || next.rfind("<br>", 0) == 0) << m.substr(at);
    }
}
