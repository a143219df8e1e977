#include <gtest/gtest.h>

#include "catalogue/film.h"
#include "exchange/import_engine.h"
#include "tests/support/temp_program_folder.h"

namespace {

using Fields = std::vector<std::string>;

TEST(ImportFile, HeaderDecidesSeparatorAndTitleColumn) {
    struct Case {
        const char* line;
        char separator;
        int column;
    } cases[] = {
        {"Nummer,Titel,Jahr", ',', 1},
        {"Name,Jahr,Filmtitel,Ort", ',', 2},  // the one further right
        {"FILMNAME,titel", ',', 1},
        {"Nummer,Jahr", ',', 0},
        {"Nummer, Titel", ',', 0},  // fields keep their blanks
        {"\"Nr\",\"Filmtitel\",\"Jahr\"", ',', 1},
        {"\"Nr\",Titel", ',', 1},
        {"Nr;Titel;Jahr", ';', 1},
        {"Nr\tJahr\tTitel", '\t', 2},
        {"Nr;Titel,Jahr", ',', 0},  // a comma on line 1 keeps ","
        {"Titel", ',', 0},
        {"", ',', 0},
    };
    for (const Case& c : cases) {
        ImportHeader h = ParseImportHeader(c.line);
        EXPECT_EQ(h.separator, c.separator) << c.line;
        EXPECT_EQ(ChooseTitleColumn(h.fields), c.column) << c.line;
    }
    EXPECT_EQ(ParseImportHeader("\"Nr\",\"Filmtitel\"\r\nx").fields, (Fields{"Nr", "Filmtitel"}));
}

TEST(ImportFile, SplitsFieldsWithQuotes) {
    struct Case {
        const char* line;
        char separator;
        Fields fields;
    } cases[] = {
        {" a , b ,", ',', {" a ", " b ", ""}},
        {"", ',', {""}},
        {"\"1\",\"b, c\",\"d\"", ',', {"1", "b, c", "d"}},
        {"\"x\"", ',', {"x"}},
        {"1,\"Hund, Katze\",2004", ',', {"1", "Hund, Katze", "2004"}},
        {"\"Er sagte \"\"Ja\"\"\",2", ',', {"Er sagte \"Ja\"", "2"}},
        {"1,Der \"Pate\",1972", ',', {"1", "Der \"Pate\"", "1972"}},  // a quote inside a field is a character
        {"1,\"offen, bis zum Ende", ',', {"1", "offen, bis zum Ende"}},
        {"\"a;b\";c", ';', {"a;b", "c"}},
        {"a\tb,c\t", '\t', {"a", "b,c", ""}},
        {"\"\",\"\"", ',', {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitImportLine(c.line, c.separator), c.fields) << c.line;
}

TEST(ImportFile, DecodesUtf8AndWindows1252) {
    struct Case {
        std::string bytes;
        std::string text;
        bool utf8;
        int unmappable;
    } cases[] = {
        {"Schneek\xC3\xB6nig", "Schneek\xF6nig", true, 0},
        {"\xEF\xBB\xBFSchneek\xC3\xB6nig", "Schneek\xF6nig", true, 0},
        {"\xEF\xBB\xBFTitel", "Titel", true, 0},                      // byte order mark, ASCII only
        {"Schneek\xF6nig", "Schneek\xF6nig", false, 0},                 // not UTF-8
        {"Titel?", "Titel?", false, 0},                                  // ASCII stays as it is
        {"\xE2\x82\xAC 5? \xE6\x97\xA5\xF0\x9F\x8E\xAC", "\x80 5? ??", true, 2},  // euro maps, CJK and emoji do not
        {"\xC3\xA4\xC0", "\xC3\xA4\xC0", false, 0},                     // broken UTF-8 is Windows-1252
        {"\xED\xA0\x80", "\xED\xA0\x80", false, 0},                     // a surrogate is not UTF-8
        {"", "", false, 0},
    };
    for (const Case& c : cases) {
        ImportText t = DecodeImportText(c.bytes);
        EXPECT_EQ(t.text, c.text) << c.bytes;
        EXPECT_EQ(t.utf8, c.utf8) << c.bytes;
        EXPECT_EQ(t.unmappable, c.unmappable) << c.bytes;
    }
}

// Files as spreadsheets and editors write them.
TEST(ImportFile, ReadsRealWorldShapes) {
    struct Case {
        const char* what;
        std::string bytes;
        Fields titles = {"Schneek\xF6nig", "Hund, Katze", "Der Pate"};
    } cases[] = {
        {"spreadsheet, BOM and ';'",
         "\xEF\xBB\xBFNr;Titel;Jahr\r\n1;Schneek\xC3\xB6nig;2001\r\n2;Hund, Katze;2004\r\n3;\"Der \"\"Pate\"\"\";1972\r\n"},
        {"office suite, quoted",
         "\"Nr\",\"Titel\",\"Jahr\"\n\"1\",\"Schneek\xC3\xB6nig\",\"2001\"\n\"2\",\"Hund, Katze\",\"2004\"\n"
         "\"3\",\"Der Pate\",\"1972\"\n"},
        // One column and no quotes: a comma still splits, as it always did.
        {"title list, Windows-1252, no line end", "Titel\nSchneek\xF6nig\nHund, Katze\nDer Pate",
         {"Schneek\xF6nig", "Hund", "Der Pate"}},
        {"plain line 1, quoted comma title, CR LF and an empty last line",
         "Nr,Titel\r\n1,Schneek\xF6nig\r\n2,\"Hund, Katze\"\r\n3,Der Pate\r\n\r\n"},
        {"tab separated", "Titel\tJahr\nSchneek\xC3\xB6nig\t2001\nHund, Katze\t2004\nDer Pate\t1972\n"},
    };
    for (const Case& c : cases) {
        ImportText decoded = DecodeImportText(c.bytes);
        ImportHeader h = ParseImportHeader(decoded.text);
        EXPECT_EQ(TitleListFromText(decoded.text, ChooseTitleColumn(h.fields), h.separator), c.titles)
            << c.what;
    }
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
    EXPECT_EQ(TitleListFromText(plain, 1, ','), (Fields{"Matrix", "Der Pate", "", " Matrix ", "\xC4rger"}));

    // Column 0 counts an empty line as one empty title.
    EXPECT_EQ(TitleListFromText("Titel\nA\n\nB\n\n", 0, ','), (Fields{"A", "", "B"}));

    std::string quoted =
        "\"Nr\",\"Titel\"\n"
        "\"1\",\"Hund, Katze\"\n"
        "\"2\",\"Er sagte \"\"Ja\"\"\"\n";
    EXPECT_EQ(TitleListFromText(quoted, 1, ','), (Fields{"Hund, Katze", "Er sagte Ja"}));
    EXPECT_TRUE(TitleListFromText("Titel\nA\n", 3, ',').empty());
}

TEST(ImportFile, ReadsUnicodeTextAndSkipsBlankLines) {
    // What a spreadsheet saves as "Unicode text": UTF-16 with its byte order mark.
    auto utf16 = [](std::u16string_view text, bool littleEndian) {
        std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t u : text) {
            char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            bytes += littleEndian ? lo : hi;
            bytes += littleEndian ? hi : lo;
        }
        return bytes;
    };
    const std::u16string text = u"Nr\tTitel\r\n1\tSchneek\u00F6nig\r\n2\tDvo\u0159\u00E1k\r\n3\t\U0001F3AC\r\n";
    for (bool littleEndian : {true, false}) {
        ImportText decoded = DecodeImportText(utf16(text, littleEndian));
        EXPECT_TRUE(decoded.utf8);
        EXPECT_EQ(decoded.unmappable, 1);  // the emoji
        ImportHeader h = ParseImportHeader(decoded.text);
        EXPECT_EQ(h.fields, (Fields{"Nr", "Titel"}));
        EXPECT_EQ(TitleListFromText(decoded.text, ChooseTitleColumn(h.fields), h.separator),
                  (Fields{"Schneek\xF6nig", "Dvor\xE1k", "?"}))
            << littleEndian;
    }
    // A cut last byte and an unpaired surrogate are no characters.
    EXPECT_EQ(DecodeImportText(std::string("\xFF\xFE" "A\0\x00\xD8" "B\0C", 9)).text, "A?B?");

    // Lines of NULs (a file padded with zeros) and of blanks make no titles;
    // they count as blank lines.
    int blank = -1;
    std::string padded = std::string("Titel\nA\n") + std::string(6, '\0') + "\n   \t\nB\n\n" +
                         std::string("C\0\0\n", 4);
    EXPECT_EQ(TitleListFromText(padded, 0, ',', &blank), (Fields{"A", "", "B", "C"}));
    EXPECT_EQ(blank, 3);
    // A title is kept as written, tags and all.
    EXPECT_EQ(TitleListFromText("Titel\n<b>Matrix\nLiebe <3\n", 0, ',', &blank),
              (Fields{"<b>Matrix", "Liebe <3"}));
    EXPECT_EQ(blank, 0);
}

TEST(ImportFile, ReadsFilesAndBlanksStoredTitles) {
    TempProgramFolder folder;
    std::string path = (folder.Path() / "filme.txt").string();
    ImportHeader header;
    header.fields = {"bleibt"};
    EXPECT_FALSE(ReadImportHeader(path, header));
    EXPECT_EQ(header.fields, (Fields{"bleibt"}));
    std::vector<std::string> titles;
    EXPECT_FALSE(ReadTitleList(path, 0, ',', titles));

    TempProgramFolder::WriteFile(path, "\"Titel\",\"Jahr\"\r\n\"Fjord\",\"2012\"\r\n\"Neu\",\"2000\"\r\n");
    ASSERT_TRUE(ReadImportHeader(path, header));
    EXPECT_EQ(header.fields, (Fields{"Titel", "Jahr"}));
    ASSERT_TRUE(ReadTitleList(path, 0, header.separator, titles));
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
