#include <gtest/gtest.h>

#include "catalogue/film.h"
#include "exchange/import_engine.h"
#include "tests/support/temp_program_folder.h"

namespace {

using Fields = std::vector<std::string>;

TEST(ImportFile, HeaderDecidesQuotingAndTitleColumn) {
    struct Case {
        const char* line;
        bool quoted;
        int column;
    } cases[] = {
        {"Nummer,Titel,Jahr", false, 1},
        {"Name,Jahr,Filmtitel,Ort", false, 2},  // the one further right
        {"FILMNAME,titel", false, 1},
        {"Nummer,Jahr", false, 0},
        {"Nummer, Titel", false, 0},  // plain fields keep their blanks
        {"\"Nr\",\"Filmtitel\",\"Jahr\"", true, 1},
        {"\"Nr\",Titel", false, 1},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        ImportHeader h = ParseImportHeader(c.line);
        EXPECT_EQ(h.quoted, c.quoted) << c.line;
        EXPECT_EQ(ChooseTitleColumn(h.fields), c.column) << c.line;
    }
    EXPECT_EQ(ParseImportHeader("\"Nr\",\"Filmtitel\"").fields, (Fields{"Nr", "Filmtitel"}));
}

TEST(ImportFile, SplitsPlainAndQuotedLines) {
    EXPECT_EQ(SplitImportLine(" a , b ,", false), (Fields{" a ", " b ", ""}));
    EXPECT_EQ(SplitImportLine("", false), (Fields{""}));
    EXPECT_EQ(SplitImportLine("\"\"1\",\"b, c\",\"d\"\"", true), (Fields{"1", "b, c", "d"}));
    EXPECT_EQ(SplitImportLine("\"x\"", true), (Fields{"x"}));
}

TEST(ImportFile, BuildsTheDistinctTitleList) {
    std::string plain =
        "Nr,Titel,Jahr\r\n"
        "1,Matrix,1999\n"
        "2,Der \"Pate\",1972\r"  // a lone CR ends a line too
        "3,MATRIX,1999\r\n"
        "4\n"                    // too few fields
        "5,,2000\n"
        "\n"                     // an empty line has no column 1
        "6,,2001\n"
        "7,matrix, \n"
        "8, Matrix ,1999\n"
        "9,\xC4rger,2010\n"
        "10,\xE4RGER,2011";      // the last line needs no line end
    EXPECT_EQ(TitleListFromText(plain, 1, false), (Fields{"Matrix", "Der Pate", "", " Matrix ", "\xC4rger"}));

    // Column 0 counts an empty line as one empty title.
    EXPECT_EQ(TitleListFromText("Titel\nA\n\nB\n\n", 0, false), (Fields{"A", "", "B"}));

    std::string quoted =
        "\"Nr\",\"Titel\"\n"
        "\"1\",\"Hund, Katze\"\n"
        "\"2\",\"Er sagte \"\"Ja\"\"\"\n";
    EXPECT_EQ(TitleListFromText(quoted, 1, true), (Fields{"Hund, Katze", "Er sagte Ja"}));
    EXPECT_TRUE(TitleListFromText("Titel\nA\n", 3, false).empty());
}

TEST(ImportFile, ReadsFilesAndBlanksStoredTitles) {
    TempProgramFolder folder;
    std::string path = (folder.Path() / "filme.txt").string();
    ImportHeader header;
    header.fields = {"bleibt"};
    EXPECT_FALSE(ReadImportHeader(path, header));
    EXPECT_EQ(header.fields, (Fields{"bleibt"}));
    std::vector<std::string> titles;
    EXPECT_FALSE(ReadTitleList(path, 0, false, titles));

    TempProgramFolder::WriteFile(path, "\"Titel\",\"Jahr\"\r\n\"Fjord\",\"2012\"\r\n\"Neu\",\"2000\"\r\n");
    ASSERT_TRUE(ReadImportHeader(path, header));
    EXPECT_TRUE(header.quoted);
    ASSERT_TRUE(ReadTitleList(path, 0, header.quoted, titles));
    EXPECT_EQ(titles, (Fields{"Fjord", "Neu"}));

    CFilm stored;
    stored.SetTitel("FJORD");
    ASSERT_TRUE(stored.Append());
    std::string longTitle(250, 'L');
    CFilm cut;
    cut.SetTitel(longTitle);  // stored with its first 199 characters
    ASSERT_TRUE(cut.Append());
    titles.push_back(longTitle);
    titles.push_back(longTitle.substr(0, 198));
    EXPECT_EQ(BlankStoredTitles(titles), 2);
    EXPECT_EQ(titles, (Fields{"", "Neu", "", longTitle.substr(0, 198)}));
}

}  // namespace
