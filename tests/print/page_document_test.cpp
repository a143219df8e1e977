// The page document: measuring rules, pictures, fitting and drawing, and the preview.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "framework/new_dialog.h"
#include "controls/palette.h"
#include "print/page_document.h"
#include "print/page_preview.h"

namespace {

// Bounding box of the pixels darker than mid-grey.
QRect InkBox(const QImage& img) {
    // Starts as a null rect; uniting a null rect with another yields the other, so the box grows
    // from the first dark pixel, and an image without any pixel below grey 128 returns an invalid
    // rect, which is why callers assert isValid().
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// The tests compare exact pixels against Qt::white, so the canvas is filled white in a 32-bit
// format before anything is drawn.
QImage WhiteCanvas(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

}  // namespace

TEST(PageDocument, LineHeightsAndCharacterWidths) {
    struct Case { int points, height; };
    // Heights come from a fixed table and are not exactly proportional: 6 points give 24 units,
    // yet 12 points give 49, not 48.
    for (const Case& c : {Case{6, 24}, Case{8, 31}, Case{10, 42}, Case{12, 49}, Case{16, 67}})
        EXPECT_EQ(CPageDocument::LineHeight(c.points), c.height) << c.points;

    struct Width { QChar c; int regular, bold; };
    // Bold is not always wider: '@' is 1015 regular but 975 bold. The umlaut, '{' and the tab all
    // expect 500 in both weights.
    for (const Width& w : {Width{' ', 278, 278}, Width{'A', 667, 722}, Width{'@', 1015, 975}, Width{'z', 500, 500},
                           Width{'i', 222, 278}, Width{QChar(0xE4), 500, 500}, Width{'{', 500, 500},
                           Width{'\t', 500, 500}}) {
        EXPECT_EQ(CPageDocument::CharWidth(w.c, false), w.regular) << int(w.c.unicode());
        EXPECT_EQ(CPageDocument::CharWidth(w.c, true), w.bold) << int(w.c.unicode());
    }
    // TextWidth sums the per-character widths, so "Aä" is 667 + 500 = 1167 regular and 722 + 500 =
    // 1222 bold.
    EXPECT_EQ(CPageDocument::TextWidth(QString::fromUtf8("Aä"), false), 667 + 500);
    EXPECT_EQ(CPageDocument::TextWidth(QString::fromUtf8("Aä"), true), 722 + 500);

    // "\r\n" and "\n" each end one line, so three lines at 12 points take 3 * 49 = 147.
    EXPECT_EQ(CPageDocument::TextBlockHeight("eins\r\nzwei\ndrei", 12), 3 * 49);
    EXPECT_EQ(CPageDocument::TextBlockHeight("Titel", 16, true), 67);
}

TEST(PageDocument, WrapBreaksAfterBlanksAndPunctuationNeverInsideWords) {
    const auto width = [](const char* s) { return CPageDocument::TextWidth(s, false); };
    // Each width below sits one unit either side of the text's width plus two blank widths (2 *
    // 278 = 556), so this margin decides whether a line breaks.
    const int blanks = 2 * 278;
    struct Case {
        const char* text;
        int width;
        bool wrap;
        QStringList lines;
    };
    const Case cases[] = {
        // Both parts do not fit together: the break comes after the "-".
        {"Science-Fiction", width("Science-Fiction") + blanks - 1, true, {"Science-", "Fiction"}},
        {"Science-Fiction", width("Science-Fiction") + blanks + 1, true, {"Science-Fiction"}},
        {"rot, gelb+blau", width("rot, gelb+") + blanks + 1, true, {"rot, gelb+", "blau"}},
        {"ein Wort", width("ein Wort") + blanks - 1, true, {"ein ", "Wort"}},
        // A word wider than the width stands alone, unsplit.
        {"a Donaudampfschiff b", width("Donau") + blanks, true, {"a ", "Donaudampfschiff ", "b"}},
        {"ein Wort", 10, false, {"ein Wort"}},
        {"eins\r\nzwei\n\ndrei", 100000, true, {"eins", "zwei", "", "drei"}},
        // At "\n" a full line and the last word end as two lines.
        {"aaa bbb\nc", width("aaa bbb") + blanks, true, {"aaa ", "bbb", "c"}},
        {"", 1000, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList lines;
        // Wrap fills lines and returns their count. Empty text gives zero lines, and with wrap off
        // the text stays whole even at width 10.
        EXPECT_EQ(CPageDocument::Wrap(c.text, c.width, lines, c.wrap), c.lines.size());
        EXPECT_EQ(lines, c.lines);
    }
    // WrappedHeight reads the width from the rect's third value. "Science-Fiction" one unit too
    // narrow wraps into two lines of 31 at 8 points, giving 62.
    EXPECT_EQ(CPageDocument::WrappedHeight("Science-Fiction", {0, 0, width("Science-Fiction") + blanks - 1, 0}, 8),
              2 * 31);
}

TEST(PageDocument, ObjectsPicturesAndReset) {
    QTemporaryDir dir;
    const QString file = dir.filePath("dvd1.jpg");
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(file));

    CPageDocument a, b;
    const int first = a.LoadPicture(file);
    const int second = b.LoadPicture(file);
    EXPECT_GE(first, 1);
    // Both documents share one counter, so b's first picture is numbered above a's. Looking that
    // number up in a gives the placeholder with a null image.
    EXPECT_GT(second, first);  // numbers are unique in the process
    EXPECT_EQ(a.Picture(first).image.size(), QSize(20, 10));
    EXPECT_TRUE(a.Picture(second).image.isNull());  // another document's number: the placeholder
    EXPECT_EQ(a.LoadPicture(dir.filePath("fehlt.jpg")), 0);

    a.SetPageSize(2970, 2100);
    a.AddRectangle(10, 20, 30, 40);
    // Empty text adds no object, so four Add calls leave three objects. The second text is stored
    // with "\r\n" turned into "\n" and the face Arial.
    a.AddText("", {0, 0, 100, 100}, 0, 12);
    a.AddText("zwei\r\nZeilen", {0, 0, 100, 100}, CPageDocument::kWordBreak, 12, true, 90);
    a.AddPicture(first, {0, 0, 200, 100});
    ASSERT_EQ(a.Objects().size(), 3u);
    EXPECT_EQ(a.Objects()[0].kind, CPageObject::kRectangle);
    EXPECT_EQ(a.Objects()[1].text, "zwei\nZeilen");
    EXPECT_EQ(a.Objects()[1].face, "Arial");
    EXPECT_EQ(a.Objects()[1].rotation, 90);
    EXPECT_EQ(a.Objects()[2].picture, first);

    // Reset drops objects and pictures and restores a 2100 by 2970 page at scale 1.0, whatever
    // size was set before.
    a.Reset();
    EXPECT_TRUE(a.Objects().empty());
    EXPECT_TRUE(a.Picture(first).image.isNull());
    EXPECT_EQ(a.PageRect().right, 2100);
    EXPECT_EQ(a.PageRect().bottom, 2970);
    EXPECT_EQ(a.Scale(), 1.0);
}

TEST(PageDocument, FitsLandscapePageIntoPreviewCentredVertically) {
    CPageDocument doc;
    doc.SetPageSize(2970, 2100);
    // A 2970 by 2100 page in a 400 by 300 area scales by 400/2970 ≈ 0.1347, giving height
    // int(282.8) = 282 and top offset (300 - 282) / 2 = 9, so the page's right edge maps to (400,
    // 9).
    doc.FitPage(QRect(0, 0, 400, 300));
    EXPECT_DOUBLE_EQ(doc.Scale(), 400.0 / 2970);
    const int h = int(2100 * 400.0 / 2970);  // 282
    EXPECT_EQ(doc.OutputRect(), QRect(0, (300 - h) / 2, 400, h));
    EXPECT_EQ(doc.Map(2970, 0), QPoint(400, 9));
}

TEST(PageDocument, DrawsRectanglesTurnedTextAndStretchedPictures) {
    QTemporaryDir dir;
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(dir.filePath("b.png")));

    CPageDocument doc;
    doc.SetPageSize(1000, 1000);  // 1 unit = 1 pixel on a 1000x1000 canvas
    doc.AddRectangle(100, 100, 300, 200);
    QImage canvas = WhiteCanvas(1000, 1000);
    {
        QPainter p(&canvas);
        doc.FitPage(canvas.rect());
        doc.DrawObjects(p);
    }
    // One-pixel outline, right and bottom exclusive.
    EXPECT_EQ(InkBox(canvas), QRect(QPoint(100, 100), QPoint(299, 199)));
    EXPECT_EQ(canvas.pixelColor(200, 150), QColor(Qt::white));

    // Turned by 90 degrees: starts at the lower end (the rectangle's top value) and reads upwards.
    doc.Reset();
    doc.SetPageSize(1000, 1000);
    // With rotation 90 the text begins at y 900 and runs upward, and its ink stays within one
    // 16-point line (67 units) right of x 500.
    doc.AddText("Spine Title", {500, 900, 600, 100}, CPageDocument::kSingleLine, 16, true, 90);
    canvas = WhiteCanvas(1000, 1000);
    {
        QPainter p(&canvas);
        doc.FitPage(canvas.rect());
        doc.DrawObjects(p);
    }
    const QRect ink = InkBox(canvas);
    ASSERT_TRUE(ink.isValid());
    EXPECT_GT(ink.height(), 3 * ink.width());
    EXPECT_GE(ink.left(), 500);
    EXPECT_LE(ink.right(), 500 + CPageDocument::LineHeight(16));
    EXPECT_LE(ink.bottom(), 900);  // turned the other way it would run down from 900
    EXPECT_GT(ink.bottom(), 880);  // begins at the lower end
    EXPECT_GT(ink.top(), 100);

    doc.Reset();
    doc.SetPageSize(1000, 1000);
    // The 4 by 4 picture is stretched over x 200 to 600 and y 300 to 500; the second object has
    // picture number 0 and must leave its area white.
    doc.AddPicture(doc.LoadPicture(dir.filePath("b.png")), {200, 300, 600, 500});
    doc.AddPicture(0, {0, 0, 100, 100});  // no picture: nothing drawn
    canvas = WhiteCanvas(1000, 1000);
    {
        QPainter p(&canvas);
        doc.FitPage(canvas.rect());
        doc.DrawObjects(p);
    }
    EXPECT_EQ(canvas.pixelColor(201, 301), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(598, 498), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(601, 400), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(50, 50), QColor(Qt::white));
}

TEST(PagePreview, BackgroundOnlyWithoutDocument) {
    // Without a document the preview paints only palette colour 0, checked on every pixel.
    CNewDCPreview preview;
    preview.resize(120, 80);
    const QImage img = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(120, 80));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.pixelColor(x, y), GetColor(0)) << x << "," << y;
}

TEST(PagePreview, LandscapePageInSquareControlHasBandsAboveAndBelow) {
    CPageDocument doc;
    doc.SetPageSize(2970, 2100);
    doc.AddRectangle(110, 135, 1410, 1965);
    // A background that differs from the white page, to tell the bands from the page.
    SetColor(0, QColor(200, 220, 255));
    CNewDCPreview preview;
    ResetPalette();
    preview.resize(300, 300);
    preview.SetDocument(&doc);
    const QImage img = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Scale 300/2970: height int(212.1) = 212 and top (300 - 212) / 2 = 44, so rows 0 to 43 and
    // those below 256 are background bands.
    const int h = int(2100 * 300.0 / 2970);  // 212
    const int top = (300 - h) / 2;           // 44
    const QColor background = preview.Background();
    EXPECT_EQ(img.pixelColor(150, 5), background);
    EXPECT_EQ(img.pixelColor(150, top - 1), background);
    EXPECT_EQ(img.pixelColor(150, top + h + 1), background);
    EXPECT_EQ(img.pixelColor(150, 295), background);
    // The page: framed in black, white inside, the panel outline drawn on it.
    EXPECT_EQ(img.pixelColor(150, top), QColor(Qt::black));
    // The page spans the full control width, so its black frame lies at column 0; the rectangle's
    // left edge 110 maps to column int(11.1) = 11.
    EXPECT_EQ(img.pixelColor(0, top + 50), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(250, top + 50), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(int(110 * 300.0 / 2970), top + 50), QColor(Qt::black));
}

TEST(PageDocument, WrappedTextTakesTheRoomItWasMeasuredFor) {
    // Laid out at 1 unit = 1 pixel: a bottom-aligned box exactly as high as its wrapped
    // height shows its first line at the box's top and its last line at the bottom.
    QString text = "Darsteller:";
    for (int i = 1; i <= 30; ++i) text += QString(" Schauspieler Nummer %1,").arg(i);
    const int size = 8;
    const int width = 1100;
    // The width passed for measuring is the 1100-pixel box width converted by this expression, so
    // the measured height matches the box DrawObjects fills.
    const int height = CPageDocument::WrappedHeight(text, {0, 0, int(width * 1000 / (size * 3.5273)), 0}, size);
    ASSERT_GT(height, 5 * CPageDocument::LineHeight(size));
    CPageDocument doc;
    doc.SetPageSize(1500, 1500);
    // The box is exactly as high as the measured text and ends at 1400, so bottom alignment leaves
    // no slack and a wrong measure would clip the first line or leave a gap.
    const int top = 1400 - height;
    doc.AddText(text, {200, top, 200 + width, 1400}, CPageDocument::kWordBreak | CPageDocument::kBottom, size);
    QImage canvas = WhiteCanvas(1500, 1500);
    {
        QPainter p(&canvas);
        doc.FitPage(canvas.rect());
        doc.DrawObjects(p);
    }
    const QRect ink = InkBox(canvas);
    ASSERT_TRUE(ink.isValid());
    EXPECT_GE(ink.top(), top);
    EXPECT_LT(ink.top(), top + 10);  // the first line is whole, not cut off above
    EXPECT_LE(ink.bottom(), 1400);
    EXPECT_GT(ink.bottom(), 1400 - CPageDocument::LineHeight(size));
    EXPECT_LE(ink.right(), 200 + width);
}

TEST(PagePreview, TakesOverTheDialogsButton) {
    static constexpr DlgControl controls[] = {
        {1072, DlgKind::PushButton, "", 15, 15, 271, 166, dlgstyle::OwnerDraw},
        {1, DlgKind::DefPushButton, "Drucken", 149, 202, 50, 14, dlgstyle::TabStop},
    };
    static constexpr DlgTemplate dialogTemplate{158, "Drucken", 301, 223, 0, controls};
    CNewDialog dialog(dialogTemplate);
    dialog.EnsureInitialized();
    const QRect place = dialog.GetDlgItem(1072)->geometry();
    // TakeOver puts the preview in place of control 1072, at the same geometry and reachable under
    // the same id. An id not in the dialog, such as 4711, returns nullptr.
    CNewDCPreview* preview = CNewDCPreview::TakeOver(dialog, 1072);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(dialog.GetDlgItem(1072), preview);
    EXPECT_EQ(preview->geometry(), place);
    EXPECT_EQ(CNewDCPreview::TakeOver(dialog, 4711), nullptr);
}
