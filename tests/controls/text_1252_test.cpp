#include <gtest/gtest.h>

#include "controls/text_1252.h"

namespace {

// The code page's own letters (0x80-0x9F differ from Latin-1) must survive both ways.
TEST(Text1252, CodePageLettersCrossBothWays) {
    const std::string cp = "\x80 \x8A\x9F \xC4\xE4\xDF";
    const QString qt = QString::fromUtf8("€ ŠŸ Ääß");
    EXPECT_EQ(FromCp1252(cp), qt);
    EXPECT_EQ(ToCp1252(qt), cp);
    EXPECT_EQ(ToCp1252(QString::fromUtf8("日本")), "??");
    EXPECT_EQ(TableText(29029), QString::fromUtf8("Ja"));
}

}  // namespace
