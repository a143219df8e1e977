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

TEST(Codepage, FoldsLettersTheCodePageLacks) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    };
    const Case cases[] = {
        {"Pavel Dvořák", "Pavel Dvor\xE1k"},
        {"Łódź", "L\xF3" "dz"},
        {"Erdős Ő Ű", "Erd\xF6s \xD6 \xDC"},
        {"Čapek, Şahin, Ștefan", "Capek, Sahin, Stefan"},
        {"Nguyễn Thế", "Nguy\xEAn Th\xEA"},
        {"Đorđe Ħal ı", "Dorde Hal i"},
        // Decomposed: the mark goes onto its letter, or is dropped with nothing to go on.
        {"Ko\xCC\x88nig Dvor\xCC\x8C\x61k \xCC\x81x", "K\xF6nig Dvorak x"},
        // No letter to fold to: still "?".
        {"日本 ☺", "?? ?"},
        {"Œuvre Šárka ž", "\x8Cuvre \x8A\xE1rka \x9E"},  // in the code page: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

TEST(Codepage, FoldsFileNamesOfEitherEncodingAndAnyScript) {
    struct Case {
        const char* name;
        const char* folded;
    } cases[] = {
        {"\xC3\x9C" "ber den Wolken.JPG", "\xC3\xBC" "ber den wolken.jpg"},  // UTF-8 "Über"
        {"\xDC" "ber den Wolken.JPG", "\xC3\xBC" "ber den wolken.jpg"},      // Windows-1252 "Über"
        {"\x8A\x8C\x8E\x9F.jpg", "\xC5\xA1\xC5\x93\xC5\xBE\xC3\xBF.jpg"},   // Š Œ Ž Ÿ
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA.jpg", "\xC5\x82\xC3\xB3" "d\xC5\xBA.jpg"},  // "Łódź", no code page form
        {"\xCE\x91\xCE\x98\xCE\x97\xCE\x9D\xCE\x91", "\xCE\xB1\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1"},  // Greek
        {"\xD0\x96\xD0\xB8\xD0\x9B", "\xD0\xB6\xD0\xB8\xD0\xBB"},                                  // Cyrillic
        {"\xC0\x80" "A", "\xC3\xA0\xE2\x82\xAC" "a"},  // overlong form: not UTF-8, so Windows-1252 "À€A"
        {"stra\xC3\x9F" "e", "stra\xC3\x9F" "e"},      // ß stays
    };
    for (const Case& c : cases) EXPECT_EQ(FoldFileName(c.name), c.folded) << c.name;
    EXPECT_TRUE(IsUtf8("K\xC3\xB6nig"));
    EXPECT_FALSE(IsUtf8("K\xF6nig"));
    EXPECT_FALSE(IsUtf8("\xED\xA0\x80"));  // a surrogate
}
