/*
 * Tests CTextSplitter. SplitText cuts at each occurrence of a separator string, and SplitQuoted
 * cuts at a character and strips the outer quotes. Each returns the piece count that Pieces()
 * lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/split_text.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(SplitText, CutsAtEverySeparatorKeepingEmptyPieces) {
    // Every separator yields a cut, so a leading or trailing one gives an empty piece, while empty
    // input gives no pieces at all.
    const struct { const char* text; const char* sep; Pieces pieces; } cases[] = {
        {"a;;b", ";", {"a", "", "b"}},
        {"a;", ";", {"a", ""}},
        {";a", ";", {"", "a"}},
        {"abc", ";", {"abc"}},
        {"", ";", {}},
        {"1;Drama", ";", {"1", "Drama"}},
        {"x<br>y<br><br>z", "<br>", {"x", "y", "", "z"}},
        {"aaa", "aa", {"", "a"}},  // occurrences found left to right, no overlap
    };
    for (const auto& c : cases) {
        CTextSplitter s;
        EXPECT_EQ(s.SplitText(c.text, c.sep), static_cast<int>(c.pieces.size())) << c.text;
        EXPECT_EQ(s.Pieces(), c.pieces) << c.text;
    }
}

TEST(SplitText, QuotedFieldsLoseTheirOuterQuotes) {
    const struct { const char* text; char c; Pieces pieces; } cases[] = {
        {"\"a\";\"b\";\"c\"", ';', {"a", "b", "c"}},
        {"\"\"Titel\";\"2008\"\"", ';', {"Titel", "2008"}},
        {"\"a\",\"b;c\"", ',', {"a", "b;c"}},
        {"\"\";\"\"", ';', {"", ""}},
        {"\"nur eins\"", ';', {"nur eins"}},
        {"", ';', {}},
    };
    for (const auto& c : cases) {
        CTextSplitter s;
        EXPECT_EQ(s.SplitQuoted(c.text, c.c), static_cast<int>(c.pieces.size())) << c.text;
        EXPECT_EQ(s.Pieces(), c.pieces) << c.text;
    }
}

TEST(SplitText, PieceOutsideTheRangeIsEmptyAndANewSplitForgetsTheOld) {
    CTextSplitter s;
    s.SplitText("a;b;c", ";");
    EXPECT_EQ(s.Piece(2), "c");
    EXPECT_EQ(s.Piece(3), "");
    EXPECT_EQ(s.Piece(-1), "");
    // A new split replaces the old pieces, so index 1 of the earlier three is now out of range and
    // empty.
    EXPECT_EQ(s.SplitText("x", ";"), 1);
    EXPECT_EQ(s.Piece(1), "");
}

}  // namespace
