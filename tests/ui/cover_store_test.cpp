// The cover store: the thumbnail fit, the choice dialog's listing, adding (name rule,
// pictures already in the folder, replacing), deleting and "Übernehmen".
#include <gtest/gtest.h>

#include <filesystem>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include "app/folders.h"
#include "controls/image_control.h"
#include "print/thumbnail_cache.h"
#include "tests/support/turned_photo.h"
#include "app/text_ids.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "ui/cover_store.h"

namespace {

QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

void WritePicture(const std::filesystem::path& p, QSize size, QColor colour) {
    // Quality 95 keeps the flat colour close enough for Near after the JPEG round trip; the path
    // is streamed when saving fails.
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(Q(p), "JPG", 95)) << p;
}

bool Near(QColor a, QColor b) {
    // Each channel must differ by less than 40, so QColor(200, 0, 0) is not near Qt::red, a red
    // gap of 55, which is why the photo check below names its colours exactly.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

// Each case fits a picture into 64 × 64 keeping its shape and never enlarging: 300 × 150 scales by
// 64/300 to 64 × 32, 100 × 99 gives 64 × 63.36 cut to 63, and 1000 × 1 ends with height 0.
TEST(CoverThumbnails, FitRule) {
    struct Case {
        QSize picture, fitted;
    } cases[] = {{{32, 20}, {32, 20}},   {{64, 64}, {64, 64}},   {{300, 150}, {64, 32}},
                 {{150, 300}, {32, 64}}, {{100, 99}, {64, 63}},  {{1000, 1}, {64, 0}}};
    for (const Case& c : cases) EXPECT_EQ(CJPGImageList::FitSize(c.picture, {64, 64}), c.fitted) << c.picture.width();
    // The box need not be square: 200 × 100 in 40 × 80 is limited by the width, giving 40 × 20.
    EXPECT_EQ(CJPGImageList::FitSize({200, 100}, {40, 80}), QSize(40, 20));
}

TEST(CoverThumbnails, SmallPicturesStayNaturalAndWidePicturesAreCentredVertically) {
    TempProgramFolder folder;
    RecordingPort port;
    WritePicture(folder.Pictures("small.jpg"), {20, 10}, Qt::red);
    WritePicture(folder.Pictures("wide.jpg"), {300, 150}, Qt::blue);
    CJPGImageList list;
    const int small = list.MakeThumbnail(Q(folder.Pictures("small.jpg")));
    const int wide = list.MakeThumbnail(Q(folder.Pictures("wide.jpg")));
    ASSERT_GE(small, 0);
    ASSERT_GE(wide, 0);
    EXPECT_EQ(list.MakeThumbnail(Q(folder.Pictures("SMALL.JPG"))), small);  // cached, case ignored
    EXPECT_EQ(list.Count(), 2);

    const QImage s = list.Image(small).toImage();
    // Every thumbnail is 64 × 64; the 20 × 10 picture is not enlarged but placed at (64 − 20) / 2
    // = 22 and (64 − 10) / 2 = 27 on white.
    ASSERT_EQ(s.size(), QSize(64, 64));
    EXPECT_TRUE(Near(s.pixelColor(32, 32), Qt::red));
    EXPECT_TRUE(Near(s.pixelColor(22, 27), Qt::red));   // box 22..41 × 27..36
    // Column 20 and row 25 lie just outside the red box, so they must show the white background.
    EXPECT_TRUE(Near(s.pixelColor(20, 32), Qt::white));
    EXPECT_TRUE(Near(s.pixelColor(32, 25), Qt::white));

    const QImage w = list.Image(wide).toImage();
    // The 300 × 150 picture fits to 64 × 32 at (64 − 32) / 2 = 16; the blue samples sit one row
    // inside each edge, the white ones a few rows outside.
    EXPECT_TRUE(Near(w.pixelColor(0, 17), Qt::blue));   // rows 16..47
    EXPECT_TRUE(Near(w.pixelColor(63, 46), Qt::blue));
    EXPECT_TRUE(Near(w.pixelColor(32, 13), Qt::white));
    EXPECT_TRUE(Near(w.pixelColor(32, 50), Qt::white));
    EXPECT_TRUE(port.boxes.empty());

    // A picture that cannot be read has no thumbnail; whoever lists it says so once.
    EXPECT_EQ(list.MakeThumbnail(Q(folder.Pictures("fehlt.jpg"))), -1);
    EXPECT_TRUE(port.boxes.empty());
}

// A photo with an orientation tag is turned upright when it is read, wherever it is shown.
TEST(CoverThumbnails, APhotoIsShownAsItWasHeldEverywhere) {
    TempProgramFolder folder;
    RecordingPort port;
    const QString path = Q(folder.Pictures("handy.jpg"));
    ASSERT_TRUE(WriteTurnedPhoto(path));
    // WriteTurnedPhoto stores the pixels lying on their side with an orientation tag, so the raw
    // reader size has width and height swapped against the kTurnedPhoto constants.
    ASSERT_EQ(QImageReader(path).size(), QSize(kTurnedPhotoHeight, kTurnedPhotoWidth)) << "stored lying";
    // An ASSERT here only leaves the lambda; it judges the shape of the non-white bounding box and
    // that red lies in its upper quarter and blue in its lower quarter.
    const auto upright = [](const QImage& image, const char* where) {
        SCOPED_TRACE(where);
        ASSERT_FALSE(image.isNull());
        // The union of one-pixel rectangles grows to the bounding box of every pixel not near
        // white; an all-white image leaves it empty.
        const QRect painted = [&] {  // the part that is not the white box around it
            QRect r;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (!Near(image.pixelColor(x, y), Qt::white)) r |= QRect(x, y, 1, 1);
            return r;
        }();
        // A tolerance of 0.06 on width over height leaves room for rounding at the small sizes
        // each view draws.
        EXPECT_NEAR(double(painted.width()) / painted.height(), double(kTurnedPhotoWidth) / kTurnedPhotoHeight, 0.06)
            << painted.width() << " x " << painted.height();
        EXPECT_TRUE(Near(image.pixelColor(painted.center().x(), painted.top() + painted.height() / 4), QColor(200, 0, 0)));
        EXPECT_TRUE(Near(image.pixelColor(painted.center().x(), painted.bottom() - painted.height() / 4), QColor(0, 0, 200)));
    };
    // The same file is read by three separate views, each of which must show it upright.
    CJPGImageList choice;  // the cover choice dialog
    upright(choice.Image(choice.MakeThumbnail(path)).toImage(), "cover choice");
    ThumbnailCache rows(16, 32);  // the film list's rows
    upright(rows.Get(path).toImage(), "film list");
    CImageControl picture;  // the detail view and the editor's cover page
    picture.resize(87, 110);
    ASSERT_TRUE(picture.LoadFile(path));
    upright(picture.grab().toImage(), "picture control");
    EXPECT_TRUE(port.boxes.empty());
}

class CoverChoiceTest : public ::testing::Test {
protected:
    // The folder holds two JPEGs, one with an upper-case name and extension, plus a text file and
    // a PNG; the tests expect only the two JPEGs to be listed.
    void SetUp() override {
        WritePicture(folder.Pictures("dvd1.jpg"), {100, 140}, Qt::green);
        WritePicture(folder.Pictures("Cover.JPG"), {100, 140}, Qt::yellow);
        TempProgramFolder::WriteFile(folder.Pictures("notiz.txt"), "x");
        WritePicture(folder.Pictures("bild.png"), {10, 10}, Qt::black);
        // outside lies under the program folder but not in the picture folder, so pictures added
        // from it must be copied.
        std::filesystem::create_directories(outside);
    }
    QStringList Names(CCoverAuswahlDlg& dlg) {
        QStringList names;
        for (int i = 0; i < dlg.List()->count(); ++i) names << dlg.List()->item(i)->text();
        // Sorting makes the comparison independent of the order in which the dialog lists files.
        names.sort();
        return names;
    }
    TempProgramFolder folder;
    RecordingPort port;
    std::filesystem::path outside = folder.Path() / "woanders";
};

TEST_F(CoverChoiceTest, ListsJpgFilesOfEitherCaseAndSelectsTheCurrentIgnoringCase) {
    // The current name is given in lower case and must select Cover.JPG; accepting returns the
    // listed spelling.
    CCoverAuswahlDlg dlg("cover.jpg");
    dlg.EnsureInitialized();
    EXPECT_EQ(Names(dlg), QStringList({"Cover.JPG", "dvd1.jpg"}));
    ASSERT_NE(dlg.List()->currentItem(), nullptr);
    EXPECT_EQ(dlg.List()->currentItem()->text(), "Cover.JPG");
    EXPECT_FALSE(dlg.List()->currentItem()->icon().isNull());
    dlg.accept();
    EXPECT_EQ(dlg.ChosenName(), "Cover.JPG");
}

TEST_F(CoverChoiceTest, TakingOverWithoutSelectionKeepsTheName) {
    CCoverAuswahlDlg dlg("verschwunden.jpg");
    dlg.EnsureInitialized();
    // An unknown current name selects nothing, and accept then keeps the name passed in rather
    // than clearing it.
    EXPECT_EQ(dlg.List()->selectedItems().size(), 0);
    dlg.accept();
    EXPECT_EQ(dlg.ChosenName(), "verschwunden.jpg");
}

TEST_F(CoverChoiceTest, AddingCopiesUnderTheShortenedNameOnce) {
    // 126 characters plus ".jpg" make a 130-character name; the copy is stored as 120 characters
    // plus ".jpg", 124 in all.
    const std::string longName = std::string(126, 'n') + ".jpg";
    WritePicture(outside / longName, {50, 70}, Qt::red);
    CCoverAuswahlDlg dlg("");
    dlg.EnsureInitialized();
    // The port answers the file dialog with this path and records the filter offered, so
    // chosenFiles must be set before the click.
    port.chosenFiles = {(outside / longName).string()};
    QTest::mouseClick(dlg.GetDlgItem(1016), Qt::LeftButton);  // "Neu"
    EXPECT_NE(port.lastFilter.find("*.jpg"), std::string::npos);
    const std::string stored = std::string(120, 'n') + ".jpg";
    EXPECT_TRUE(std::filesystem::exists(folder.Pictures(stored)));
    // Three items: the fixture's two JPEGs and the copy, which becomes current.
    EXPECT_EQ(dlg.List()->count(), 3);
    EXPECT_EQ(dlg.List()->currentItem()->text(), QString::fromStdString(stored));

    // A picture that already lies in the picture folder: no copy, no second item.
    ASSERT_TRUE(dlg.AddPictureFile(FilePath(folder.Pictures("dvd1.jpg").string())));
    EXPECT_EQ(dlg.List()->count(), 3);
    EXPECT_EQ(dlg.List()->currentItem()->text(), "dvd1.jpg");
    // A file that cannot be copied changes nothing and says so.
    port.boxes.clear();
    EXPECT_FALSE(dlg.AddPictureFile(FilePath((outside / "gibtsnicht.jpg").string())));
    EXPECT_EQ(dlg.List()->count(), 3);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.LastText().find("konnte nicht gelesen werden"), std::string::npos);
    dlg.accept();
    // The chosen name follows the latest current item, dvd1.jpg, not the long name added first.
    EXPECT_EQ(dlg.ChosenName(), "dvd1.jpg");
}

TEST_F(CoverChoiceTest, APictureWithAnExistingNameReplacesThatFile) {
    WritePicture(outside / "dvd1.jpg", {100, 140}, Qt::blue);
    CCoverAuswahlDlg dlg("dvd1.jpg");
    dlg.EnsureInitialized();
    const QImage before = dlg.List()->currentItem()->icon().pixmap(64, 64).toImage();
    EXPECT_TRUE(Near(before.pixelColor(32, 32), Qt::green));
    ASSERT_TRUE(dlg.AddPictureFile(FilePath((outside / "dvd1.jpg").string())));
    // Still two items: the same-named file is replaced, not listed twice, and its icon is redrawn
    // from the new blue content.
    EXPECT_EQ(dlg.List()->count(), 2);
    const QImage after = dlg.List()->currentItem()->icon().pixmap(64, 64).toImage();
    EXPECT_TRUE(Near(after.pixelColor(32, 32), Qt::blue));
    const QImage file(Q(folder.Pictures("dvd1.jpg")));
    EXPECT_TRUE(Near(file.pixelColor(50, 70), Qt::blue));  // every film using the name sees it
    // No dvd1.jpg.part may be left beside the replaced picture.
    EXPECT_FALSE(std::filesystem::exists(folder.Pictures("dvd1.jpg.part")));
}

TEST_F(CoverChoiceTest, DeletingAsksFirstAndRemovesTheFile) {
    CCoverAuswahlDlg dlg("dvd1.jpg");
    dlg.EnsureInitialized();
    port.answers = {IDCANCEL};
    dlg.DeleteSelected();
    // The cancelled question leaves the file; the style is compared as the plain number the dialog
    // passes.
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].style, 0x121u);
    EXPECT_NE(port.LastText().find("Grafikdatei \"dvd1.jpg\" wirklich"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.Pictures("dvd1.jpg")));
    port.answers = {IDOK};
    dlg.DeleteSelected();
    EXPECT_FALSE(std::filesystem::exists(folder.Pictures("dvd1.jpg")));
    EXPECT_EQ(Names(dlg), QStringList({"Cover.JPG"}));
    dlg.List()->clearSelection();
    dlg.DeleteSelected();  // nothing selected: no question
    // Still two boxes, so an empty selection asks nothing.
    EXPECT_EQ(port.boxes.size(), 2u);

    // A file that cannot be deleted keeps its item, and the user is told.
    std::filesystem::remove(folder.Pictures("Cover.JPG"));
    // A non-empty folder takes the place of Cover.JPG, so removing it as a file fails; the test
    // expects the question plus a failure message, four boxes in all, and the item kept.
    std::filesystem::create_directory(folder.Pictures("Cover.JPG"));
    TempProgramFolder::WriteFile(folder.Pictures("Cover.JPG") / "x", "x");
    dlg.List()->setCurrentRow(0);
    port.answers = {IDOK};
    dlg.DeleteSelected();
    ASSERT_EQ(port.boxes.size(), 4u);
    EXPECT_NE(port.LastText().find("\"Cover.JPG\" konnte nicht gel"), std::string::npos) << port.LastText();
    EXPECT_EQ(Names(dlg), QStringList({"Cover.JPG"}));
}

TEST_F(CoverChoiceTest, DamagedPicturesShowAPlaceholderAndOneMessage) {
    // An error page stored under a picture's name, a cut picture, an empty file.
    TempProgramFolder::WriteFile(folder.Pictures("dvd7.jpg"), "<html><body>Fehler</body></html>");
    const std::string whole = TempProgramFolder::ReadFile(folder.Pictures("dvd1.jpg"));
    // The cut copy keeps the first 40 bytes of a valid JPEG, so it starts like a picture but ends
    // early.
    TempProgramFolder::WriteFile(folder.Pictures("halb.jpg"), whole.substr(0, 40));
    TempProgramFolder::WriteFile(folder.Pictures("leer.jpg"), "");
    CCoverAuswahlDlg dlg("dvd7.jpg");
    dlg.EnsureInitialized();
    EXPECT_TRUE(port.boxes.empty());  // not before the dialog shows
    // Processing events lets the deferred message appear: one box, not a system one, counting the
    // three damaged files.
    QCoreApplication::processEvents();
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_FALSE(port.boxes[0].system);
    EXPECT_EQ(port.boxes[0].text, FormatText(kTextUnreadablePictures, 3));
    // Five items: the two good JPEGs and the three damaged ones, which are listed with a light
    // grey placeholder instead of being dropped.
    EXPECT_EQ(dlg.List()->count(), 5);
    const QColor placeholder(0xE0, 0xE0, 0xE0);
    for (const char* name : {"dvd7.jpg", "halb.jpg", "leer.jpg"}) {
        const int row = dlg.List()->FindName(name);
        ASSERT_GE(row, 0) << name;
        const QImage icon = dlg.List()->item(row)->icon().pixmap(64, 64).toImage();
        EXPECT_TRUE(Near(icon.pixelColor(32, 12), placeholder)) << name;
    }
    const QImage good = dlg.List()->item(dlg.List()->FindName("dvd1.jpg"))->icon().pixmap(64, 64).toImage();
    EXPECT_TRUE(Near(good.pixelColor(32, 32), Qt::green));
    // A damaged picture can still be chosen (and deleted).
    dlg.accept();
    EXPECT_EQ(dlg.ChosenName(), "dvd7.jpg");
}

TEST_F(CoverChoiceTest, AFileThatIsNoPictureIsNotAdded) {
    // Text saved under a .jpg name, so it must be refused by its content, not by its extension.
    TempProgramFolder::WriteFile(outside / "seite.jpg", "<html><body>Nicht gefunden</body></html>");
    CCoverAuswahlDlg dlg("");
    dlg.EnsureInitialized();
    // Events are processed and boxes cleared first, so only AddPictureFile's message is counted.
    QCoreApplication::processEvents();
    port.boxes.clear();
    EXPECT_FALSE(dlg.AddPictureFile(FilePath((outside / "seite.jpg").string())));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.LastText().find("keine lesbare Bilddatei"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Pictures("seite.jpg")));
    // Still the fixture's two JPEGs: nothing copied, nothing listed.
    EXPECT_EQ(dlg.List()->count(), 2);
}

TEST(CoverDecoding, LargePicturesAreReadAtThumbnailSize) {
    // The reader honours a scaled size for JPEG, which is what keeps big photos cheap.
    TempProgramFolder folder;
    WritePicture(folder.Pictures("gross.jpg"), {4000, 3000}, Qt::darkCyan);
    QImageReader reader(Q(folder.Pictures("gross.jpg")));
    // Checking the option first makes the test fail at the cause if the JPEG reader lacks scaled
    // reading.
    EXPECT_TRUE(reader.supportsOption(QImageIOHandler::ScaledSize));
    CJPGImageList list;
    const int i = list.MakeThumbnail(Q(folder.Pictures("gross.jpg")));
    ASSERT_GE(i, 0);
    const QImage t = list.Image(i).toImage();
    EXPECT_TRUE(Near(t.pixelColor(32, 5), Qt::white));  // 64 × 48, rows 8..55
    // 4000 × 3000 fits to 64 × 48 with rows 8..55 painted, so row 5 is white and row 9 the first
    // sampled inside.
    EXPECT_TRUE(Near(t.pixelColor(32, 9), Qt::darkCyan));
    EXPECT_TRUE(Near(t.pixelColor(32, 32), Qt::darkCyan));
}

}  // namespace
