/*
 * Tests the format helpers. FormatConversions reduces a printf-style format to its conversions,
 * and FormatSignatureErrors compares each string-table text with the argument kinds callers
 * record. FormatText fills a table or literal format.
 */
#include <gtest/gtest.h>

#include "app/text_ids.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

// Pairs each string-table id with its loaded text, the input the signature check compares against.
std::vector<std::pair<int, std::string>> AllTableTexts() {
    std::vector<std::pair<int, std::string>> texts;
    for (int id : StringTableIds()) texts.emplace_back(id, LoadString(id));
    return texts;
}

TEST(FormatText, ConversionsAreListedWithoutFlagsAndWidths) {
    const struct {
        const char* format;
        const char* conversions;
    } cases[] = {
        {"%d von %d", "%d%d"},
        {"100%% von %s", "%s"},
        {"%02d.%-5s|%lu", "%d%s%lu"},
        {"kein Platzhalter", ""},
        {"%*d", "%?"},
        {"Rest %", "%?"},
        {"%n", "%?"},
    };
    // A star width, a lone trailing percent and %n are each listed as "%?".
    for (const auto& c : cases) EXPECT_EQ(FormatConversions(c.format).View(), c.conversions) << c.format;
}

TEST(FormatText, EveryFormatOfTheStringTableTakesTheRecordedArguments) {
    EXPECT_EQ(FormatSignatureErrors(kFormatSignatures, AllTableTexts()), std::vector<std::string>{});
}

TEST(FormatText, CheckerCatchesWrongMissingAndUnrecordedFormats) {
    const FormatSignature wrongKinds[] = {{34111, "%d%s"}};
    // Text 34111 takes two %d arguments, so a record of %d%s yields a message naming both lists.
    EXPECT_EQ(FormatSignatureErrors(wrongKinds, {{34111, LoadString(34111)}}),
              std::vector<std::string>{"34111: callers pass \"%d%s\", the text takes \"%d%d\""});

    const FormatSignature tooFew[] = {{30503, "%s%d"}};
    EXPECT_EQ(FormatSignatureErrors(tooFew, {{30503, LoadString(30503)}}).size(), 1u);

    const FormatSignature noText[] = {{99999, "%d"}};
    EXPECT_EQ(FormatSignatureErrors(noText, {}), std::vector<std::string>{"99999: no such text"});

    // With no records, "Kopie %d" is reported as unrecorded, while "100%%" has no conversion and
    // needs no record.
    EXPECT_EQ(FormatSignatureErrors({}, {{1, "Kopie %d"}, {2, "100%%"}}),
              std::vector<std::string>{"1: a format without recorded argument kinds"});
}

TEST(FormatText, FillsTableAndLiteralFormats) {
    // The table text is Windows-1252, so it is converted before being compared with the UTF-8
    // literal.
    EXPECT_EQ(Cp1252ToUtf8(FormatText(kTextChecksumAsk, std::string("film.dat"), 3, 4)),
              "Fehler: Checksumme stimmt nicht überein\nfilm.dat (3 != 4)\n\nTrotzdem fortsetzen?");
    // A percent sign in an argument is text, not a conversion.
    EXPECT_EQ(FormatText(kTextImportUnreadable, "100%s.txt"),
              "Die Importdatei 100%s.txt kann nicht gelesen werden.");
    EXPECT_EQ(FormatText("%s (%d)", std::string("Drama"), 12), "Drama (12)");
}

}  // namespace
