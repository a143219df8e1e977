/*
 * Tests the CSV export: CsvDocument builds the export text from headers and display rows, and
 * ExportCsvCommand asks the port for a target file, writes that text and reports the outcome. A
 * RecordingPort answers the save dialog from its queued chosenFiles and records every message box,
 * all inside a TempProgramFolder.
 */
#include "exchange/csv_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/text_ids.h"
#include "resources/string_table.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace fs = std::filesystem;

TEST(CsvExport, EmptyListGivesTheHeaderLineOnly) {
    // Even with no rows the header line is written: each name is quoted, the names are joined by
    // ';' and the line ends with CR LF.
    EXPECT_EQ(CsvDocument({"Filmtitel", "Laufzeit", "FSK"}, {}), "\"Filmtitel\";\"Laufzeit\";\"FSK\"\r\n");
}

TEST(CsvExport, CellsAreDisplayTextsQuotedAndSeparated) {
    std::vector<std::string> headers = {"Filmtitel", "FSK", "Verliehen an", "Bewertung"};
    std::vector<CsvRow> rows = {
        // Two-line title cell: only the title; quotes inside are dropped, ";" stays.
        {"<b>Der \"Pate\"\nRegie: Coppola", "o.A.", "<red>", "<stars>4"},
        {"<gray>Eins; Zwei\n<gray>Regie: X", "16", "<red>M\xfcller", "<stars>0"},
        {"Kurz"},  // a short row gets empty fields
    };
    // The expected text shows the cell rules. Only the first line of a cell is kept, and leading
    // tags such as <b>, <gray>, <red> and <stars> are dropped. Inner quotes are removed rather
    // than doubled, and ';' survives inside the quoted field.
    EXPECT_EQ(CsvDocument(headers, rows),
              "\"Filmtitel\";\"FSK\";\"Verliehen an\";\"Bewertung\"\r\n"
              "\"Der Pate\";\"o.A.\";\"\";\"4\"\r\n"
              "\"Eins; Zwei\";\"16\";\"M\xfcller\";\"0\"\r\n"
              "\"Kurz\";\"\";\"\";\"\"\r\n");
}

TEST(CsvExport, CommandWritesTheChosenFileAndReports) {
    TempProgramFolder tpf;
    std::vector<std::string> headers = {"Filmtitel", "Jahrgang"};
    std::vector<CsvRow> rows = {{"<b>B\nRegie: y", "1999"}, {"<b>A\nRegie: x", "2001"}};
    {
        RecordingPort port;
        // An empty dialog answer makes the command return false without writing a file or showing
        // a box.
        port.chosenFiles.push_back("");
        EXPECT_FALSE(ExportCsvCommand(headers, rows));
        EXPECT_EQ(port.lastSuggestedName, "cinaro.csv");
        EXPECT_EQ(port.lastFilter, "CSV-Datei (*.csv)|*.csv||");
        EXPECT_TRUE(port.boxes.empty());
    }
    {
        RecordingPort port;
        std::string target = (tpf.Path() / "liste.csv").string();
        // The old content is longer than the new export, so the ReadFile comparison shows that the
        // file is truncated, not overwritten in place.
        TempProgramFolder::WriteFile(target, "an older, longer export that must not shine through");
        port.chosenFiles.push_back(target);
        EXPECT_TRUE(ExportCsvCommand(headers, rows));
        EXPECT_EQ(TempProgramFolder::ReadFile(target),
                  "\"Filmtitel\";\"Jahrgang\"\r\n\"B\";\"1999\"\r\n\"A\";\"2001\"\r\n");
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].text, "<strong>CSV-Datei erstellt</strong><br>Die Daten wurden erfolgreich "
                                      "im CSV-Format gespeichert unter " + target + ".");
        EXPECT_EQ(port.boxes[0].style, 0x40u);
    }
    {
        RecordingPort port;
        // The parent folder does not exist, and the final check shows that the command does not
        // create it.
        const std::string missing = (tpf.Path() / "fehlt" / "liste.csv").string();
        port.chosenFiles.push_back(missing);
        EXPECT_FALSE(ExportCsvCommand(headers, rows));
        ASSERT_EQ(port.boxes.size(), 1u);  // a failed export says so, naming the file
        EXPECT_EQ(port.boxes[0].text, FormatText(kTextFileNotWritten, missing));
        EXPECT_EQ(port.boxes[0].style, unsigned(MB_ICONWARNING));
        EXPECT_FALSE(fs::exists(tpf.Path() / "fehlt"));
    }
}
