// The cover print dialog: the large-cover choice, the resolution question and its answers,
// the large-cover download from the sample server, and what reaches the printer.
#include "ui/cover_print_dialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "app/global_daten.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "controls/check_box.h"
#include "controls/text_1252.h"
#include "print/page_preview.h"
#include "print/print_job.h"
#include "resources/dialogs/cover_print.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "tools/sample_server/sample_server.h"

namespace {

// These headings are matched only against the start of a recorded box text through Starts, so a
// message may carry further lines after its bold heading and still match.
const QString kLowResolutionQuestion = QStringLiteral("<strong>Bildqualit\u00e4t gering</strong>");
const QString kNoLargeCover = QStringLiteral("<strong>Grafik nicht verf\u00fcgbar</strong>");
const QString kTransferFailed = QStringLiteral("<strong>Fehler beim \u00dcbertragen der Daten</strong>");

// Writes a flat single-colour JPEG, so a printed colour can be judged by per-channel thresholds; a
// failing ASSERT_TRUE here only leaves this helper, and the calling test carries on.
void SavePicture(const std::filesystem::path& path, int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(QString::fromStdString(path.string()), "JPG"));
}

// Members are built in declaration order, and that order is needed: pdf takes its path from dir,
// provider takes pdf, and scope takes provider, so moving a field above the one it uses would hand
// it an unbuilt object.
class CoverPrintDialog : public ::testing::Test {
protected:
    // A stored film with its own cover "eigen7.jpg" of the given size, in blue.
    int StoreFilm(int onlineId, int w, int h) {
        // Every call writes the same file name, so films stored in a loop all share one picture
        // whose size comes from the latest call.
        SavePicture(folder.Pictures("eigen7.jpg"), w, h, QColor(0, 0, 200));
        CFilm film;
        film.SetTitel("Die lange Nacht am Hafen");
        film.Jahrgang = 1998;
        film.OnlineId = onlineId;
        film.SetCover("eigen7.jpg");
        film.SetBeschreibung("Ein Hafenarbeiter findet einen Koffer.");
        film.SetDarsteller(0, AddPerson("Jonas Feldhaus", 1));
        CastCache(true);
        EXPECT_TRUE(film.Append());
        return film.Nummer;
    }
    // Only the file's existence is checked, which is why each test removes the PDF before a print
    // it wants to judge.
    bool Printed() const { return QFile::exists(pdf); }
    // The colour in the middle of the printed front panel.
    QColor PrintedFront() const {
        const QImage page = RenderPdfPage(pdf, 0, 254);
        // A missing or unrenderable page gives a null image and then a default QColor with zero
        // channels, so the colour checks fail instead of reading a pixel of a null image.
        return page.isNull() ? QColor() : page.pixelColor(2200, 1050);
    }
    std::vector<QString> AskedTexts() const {
        std::vector<QString> texts;
        // The recorded texts are turned from code page 1252 with FromCp1252 so they compare with
        // the QString headings above, which contain umlauts.
        for (const auto& b : port.boxes) texts.push_back(FromCp1252(b.text));
        return texts;
    }
    static bool Starts(const QString& text, const QString& start) { return text.startsWith(start); }

    TempProgramFolder folder;
    RecordingPort port;
    QTemporaryDir dir;
    QString pdf = dir.filePath("insert.pdf");
    PdfFileProvider provider{pdf};
    ScopedPrintProvider scope{&provider};
};

CNewCheckBox* LargeCoverBox(CDruckenAuswahlDlg& dlg) { return dlg.Item<CNewCheckBox>(CoverPrintDlg::LargeCover); }

}  // namespace

TEST_F(CoverPrintDialog, LargeCoverChoiceOnlyWhenItsFileExists) {
    // At 400 × 566 accepting prints without the resolution question, as the empty port.boxes below
    // shows.
    const int nummer = StoreFilm(4711, 400, 566);
    {
        CDruckenAuswahlDlg dlg(nummer);
        dlg.EnsureInitialized();
        ASSERT_NE(LargeCoverBox(dlg), nullptr);
        EXPECT_TRUE(LargeCoverBox(dlg)->isHidden());
        // The label already names xxl4711.jpg, built from online id 4711, while the box stays
        // hidden because no such file exists yet.
        EXPECT_EQ(LargeCoverBox(dlg)->text(), "XXL-Cover (xxl4711.jpg) beim Ausdruck verwenden");
        ASSERT_NE(dlg.Preview(), nullptr);
        EXPECT_EQ(dlg.Preview()->Document(), &dlg.Document());
        dlg.accept();
        EXPECT_EQ(dlg.result(), IDOK);
        EXPECT_TRUE(port.boxes.empty());
        EXPECT_EQ(PdfPageCount(pdf), 1);
        const QColor front = PrintedFront();  // the normal, blue cover
        EXPECT_GT(front.blue(), 160);
        EXPECT_LT(front.red(), 60);
    }
    QFile::remove(pdf);
    // Saved in upper case while the label spells it in lower case; the test expects the dialog to
    // find it anyway and to show the box checked. Red tells it apart from the blue own cover.
    SavePicture(folder.LargeCovers("XXL4711.JPG"), 400, 566, QColor(200, 0, 0));
    CDruckenAuswahlDlg dlg(nummer);
    dlg.EnsureInitialized();
    CNewCheckBox* box = LargeCoverBox(dlg);
    EXPECT_FALSE(box->isHidden());
    EXPECT_TRUE(box->isChecked());
    // Gives the width of the first picture object, or 0 when none is laid out; both covers are 400
    // wide, so this cannot tell which one is used, hence the colour checks that follow.
    const auto pictureWidth = [&] {
        for (const CPageObject& o : dlg.Document().Objects())
            if (o.kind == CPageObject::kPicture) return dlg.Document().Picture(o.picture).image.width();
        return 0;
    };
    EXPECT_EQ(pictureWidth(), 400);
    box->click();  // the normal cover again, laid out anew
    EXPECT_FALSE(dlg.UseLargeCover());
    const QImage normal(QString::fromStdString(folder.Pictures("eigen7.jpg").string()));
    // Object 1 of the rebuilt layout is expected to hold the cover, matching the own cover file at
    // pixel (5, 5).
    EXPECT_EQ(dlg.Document().Picture(dlg.Document().Objects()[1].picture).image.pixelColor(5, 5),
              normal.pixelColor(5, 5));
    box->click();
    dlg.accept();
    const QColor front = PrintedFront();  // the large, red cover
    EXPECT_GT(front.red(), 160);
    EXPECT_LT(front.blue(), 60);
}

TEST_F(CoverPrintDialog, LowResolutionAsksBeforePrinting) {
    struct Case { int onlineId; int answer; bool asked, printed; };
    const Case cases[] = {
        {4711, IDNO, true, true},         // "Nein": printed as laid out
        {4711, IDCANCEL, true, false},    // "Abbrechen": back to the dialog
        {0, IDCANCEL, false, true},       // entered by hand: never asked
    };
    for (const Case& c : cases) {
        // The trace joins id and answer, e.g. 4711 × 10 + IDNO; with IDNO 7 and IDCANCEL 2 the
        // three cases read 47117, 47112 and 2.
        SCOPED_TRACE(c.onlineId * 10 + c.answer);
        QFile::remove(pdf);
        port.boxes.clear();
        // One queued answer per expected question; in the hand-entered case it goes unused, but a
        // wrongly shown question would take it, cancel, and the missing PDF would fail the case.
        port.answers = {c.answer};
        CDruckenAuswahlDlg dlg(StoreFilm(c.onlineId, 150, 212));
        dlg.EnsureInitialized();
        // LowResolution holds in all three rounds, so whether the question appears depends only on
        // the online id.
        EXPECT_TRUE(dlg.LowResolution());
        dlg.accept();
        ASSERT_EQ(port.boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_TRUE(Starts(AskedTexts()[0], kLowResolutionQuestion));
            EXPECT_EQ(port.boxes[0].style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
        }
        EXPECT_EQ(Printed(), c.printed);
        EXPECT_EQ(dlg.result(), c.printed ? IDOK : 0);  // still open after "Abbrechen"
    }
}

TEST_F(CoverPrintDialog, YesDownloadsTheLargeCoverAndPrintsWithIt) {
    sample::Server server{sample::SourceDataFolder()};
    ASSERT_TRUE(server.Loaded());
    // The port must be above 0, and OnlineDB then points the dialog's download at this server.
    ASSERT_GT(server.Start(), 0);
    CGlobalDaten().WriteString("OnlineDB", server.BaseUrl());
    const int nummer = StoreFilm(1001, 150, 212);

    port.answers = {IDYES};
    CDruckenAuswahlDlg dlg(nummer);
    dlg.EnsureInitialized();
    EXPECT_TRUE(LargeCoverBox(dlg)->isHidden());
    dlg.accept();
    ASSERT_EQ(port.boxes.size(), 1u);  // only the question
    // The download is expected in the large-cover folder as xxl plus the online id, in lower case;
    // only its size is compared with the served file, not its bytes.
    const QImage large(QString::fromStdString(folder.LargeCovers("xxl1001.jpg").string()));
    ASSERT_FALSE(large.isNull());
    const QImage served(QString::fromStdString((sample::SourceDataFolder() / "covers/xxl1001.jpg").string()));
    EXPECT_EQ(large.size(), served.size());
    // After a successful download the box appears checked and the resolution warning no longer
    // holds, so the print used the new picture.
    EXPECT_FALSE(LargeCoverBox(dlg)->isHidden());
    EXPECT_TRUE(LargeCoverBox(dlg)->isChecked());
    EXPECT_FALSE(dlg.LowResolution());
    EXPECT_EQ(dlg.result(), IDOK);

    // The printed front is the downloaded picture, not the blue own cover.
    const QColor printed = PrintedFront();
    // The centre of the downloaded picture is the reference for the front panel's centre; 40 per
    // channel allows for compression and rendering between file and page.
    const QColor expected = large.pixelColor(large.width() / 2, large.height() / 2);
    EXPECT_NEAR(printed.red(), expected.red(), 40);
    EXPECT_NEAR(printed.green(), expected.green(), 40);
    EXPECT_NEAR(printed.blue(), expected.blue(), 40);
}

TEST_F(CoverPrintDialog, FailedOrMissingLargeCover) {
    sample::Server server{sample::SourceDataFolder()};
    ASSERT_TRUE(server.Loaded());
    ASSERT_GT(server.Start(), 0);
    const std::string broken = server.BaseUrl() + "/nichts";  // every request answered 404
    struct Case { const char* what; std::string endpoint; int onlineId; int secondAnswer; QString message; bool printed; };
    // For both transfer failures even IDOK does not print, while for film 1009 the same answer
    // prints the layout as it stands and IDCANCEL keeps the dialog open.
    const Case cases[] = {
        {"request refused", broken, 1001, IDOK, kTransferFailed, false},
        {"unknown film", server.BaseUrl(), 999999, IDOK, kTransferFailed, false},
        {"no large cover, print anyway", server.BaseUrl(), 1009, IDOK, kNoLargeCover, true},
        {"no large cover, stay", server.BaseUrl(), 1009, IDCANCEL, kNoLargeCover, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(pdf);
        port.boxes.clear();
        // IDYES always asks for the download, so every case shows exactly two boxes: the question
        // and the outcome.
        port.answers = {IDYES, c.secondAnswer};
        CGlobalDaten().WriteString("OnlineDB", c.endpoint);
        CDruckenAuswahlDlg dlg(StoreFilm(c.onlineId, 150, 212));
        dlg.EnsureInitialized();
        dlg.accept();
        ASSERT_EQ(port.boxes.size(), 2u);
        EXPECT_TRUE(Starts(AskedTexts()[1], c.message)) << AskedTexts()[1].toStdString();
        EXPECT_EQ(Printed(), c.printed);
        EXPECT_EQ(dlg.result(), c.printed ? IDOK : 0);
        EXPECT_TRUE(LargeCoverBox(dlg)->isHidden());
        EXPECT_FALSE(std::filesystem::exists(folder.LargeCovers("xxl" + std::to_string(c.onlineId) + ".jpg")));
    }
}

TEST_F(CoverPrintDialog, NothingToPrintWithoutACover) {
    const int nummer = StoreFilm(4711, 400, 566);
    // The film keeps the name eigen7.jpg, but without the file nothing is laid out, the print
    // button is disabled, and accept neither prints nor closes.
    std::filesystem::remove(folder.Pictures("eigen7.jpg"));
    CDruckenAuswahlDlg dlg(nummer);
    dlg.EnsureInitialized();
    EXPECT_FALSE(dlg.LaidOut());
    EXPECT_FALSE(dlg.GetDlgItem(CoverPrintDlg::Print)->isEnabled());
    dlg.accept();
    EXPECT_FALSE(Printed());
    EXPECT_EQ(dlg.result(), 0);
}
