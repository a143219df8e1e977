#include <gtest/gtest.h>

#include "platform/codepage.h"

TEST(Codepage, ConvertsUmlautsAndEuroBothWays) {
    const std::string cp = "K\xF6m\xF6" "die \x80 \xC4\xD6\xDC\xDF";
    const std::string utf8 = "Kömödie € ÄÖÜß";
    EXPECT_EQ(Utf8ToCp1252(utf8), cp);
    EXPECT_EQ(Cp1252ToUtf8(cp), utf8);
    EXPECT_EQ(Cp1252ToUtf8("\x81\x9F!"), "\xC2\x81\xC5\xB8!");  // undefined byte as C1 control, Ÿ
    EXPECT_EQ(Utf8ToCp1252("日本"), "??");
}

TEST(Codepage, CaseMappingCoversTheCodePageLetters) {
    EXPECT_EQ(Cp1252ToUpper("\xE4\xF6\xFC\xE9 abc \x9A"), "\xC4\xD6\xDC\xC9 ABC \x8A");
    EXPECT_EQ(Cp1252ToLower("\xC4\xD6\xDC"), "\xE4\xF6\xFC");
    EXPECT_EQ(Cp1252ToUpper("\xDF\xF7"), "\xDF\xF7");  // ß and ÷ have no upper case here
    EXPECT_TRUE(Cp1252EqualNoCase("K\xF6nig", "K\xD6NIG"));
    EXPECT_LT(Cp1252CompareNoCase("abc", "ABD"), 0);
    EXPECT_GT(Cp1252CompareNoCase("abcd", "ABC"), 0);
}
