/*
 * Checks that file error causes map to their German texts, with an unknown cause shown as "
 * Diskerror : n ", and that ReportFileError shows one system box holding a header, the cause text
 * and the path.
 */
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "storage/errors.h"
#include "tests/support/recording_port.h"

namespace {

TEST(StorageErrors, CauseTextsAndRawDiskErrors) {
    struct {
        int cause;
        const char* text;  // UTF-8
    } cases[] = {
        {0, "Keine Fehlerinformation"},
        {2, "Datei nicht gefunden"},
        {3, "Ungültiger Dateiname"},
        {7, "Aktuelles Arbeitsverzeichnis kann nicht gelöscht werden"},
        {11, "mehrere Zugriffe auf den gleichen Bereich"},
        {14, "Zugriff hinter Dateiende"},
        {15, " Diskerror : 15 "},
        {-3, " Diskerror : -3 "},
    };
    // The expected texts are converted from UTF-8, so umlauts compare as Windows-1252 bytes.
    for (const auto& c : cases) EXPECT_EQ(FileCauseText(c.cause), Utf8ToCp1252(c.text)) << c.cause;

    RecordingPort port;
    ReportFileError("/p/daten/film.dat", 15);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_TRUE(port.boxes[0].system);
    EXPECT_EQ(port.LastText(), "Der folgende Fehler ist aufgetreten:\n Diskerror : 15 \n/p/daten/film.dat");
    // Paths are UTF-8 here; the message is Windows-1252.
    ReportFileError("/p/\xC3\xBC/x.dat", 2);
    // The path's UTF-8 "ü" (C3 BC) becomes the single byte FC.
    EXPECT_EQ(port.LastText(), "Der folgende Fehler ist aufgetreten:\nDatei nicht gefunden\n/p/\xFC/x.dat");
}

}  // namespace
