// The tagged report list and the film list: tag rules, widths, and drawn pixels.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeyEvent>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

#include "controls/bitmaps.h"
#include "controls/palette.h"
#include "print/jpg_list_ctrl.h"
#include "print/list_control_classes.h"
#include "print/list_ctrl.h"
#include "controls/caption_registry.h"
#include "print/row_tags.h"
#include "tests/support/temp_program_folder.h"

namespace {

// The widget is shown before grabbing so it is laid out and painted. Converting to RGB32 makes
// pixelColor compare opaque RGB values.
QImage Grab(CNewListCtrl3& list) {
    list.show();
    return list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Rightmost x in an area whose pixel is close to a colour; -1 when none.
int RightmostNear(const QImage& img, QRect area, QColor c, int tolerance = 40) {
    // Tolerance is the sum of the three channel differences; the result shows how far coloured ink
    // reaches to the right.
    int found = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (qAbs(p.red() - c.red()) + qAbs(p.green() - c.green()) + qAbs(p.blue() - c.blue()) <= tolerance)
                found = qMax(found, x);
        }
    return found;
}

// Counts only exact matches, so it measures solid fills such as bars, not anti-aliased text.
int CountColour(const QImage& img, QRect area, QColor c) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

}  // namespace

// Prefixes are read only in a fixed order: <b>, then <tab>, then a colour, then <icon> or <proz>.
// Tag names match in any letter case. A prefix out of that order ends parsing and stays in the
// text. <icon> is a tag only when the cell has a sub-item image. The text is padded with one blank
// on each side, and <proz> cells keep their tag in the text. An invalid QColor means no colour was
// set.
TEST(ListTags, CellPrefixesInTheirFixedOrder) {
    struct Case {
        const char* cell;
        bool subImage;
        CellFormat::Kind kind;
        bool bold, tab;
        QColor colour;
        const char* text;
        int number;
    };
    const QColor none;
    const Case cases[] = {
        {"<b><tab><red>Wert", false, CellFormat::Text, true, true, kRedText, " Wert ", 0},
        {"<red><b>Wert", false, CellFormat::Text, false, false, kRedText, " <b>Wert ", 0},
        {"<tab><b>Wert", false, CellFormat::Text, false, true, none, " <b>Wert ", 0},
        {"<B><GREEN>Wert", false, CellFormat::Text, true, false, kGreenText, " Wert ", 0},
        {"<icon>3", true, CellFormat::IconRow, false, false, none, " 3 ", 3},
        {"<icon>3", false, CellFormat::Text, false, false, none, " <icon>3 ", 0},
        {"<b><proz>-2", false, CellFormat::PercentBar, true, false, none, " <proz>-2 ", -2},
        {"<PROZ>150", false, CellFormat::PercentBar, false, false, none, " <PROZ>150 ", 150},
        {"<red><proz>50", false, CellFormat::PercentBar, false, false, kRedText, " <proz>50 ", 50},
        {"", false, CellFormat::Text, false, false, none, "  ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const CellFormat f = ParseCellPrefixes(c.cell, c.subImage);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.bold, c.bold);
        EXPECT_EQ(f.tab, c.tab);
        EXPECT_EQ(f.colour, c.colour);
        EXPECT_EQ(f.text, QString(c.text));
        EXPECT_EQ(f.number, c.number);
    }
    // A heading tag counts only at the very start of the cell; after <b> the row is ordinary data.
    // HeadingText drops the tag and pads the rest with blanks.
    EXPECT_EQ(RowKindOf("<GROUP>Details zum Film:"), RowKind::Group);
    EXPECT_EQ(RowKindOf("<subgroup>Darsteller"), RowKind::SubGroup);
    EXPECT_EQ(RowKindOf("<line>"), RowKind::Separator);
    EXPECT_EQ(RowKindOf("<b><group>x"), RowKind::Data);
    EXPECT_EQ(HeadingText("<group>Details"), " Details ");
}

// The bar is inset 2 pixels at the top and bottom of the 17-pixel cell, giving 13 high. It is at
// most 98 wide and at least 5. Negative values are sized by their magnitude, so -2 gives 5 and
// -100 gives 98. INT_MIN, whose magnitude does not fit in an int, still gives 98.
TEST(ListTags, PercentBarWidths) {
    const QRect cell(10, 0, 100, 17);
    struct Case { int percent, width; };
    for (const Case& c : {Case{150, 98}, Case{-2, 5}, Case{0, 5}, Case{50, 50}, Case{-100, 98},
                          Case{INT_MIN, 98}}) {
        const QRect bar = PercentBarRect(cell, c.percent);
        EXPECT_EQ(bar.width(), c.width) << c.percent;
        EXPECT_EQ(bar.left(), 10);
        EXPECT_EQ(bar.top(), 2);
        EXPECT_EQ(bar.height(), 13);
    }
}

// Unknown or closing tags are replaced by an error note, and an unclosed "<" gets a missing-endtag
// note. The last colour tag wins: "<red>a <green>b" ends green. <link> underlines in the colour
// passed in. Lone ">" and double blanks stay as they are. A \x01 from the film list turns the next
// "<" into plain text.
TEST(ListTags, FilmListInlineTags) {
    const QColor link(20, 60, 255);
    struct Case {
        const char* line;
        const char* text;
        bool bold, underline, big, stars;
        QColor colour;
    };
    const Case cases[] = {
        {"<b>Der Pate", "Der Pate", true, false, false, false, Qt::black},
        {"Das <i>Boot", "Das (error: unknown token \"<i>\")Boot", false, false, false, false, Qt::black},
        {"Titel </b>ende", "Titel (error: unknown token \"</b>\")ende", false, false, false, false, Qt::black},
        {"Titel <b", "Titel <b(error: missing endtag)", false, false, false, false, Qt::black},
        {"<red>a <green>b", "a b", false, false, false, false, QColor(0, 144, 32)},
        {"<link>Shop", "Shop", false, true, false, false, link},
        {"a > b  c", "a > b  c", false, false, false, false, Qt::black},
        {"<BIG><gray>x", "x", false, false, true, false, QColor(128, 128, 128)},
        {"<stars>4", "4", false, false, false, true, Qt::black},
        // A film's own "<", marked by the film list: text, never a tag.
        {"<b>Liebe \x01" "3 \x01" "b>", "Liebe <3 <b>", true, false, false, false, Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const InlineCell cell = ParseInlineTags(QString::fromUtf8(c.line), link);
        EXPECT_EQ(cell.text, QString::fromUtf8(c.text));
        EXPECT_EQ(cell.bold, c.bold);
        EXPECT_EQ(cell.underline, c.underline);
        EXPECT_EQ(cell.big, c.big);
        EXPECT_EQ(cell.stars, c.stars);
        EXPECT_EQ(cell.colour, c.colour);
    }
    // Counts above 5 are clamped to 5. Zero, words and empty text give -1, meaning no star count.
    struct Stars { const char* text; int count; };
    for (const Stars& s : {Stars{"0", -1}, Stars{"9", 5}, Stars{"3", 3}, Stars{"keine", -1}, Stars{"", -1}})
        EXPECT_EQ(CJpgListCtrl2::StarCount(s.text), s.count) << s.text;
}

// The tester aborts on any inconsistent model signal during the changes below.
TEST(ListCtrl, ModelKeepsCellsAsTheControlReadsThem) {
    CNewListCtrl3 list;
    QAbstractItemModelTester tester(list.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.InsertColumn(0, "Feld", LVCFMT_LEFT, 100);
    list.InsertColumn(1, QString(100, 'H'), LVCFMT_RIGHT, 100);
    // A heading of 100 characters is cut to kHeadingTextMax.
    EXPECT_EQ(list.Model()->ColumnAt(1).heading.size(), kHeadingTextMax);
    EXPECT_EQ(list.InsertItem(0, "Titel:"), 0);
    // Inserting at 0 moves "Titel:" to row 1.
    EXPECT_EQ(list.InsertItem(0, "<group>Details"), 0);
    EXPECT_TRUE(list.SetItemText(1, 1, QString(1500, 'x')));
    // Cell text is cut to 1023 characters.
    EXPECT_EQ(list.GetItemText(1, 1).size(), 1023);
    // Writing to a row that does not exist fails, and reading one gives empty text.
    EXPECT_FALSE(list.SetItemText(5, 1, "x"));
    EXPECT_EQ(list.GetItemText(5, 0), "");
    list.SetItemData(1, 4711);
    EXPECT_EQ(list.GetItemData(1), 4711);
    // Removing the heading brings "Titel:" back to row 0.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), "Titel:");
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(ListCtrl, WidthsAndFittedColumns) {
    CNewListCtrl3 list;
    list.InsertColumn(0, "Feld");
    list.InsertColumn(1, "Wert");
    list.InsertItem(0, "<group>Ein sehr langer Gruppentitel");
    list.InsertItem(1, "<b>Titel:");
    list.SetItemText(1, 1, "<red>Der Name der Rose");
    list.InsertItem(2, "<line>");
    const QFontMetrics fm(list.font());
    const QFontMetrics bold(list.BoldFont());
    // Heading and separator rows count 1, so a long group title never widens its column.
    EXPECT_EQ(list.CellWidth(0, 0), 1);
    EXPECT_EQ(list.CellWidth(2, 0), 1);
    // Data cells are measured in their own font plus one pixel; the colour tag only changes the
    // ink.
    EXPECT_EQ(list.CellWidth(1, 0), bold.horizontalAdvance("Titel:") + 1);
    EXPECT_EQ(list.CellWidth(1, 1), fm.horizontalAdvance("Der Name der Rose") + 1);
    // MeasuredWidth adds no extra pixel. A cell whose prefixes lead to <group> measures 0.
    EXPECT_EQ(list.MeasuredWidth(fm, "<b><red><group>x"), 0);
    EXPECT_EQ(list.MeasuredWidth(fm, "<b><green>Wert"), fm.horizontalAdvance("Wert"));
    EXPECT_EQ(list.DisplayText(2, 0), "");
    list.FitColumnWidths();
    // A fitted column is its widest cell or heading, plus 20 pixels.
    EXPECT_EQ(list.GetColumnWidth(0), qMax(fm.horizontalAdvance("Feld"), bold.horizontalAdvance("Titel:") + 1) + 20);
    EXPECT_EQ(list.GetColumnWidth(1), fm.horizontalAdvance("Der Name der Rose") + 1 + 20);
}

TEST(ListCtrl, DrawsHeadingsSeparatorsSelectionAndBars) {
    // Resets the palette so GetColor entries have known values for the pixel checks.
    ResetPalette();
    CNewListCtrl3 list;
    list.resize(400, 200);
    list.InsertColumn(0, "Feld", LVCFMT_LEFT, 150);
    list.InsertColumn(1, "Wert", LVCFMT_LEFT, 106);
    list.InsertItem(0, "<group>Details zum Film:");
    list.InsertItem(1, "<line>");
    list.InsertItem(2, "Anteil");
    list.SetItemText(2, 1, "<proz>150");
    list.InsertItem(3, "Verlust");
    list.SetItemText(3, 1, "<proz>-2");
    list.InsertItem(4, "Null");
    list.SetItemText(4, 1, "<proz>0");
    list.SelectRow(4);
    const QImage img = Grab(list);
    const int h = list.RowHeight();
    auto row = [&](int r) { return list.GeometryOfRow(r); };

    // Group heading across both columns in entry 42; its text bold in entry 43.
    EXPECT_EQ(img.pixelColor(250, row(0).row.top() + 1), GetColor(42));
    // The heading fill stops at the last column's end (150 + 106 = 256); x 300 is bare background.
    EXPECT_EQ(img.pixelColor(300, row(0).row.top() + 1), QColor(255, 255, 255));  // past the last column
    EXPECT_EQ(img.pixelColor(2, row(0).row.top() + 1), GetColor(42));
    EXPECT_GT(RightmostNear(img, row(0).row, GetColor(43)), 20);
    // Separator: a line in the middle of the row, white above it.
    const int mid = row(1).row.top() + h / 2;
    EXPECT_EQ(img.pixelColor(200, mid), GetColor(42));
    EXPECT_EQ(img.pixelColor(200, mid - 2), QColor(255, 255, 255));
    // Bars in a 100-pixel text rectangle (106 less 3 at each side).
    const int left = row(2).cells[1].left() + 3;
    // Counts bar pixels of one colour on the scan line through the row's middle.
    auto barWidth = [&](int r, QColor c) { return CountColour(img, QRect(0, row(r).row.top() + h / 2, 400, 1), c); };
    // 150 percent is clamped to the full 98 pixels.
    EXPECT_EQ(barWidth(2, kBarPositive), 98);
    EXPECT_EQ(img.pixelColor(left, row(2).row.top() + 2), kBarPositive);
    // The bar starts 2 pixels below the row top; the pixel above is still background.
    EXPECT_EQ(img.pixelColor(left, row(2).row.top() + 1), QColor(255, 255, 255));
    // -2 percent draws the minimum 5 pixels in the negative colour; zero draws the same width in
    // the positive colour.
    EXPECT_EQ(barWidth(3, kBarNegative), 5);
    EXPECT_EQ(barWidth(4, kBarPositive), 5);
    // The selected row lies on entry 51.
    EXPECT_EQ(img.pixelColor(row(4).cells[1].left() + 60, row(4).row.top() + 3), GetColor(51));
}

TEST(ListCtrl, RedThenBoldShowsTheTagBoldThenRedDoesNot) {
    CNewListCtrl3 list;
    list.resize(400, 100);
    list.InsertColumn(0, "Feld", LVCFMT_LEFT, 300);
    list.InsertItem(0, "<red><b>Wort");
    list.InsertItem(1, "<b><red>Wort");
    list.InsertItem(2, "<red>Wort");
    const QImage img = Grab(list);
    // Red text ink is (192, 0, 0).
    const QColor red(192, 0, 0);
    const int a = RightmostNear(img, list.GeometryOfRow(0).row, red);
    const int b = RightmostNear(img, list.GeometryOfRow(1).row, red);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const int c = RightmostNear(img, list.GeometryOfRow(2).row, red);
    // "<red><b>" shows the tag as text (much wider than plain "Wort"); "<b><red>" is
    // bold (a little wider than plain "Wort").
    EXPECT_GT(a - c, 10);
    EXPECT_GT(b, c);
    EXPECT_LT(b - c, 8);
    // DisplayText shows the misplaced <b> as text and drops correctly ordered prefixes.
    EXPECT_EQ(list.DisplayText(0, 0), "<b>Wort");
    EXPECT_EQ(list.DisplayText(1, 0), "Wort");
}

TEST(ListCtrl, IconRowsAndCheckBoxes) {
    CNewListCtrl3 list;
    list.resize(400, 100);
    list.SetCheckBoxes(true);
    list.InsertColumn(0, "Feld", LVCFMT_LEFT, 150);
    list.InsertColumn(1, "Wert", LVCFMT_LEFT, 150);
    list.InsertItem(0, "Bewertung:");
    list.SetItemText(0, 1, "<icon>3");
    // Image 34 is drawn once per counted unit in the cell's text, 16 pixels apart, starting 3
    // pixels into the cell.
    list.SetSubItemImage(0, 1, 34);
    list.InsertItem(1, "Ohne Bild:");
    list.SetItemText(1, 1, "<icon>3");
    list.SetCheck(0, true);
    const QImage img = Grab(list);
    const QImage star = SymbolImages().Image(34).toImage();
    const RowGeometry g = list.GeometryOfRow(0);
    const QPoint origin = g.cells[1].topLeft() + QPoint(3, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(img.pixelColor(origin + QPoint(16 * i + 8, 8)), star.pixelColor(8, 8)) << i;
    // "<icon>3" stops after three images; the fourth slot shows no star.
    EXPECT_NE(img.pixelColor(origin + QPoint(16 * 3 + 8, 8)), star.pixelColor(8, 8));
    // Without a sub-item image the tag stays text: dark ink, no star.
    const RowGeometry g1 = list.GeometryOfRow(1);
    EXPECT_NE(img.pixelColor(g1.cells[1].topLeft() + QPoint(3 + 8, 8)), star.pixelColor(8, 8));
    // The tag is drawn as text in black ink running well past 20 pixels.
    EXPECT_GT(RightmostNear(img, g1.cells[1], Qt::black, 120), g1.cells[1].left() + 20);
    // The check image sits one pixel inside the row.
    const QImage checks = BitmapResourceImage(IDB_CHECKBOXES);
    // The check image is drawn one pixel inside the row's corner. It is compared with the strip's
    // pixel 13 columns further on, where the checked state is expected.
    EXPECT_EQ(img.pixelColor(g.row.left() + 1 + 4, g.row.top() + 1 + 6), checks.pixelColor(13 + 4, 6));
    EXPECT_EQ(list.GetCheck(0), true);

    // On a selected row the images are drawn half blended with the selection colour.
    list.SelectRow(0);
    const QColor plain = star.pixelColor(8, 8), sel = GetColor(51);
    const QColor shown = Grab(list).pixelColor(origin + QPoint(8, 8));
    // Each channel is the average of the image pixel and the selection colour, within 3 for
    // rounding.
    EXPECT_NEAR(shown.red(), (plain.red() + sel.red()) / 2, 3);
    EXPECT_NEAR(shown.green(), (plain.green() + sel.green()) / 2, 3);
    EXPECT_NEAR(shown.blue(), (plain.blue() + sel.blue()) / 2, 3);
}

// ---- film list --------------------------------------------------------------------

class FilmListTest : public ::testing::Test {
protected:
    // Known palette entries for the colour checks.
    void SetUp() override { ResetPalette(); }
    static void WriteCover(const std::filesystem::path& path, QSize size, QColor colour) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        // Quality 100 keeps the solid colours nearly exact after JPEG compression.
        ASSERT_TRUE(img.save(QString::fromStdString(path.string()), "JPG", 100));
    }
    TempProgramFolder folder;
    // The fixture owns the cache, so the test can count how often covers are decoded.
    ThumbnailCache cache{100};
};

TEST_F(FilmListTest, ThumbnailsAreFittedCachedAndRevalidated) {
    WriteCover(folder.Pictures("dvd1.jpg"), {64, 48}, QColor(0, 0, 255));
    CJpgListCtrl2 list(nullptr, &cache);
    list.resize(500, 300);
    list.InsertColumn(0, "Titel", LVCFMT_LEFT, 300);
    list.InsertItem(0, "<b>Der Pate", "dvd1.jpg");
    // Cover names match without regard to letter case, so both rows share image index 0.
    list.InsertItem(1, "Ohne Cover", "DVD1.JPG");  // same cover, other case
    list.InsertItem(2, "Fehlt", "fehlt.jpg");
    EXPECT_EQ(list.Model()->Image(1), 0);
    EXPECT_EQ(list.CoverIndex(""), -1);

    QImage img = Grab(list);
    const RowGeometry g = list.GeometryOfRow(0);
    // Rows with covers are 40 pixels high. ThumbnailRect centres the picture in a 40-by-40 square
    // at the row start: 32x24 lands 4 and 8 pixels in, and 20x30 lands 10 and 5.
    EXPECT_EQ(g.row.height(), 40);
    const QRect thumb = CJpgListCtrl2::ThumbnailRect({32, 24}, g.row.left(), g.row.top());
    EXPECT_EQ(thumb, QRect(g.row.left() + 4, g.row.top() + 8, 32, 24));
    const QColor inside = img.pixelColor(thumb.center());
    EXPECT_LT(inside.red(), 40);
    EXPECT_GT(inside.blue(), 200);
    EXPECT_EQ(img.pixelColor(thumb.left() + 5, thumb.top() - 2), QColor(255, 255, 255));  // row background
    // The missing cover shows the odd-row background only.
    const RowGeometry g2 = list.GeometryOfRow(2);
    EXPECT_EQ(img.pixelColor(g2.row.left() + 20, g2.row.top() + 20), QColor(255, 255, 255));

    list.viewport()->repaint();
    Grab(list);
    // Decoded once no matter how often it is painted; the missing file is never decoded.
    EXPECT_EQ(cache.Decodes(), 1);  // decoded once, however often painted; the missing file never

    // A cover replaced under the same name shows anew after the list is refilled.
    WriteCover(folder.Pictures("dvd1.jpg"), {20, 30}, QColor(255, 0, 0));
    // The modification time is moved 5 seconds forward so the cache sees a changed file even if
    // both writes got the same timestamp.
    std::filesystem::last_write_time(folder.Pictures("dvd1.jpg"),
                                     std::filesystem::last_write_time(folder.Pictures("dvd1.jpg")) +
                                         std::chrono::seconds(5));
    list.DeleteAllItems();
    list.InsertItem(0, "Der Pate", "dvd1.jpg");
    img = Grab(list);
    const QRect small = CJpgListCtrl2::ThumbnailRect({20, 30}, g.row.left(), g.row.top());
    EXPECT_EQ(small, QRect(g.row.left() + 10, g.row.top() + 5, 20, 30));
    EXPECT_GT(img.pixelColor(small.center()).red(), 200);
    // The refilled list decodes the changed cover again, making the count 2.
    EXPECT_EQ(cache.Decodes(), 2);
}

TEST_F(FilmListTest, StarsLinesStripesAndDisplayText) {
    CJpgListCtrl2 list(nullptr, &cache);
    list.resize(500, 300);
    list.InsertColumn(0, "Titel", LVCFMT_LEFT, 200);
    list.InsertColumn(1, "Bewertung", LVCFMT_LEFT, 120);
    list.InsertItem(0, "<gray>Der Pate\n<gray>Regie: Coppola", "");
    list.SetItemText(0, 1, "<stars>9");
    list.InsertItem(1, "Solaris", "");
    list.SetItemText(1, 1, "<stars>0");
    list.InsertItem(2, "Stalker", "");
    list.SetItemText(2, 1, "<stars>keine");
    list.SelectRow(2);
    // Tags and the second line are dropped from the shown text.
    EXPECT_EQ(list.DisplayText(0, 0), "Der Pate");
    EXPECT_EQ(list.DisplayText(0, 1), "9");

    const QImage img = Grab(list);
    const QImage stars = BitmapResourceImage(IDB_STARS);
    const QColor filled = stars.pixelColor(8, 8), mark = stars.pixelColor(16 + 3, 13);
    auto starOrigin = [&](int row) { return list.GeometryOfRow(row).cells[1].topLeft() + QPoint(4, 4); };
    // "<stars>9" is clamped to five filled stars, drawn 16 pixels apart from 4 pixels inside the
    // cell; the sixth slot is empty.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(img.pixelColor(starOrigin(0) + QPoint(16 * i + 8, 8)), filled) << i;
    EXPECT_NE(img.pixelColor(starOrigin(0) + QPoint(16 * 5 + 8, 8)), filled);
    // A count of 0 or a non-number draws the second image of the star strip instead of stars.
    EXPECT_EQ(img.pixelColor(starOrigin(1) + QPoint(3, 13)), mark);
    EXPECT_NE(img.pixelColor(starOrigin(1) + QPoint(8, 8)), filled);
    EXPECT_EQ(img.pixelColor(starOrigin(2) + QPoint(3, 13)), mark);

    // Stripes: white, (245,245,245), the selected row in entry 33, a grey line under each.
    const RowGeometry g1 = list.GeometryOfRow(1), g2 = list.GeometryOfRow(2);
    EXPECT_EQ(img.pixelColor(480, g1.row.top() + 2), CJpgListCtrl2::kOddRow);
    EXPECT_EQ(img.pixelColor(480, g2.row.top() + 2), GetColor(33));
    EXPECT_EQ(img.pixelColor(480, g1.row.bottom()), CJpgListCtrl2::kRowLine);
    // Below the last row the stripes go on: row 3 would be odd, row 4 even.
    const int below = g2.row.bottom() + 1;
    EXPECT_EQ(img.pixelColor(100, below + 10), CJpgListCtrl2::kOddRow);
    EXPECT_EQ(img.pixelColor(100, below + 39), CJpgListCtrl2::kStripeLine);
    EXPECT_EQ(img.pixelColor(100, below + 50), QColor(255, 255, 255));
    // The second line of a two-line cell stands 14 pixels below the first, in grey.
    const QRect cell0 = list.GeometryOfRow(0).cells[0];
    // Text starts 44 pixels right of the cell edge, after the thumbnail; the second line sits 14
    // pixels lower.
    const QRect line1(cell0.left() + 44, cell0.top() + 4, 150, 14), line2 = line1.translated(0, 14);
    EXPECT_GT(RightmostNear(img, line1, QColor(128, 128, 128), 30), line1.left());
    EXPECT_GT(RightmostNear(img, line2, QColor(128, 128, 128), 30), line2.left());
}

TEST_F(FilmListTest, CellWidthsAndBulkRows) {
    CJpgListCtrl2 list(nullptr, &cache);
    // The tester checks the model's signals during the bulk SetRows as well.
    QAbstractItemModelTester tester(list.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.InsertColumn(0, "Titel");
    list.InsertColumn(1, "Jahr");
    QVector<CJpgListCtrl2::FilmRowData> rows;
    rows.push_back({{"<b>Der Pate", "1972"}, 7, "dvd7.jpg"});
    rows.push_back({{"<big>Solaris", "<gray>1972"}, 8, "DVD7.jpg"});
    rows.push_back({{"Stalker", "1979"}, 9, ""});
    list.SetRows(rows);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemData(1), 8);
    EXPECT_EQ(list.Model()->Image(1), 0);
    // Differently cased names of one cover share index 0; a row with no cover name has -1.
    EXPECT_EQ(list.Model()->Image(2), -1);
    QFont bold("MS Sans Serif");
    bold.setPointSize(8);
    bold.setBold(true);
    QFont big("MS Sans Serif");
    big.setPointSize(10);
    // The title column adds 36 pixels for the thumbnail to the text width. <b> is measured in
    // 8-point bold and <big> in 10-point type.
    EXPECT_EQ(list.CellWidth(0, 0), QFontMetrics(bold).horizontalAdvance("Der Pate") + 36);
    EXPECT_EQ(list.CellWidth(1, 0), QFontMetrics(big).horizontalAdvance("Solaris") + 36);
    // Other columns add only the usual one pixel.
    EXPECT_EQ(list.CellWidth(1, 1), QFontMetrics(list.font()).horizontalAdvance("1972") + 1);
    // A lent film's plain title still leaves room for the thumbnail.
    EXPECT_EQ(list.CellWidth(2, 0), QFontMetrics(list.font()).horizontalAdvance("Stalker") + 36);
    // A cell of two lines is as wide as its wider line.
    list.SetItemText(2, 0, "<gray>Stalker\n<gray>Regie: Andrej Tarkowskij");
    EXPECT_EQ(list.CellWidth(2, 0), QFontMetrics(list.font()).horizontalAdvance("Regie: Andrej Tarkowskij") + 36);
    // Ratings are as wide as their stars, so a fitted column never cuts the fifth one.
    list.SetItemText(2, 1, "<stars>5");
    EXPECT_EQ(list.CellWidth(2, 1), 5 * 16 + 8);
    list.SetItemText(2, 1, "<stars>0");
    // The no-rating mark takes one star slot: 16 + 8.
    EXPECT_EQ(list.CellWidth(2, 1), 16 + 8);
}

// Once registered (the program does it at start-up), a dialog's list view becomes the
// tagged list, and the film list with covers where the dialog asks for the picture list.
TEST(ListCtrl, ListViewsOfDialogsBecomeTaggedLists) {
    RegisterListControlClasses();
    for (const bool pictureList : {false, true}) {
        QWidget dialog;
        CaptionControl c;
        c.parent = &dialog;
        c.id = 1001;
        c.kind = DlgKind::ListView;
        c.pictureList = pictureList;
        ClassifyCaption(c, "");
        auto* list = qobject_cast<CNewListCtrl3*>(CreateCaptionControl(c));
        ASSERT_NE(list, nullptr) << pictureList;
        // A plain list view gets the tagged list; a picture list gets the film list, itself a kind
        // of tagged list.
        EXPECT_EQ(qobject_cast<CJpgListCtrl2*>(list) != nullptr, pictureList);
    }
}

TEST(ListCtrl, TypeAheadMatchesShownTextAndSpaceTogglesChecks) {
    CJpgListCtrl2 films(nullptr, nullptr);
    films.InsertColumn(0, "Titel");
    for (const char* t : {"<b>Alien\n<gray>Regie: Scott", "<b>Brazil", "<b>Blade Runner", "<b>Alphaville"})
        films.InsertItem(films.GetItemCount(), t, "");
    films.SelectRow(0);
    films.setCurrentIndex(films.Model()->index(0, 0));
    // The search runs over shown text, so the tags of "<b>Brazil" do not hide its "B".
    films.keyboardSearch("b");
    EXPECT_EQ(films.GetSelectedRows(), QList<int>{1});
    // Typed straight after "b", the key extends the search to "bl", which skips Brazil and finds
    // Blade Runner.
    films.keyboardSearch("l");  // typed at once: "bl"
    EXPECT_EQ(films.GetSelectedRows(), QList<int>{2});

    CNewListCtrl3 list;
    list.SetCheckBoxes(true);
    list.InsertColumn(0, "Genre");
    list.InsertItem(0, "Drama");
    list.InsertItem(1, "Western");
    list.SelectRow(1);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    // Space toggles only the selected row's check box.
    QApplication::sendEvent(&list, &space);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
}
