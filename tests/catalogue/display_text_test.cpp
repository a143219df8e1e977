#include "catalogue/display_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayText, FilmListCells) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b>Alien\nRegie: Ridley Scott", "Alien"},
        {"<gray>Alien\n<gray>Regie: Ridley Scott", "Alien"},
        {"<red>01.02.2009", "01.02.2009"},
        {"<stars>3", "3"},
        {"a<big>b<u>c<link>d<green>e<black>f", "abcdef"},
        {"<B>bold?", "<B>bold?"},        // replacement is case-sensitive
        {"<i>x</b>", "<i>x</b>"},        // unknown tags stay
        {"<<b>b>", "<b>"},               // one pass per tag
        {"plain", "plain"},
        {"", ""},
        // One "<" only: the single tag anywhere, a marked "<" shown, a cut tag kept.
        {"Titel<b> mitte", "Titel mitte"},
        {"<b>Liebe \x01" "3\nRegie: x", "Liebe <3"},
        {"<stars", "<stars"},
        {"x<", "x<"},
        {"<red>\x01" "b>", "<b>"},  // a marked "<" never forms a tag
        {"<gray><b>", ""},
    };
    for (const auto& [cell, shown] : cases) {
        EXPECT_EQ(FilmListDisplayText(cell), shown) << cell;
        std::string appended = "vorher";
        AppendFilmListDisplayText(appended, cell);
        EXPECT_EQ(appended, std::string("vorher") + shown) << cell;
    }
}

TEST(DisplayText, ReportListCells) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b><tab><red>Text", "Text"},
        {"<B><TAB><GREEN>Text", "Text"},     // tags ignore letter case
        {"<red><b>Text", "<b>Text"},         // prefixes only in their order
        {"<group>Filmdaten", "Filmdaten"},
        {"<GROUP>Filmdaten", "Filmdaten"},
        {"<subgroup>Teil", "Teil"},
        {"<b><group>Fett", "Fett"},
        {"<line>", ""},
        {"<line>ignored", ""},
        {"<proz>42", ""},
        {"<icon>3", "3"},
        {"Text <b>", "Text <b>"},            // only at the start
    };
    for (const auto& [cell, shown] : cases) EXPECT_EQ(ReportListDisplayText(cell), shown) << cell;
}

TEST(DisplayText, LongCellsAreCutTo1023Characters) {
    const std::string cell(1500, 'x');
    EXPECT_EQ(FilmListDisplayText(cell).size(), 1023u);
    EXPECT_EQ(ReportListDisplayText("<b>" + cell).size(), 1020u);
    // A tag cut in half at the limit is no longer a tag.
    const std::string tail = std::string(1021, 'y') + "<b>z";
    EXPECT_EQ(FilmListDisplayText(tail), std::string(1021, 'y') + "<b");
}

}  // namespace
