// Owner-drawn controls under the offscreen platform: geometry and a few pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QPainter>
#include <QTest>

#include "controls/bitmap_combo.h"
#include "controls/bitmaps.h"
#include "controls/button_ctrl.h"
#include "controls/check_box.h"
#include "controls/image_control.h"
#include "controls/owner_html_text_ctrl.h"
#include "controls/palette.h"
#include "controls/symbol_item_delegate.h"
#include "controls/tab_ctrl.h"
#include "controls/text_wnd.h"

namespace {

// Converting to RGB32 gives every grabbed pixel one opaque format, so the exact QColor comparisons
// below do not depend on the format the grab happens to return.
QImage Grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Counts pixels exactly equal to c; the loops include bottom() and right(), matching QRect's
// inclusive edges, and the area is not clipped, so it must lie inside the image.
int CountColour(const QImage& img, QColor c, QRect area = {}) {
    // A default QRect is null, so leaving out the argument scans the whole image.
    if (area.isNull()) area = img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

// Text is antialiased: its darkest pixel is the text colour itself.
QColor Darkest(const QImage& img, QRect area = {}) {
    if (area.isNull()) area = img.rect();
    // Starting from white means an area with nothing darker returns white, and on equal grey
    // levels the first pixel found is kept.
    QColor best(255, 255, 255);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < qGray(best.rgb())) best = img.pixelColor(x, y);
    return best;
}

// Antialiased glyphs rarely cover a whole pixel: allow a few levels.
bool Near(QColor a, QColor b, int tolerance = 8) {
    // Each channel is checked on its own: with the default tolerance (5, 3, 0) is near black, but
    // (9, 0, 0) is not.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

TEST(WidgetBitmaps, StripsHaveTheirSizesAndMaskBecomesTransparent) {
    struct Case { int id; QSize size; };
    // Each case pairs a resource number with the pixel size of its strip; the strip widths are
    // checked as loaded, not derived from a per-image size.
    for (const Case& c : {Case{IDB_SYMBOLS, {608, 16}}, Case{IDB_COMMAND_ICONS, {1136, 16}},
                          Case{IDB_MSGBOX_SYMBOLS, {128, 32}}, Case{IDB_CHECKBOXES, {65, 13}},
                          Case{IDB_STARS, {32, 16}}, Case{IDB_FOLD_BUTTONS, {32, 16}},
                          Case{IDB_TOOLBAR_LIST, {8 * 22, 20}}, Case{IDB_BANNER_OPTIONS, {400, 45}},
                          Case{IDB_OPTION_ICONS, {12 * 48, 48}}, Case{IDB_NO_COVER, {120, 165}}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BitmapResourceImage(c.id).size(), c.size);
    }
    EXPECT_EQ(SymbolImages().Count(), 38);
    // The symbol strip's corner is mask colour in the file and transparent once loaded.
    EXPECT_EQ(BitmapResourceImage(IDB_SYMBOLS).pixelColor(16 * 6, 0), QColor(128, 0, 128));
    // BitmapResourceImage gives the file's pixels as they are, while BitmapResource turns the mask
    // colour into alpha 0.
    EXPECT_EQ(BitmapResource(IDB_SYMBOLS).toImage().pixelColor(16 * 6, 0).alpha(), 0);
    // A number that is not registered yields a null pixmap rather than a failure.
    EXPECT_TRUE(BitmapResource(4711).isNull());
    // Every registered number resolves to a picture.
    for (int id : KnownBitmapResources()) EXPECT_FALSE(BitmapResource(id).isNull()) << id;
    // With 38 symbols the valid indices run from 0 to 37, so 38 is one past the end and gives a
    // null image.
    EXPECT_TRUE(SymbolImages().Image(38).isNull());
}

TEST(WidgetTabCtrl, FilmListTabsAndTheTwentyFirstLabel) {
    ResetPalette();
    CMyTabCtrl tabs;
    tabs.resize(500, 30);
    tabs.SetColours(QColor(211, 217, 230), Qt::black);
    // Split at '|' this gives seven pieces, two of them empty; the empty ones are dropped, leaving
    // five tabs with "Medium" moved up to index 2.
    tabs.SetText("Alle Filme|Genre||Medium|Besitzer|FSK|");
    const QVector<QRect> rects = tabs.TabRects();
    ASSERT_EQ(rects.size(), 5);
    EXPECT_EQ(tabs.Labels().at(2), "Medium");
    EXPECT_EQ(tabs.GetCurSel(), 0);
    QFontMetrics bold(QFont("Liberation Sans", 8, QFont::Bold));
    EXPECT_EQ(rects[0].left(), 16);
    // The tab width is the label's advance in 8-point bold "MS Shell Dlg" plus 20 pixels of
    // padding.
    EXPECT_EQ(rects[0].width(), QFontMetrics([] { QFont f("MS Shell Dlg"); f.setPointSize(8); f.setBold(true); return f; }())
                                    .horizontalAdvance("Alle Filme") + 20);
    // Tabs abut: each starts one pixel right of the previous tab's inclusive right edge, with no
    // gap.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(rects[i].left(), rects[i - 1].right() + 1);
    // For a 30-pixel-high control the last row is 29, and the tabs end one row above it, at 28.
    EXPECT_EQ(rects[0].bottom(), 30 - 2);  // reaches to the client bottom - 1 (exclusive)

    QStringList many;
    for (int i = 1; i <= 21; ++i) many << QString("T%1").arg(i);
    tabs.SetText(many.join('|'));
    // Twenty-one labels give only twenty tabs; the label past the twentieth is dropped, not
    // wrapped or squeezed in.
    EXPECT_EQ(tabs.TabRects().size(), 20);
    EXPECT_FALSE(tabs.Labels().contains("T21"));
}

TEST(WidgetTabCtrl, PaintsOutlineFillAndSeparators) {
    ResetPalette();
    CMyTabCtrl tabs;
    tabs.resize(400, 30);
    tabs.SetColours(QColor(211, 217, 230), Qt::black);
    tabs.SetText("Alle Filme|Genre|Medium|Besitzer");
    tabs.SetCurSel(1);
    const QImage img = Grab(tabs);
    const QVector<QRect> r = tabs.TabRects();
    // These three palette entries are read after ResetPalette, so the test follows their current
    // values rather than fixed colours.
    const QColor outline = GetColor(54), fill = GetColor(56), separator = GetColor(55);
    // Bottom line left of the selected tab, its raised top, nothing under it.
    EXPECT_EQ(img.pixelColor(2, 29), outline);
    EXPECT_EQ(img.pixelColor(r[1].center().x(), r[1].top() - 2), outline);
    // Under the selected tab the bottom row shows the background passed to SetColours, so the
    // selected tab stays open toward the page.
    EXPECT_EQ(img.pixelColor(r[1].center().x(), 29), QColor(211, 217, 230));
    // Other tabs filled; a separator only left of the tab that is not first and not right
    // of the selected one.
    EXPECT_EQ(img.pixelColor(r[0].left() + 3, r[0].top() + 3), fill);
    EXPECT_EQ(img.pixelColor(r[3].left(), r[3].top() + 4), separator);
    // Right of the selected tab its outline stands where a separator would.
    EXPECT_EQ(img.pixelColor(r[2].left(), r[2].top() + 4), outline);
    EXPECT_EQ(img.pixelColor(r[2].left() + 1, r[2].top() + 4), fill);
}

TEST(WidgetTabCtrl, PressSelectsAndEveryPressClicks) {
    CMyTabCtrl tabs;
    tabs.resize(400, 30);
    tabs.SetText("Alle Filme|Genre|Medium");
    QSignalSpy clicks(&tabs, &QAbstractButton::clicked);
    // Before the tabs are worked out a press hits no tab (but still clicks).
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(100, 25));
    // The press landed before any tab rectangles existed, so the selection stays at the first tab.
    EXPECT_EQ(tabs.GetCurSel(), 0);
    const QVector<QRect> r = tabs.TabRects();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, r[2].center());
    EXPECT_EQ(tabs.GetCurSel(), 2);
    // Pressing the tab that is already selected leaves the selection as it is.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, r[2].center());
    EXPECT_EQ(tabs.GetCurSel(), 2);
    // Three presses give three clicks: the miss, the change to tab 2 and the repeat on tab 2.
    EXPECT_EQ(clicks.count(), 3);
}

TEST(WidgetButton, DisabledNormalAndLinkColours) {
    ResetPalette();
    QWidget host;
    CNewButtonCtrl2 button(&host);
    button.SetBackground(QColor(230, 230, 230));
    button.SetCaption("Schließen");
    button.setGeometry(0, 0, 100, 24);
    button.setEnabled(false);
    QImage img = Grab(button);
    EXPECT_EQ(img.pixelColor(50, 1), QColor(200, 200, 200));     // border, entry 22
    EXPECT_EQ(img.pixelColor(8, 12), QColor(240, 240, 240));     // face, entry 23
    // The sampled rectangle keeps a 4-pixel margin clear of the border; text is the darkest thing
    // inside it, so its darkest pixel is the text colour.
    EXPECT_TRUE(Near(Darkest(img, QRect(4, 4, 92, 16)), QColor(160, 160, 160)));  // text, entry 24

    button.setEnabled(true);
    img = Grab(button);
    EXPECT_EQ(img.pixelColor(50, 1), QColor(20, 40, 80));        // border, entry 25
    EXPECT_EQ(img.pixelColor(8, 12), QColor(250, 250, 250));     // face, entry 20
    EXPECT_TRUE(Near(Darkest(img, QRect(4, 4, 92, 16)), QColor(0, 0, 0)));       // text, entry 21

    // Under the mouse: two inner outlines (entry 26, then the mean of 26 and 20), text in 27.
    QEnterEvent over(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &over);
    img = Grab(button);
    EXPECT_EQ(img.pixelColor(50, 2), QColor(255, 170, 140));
    // The second outline is the integer mean of (255, 170, 140) and the face (250, 250, 250):
    // 505/2, 420/2 and 390/2 give (252, 210, 195), the half being dropped.
    EXPECT_EQ(img.pixelColor(50, 3), QColor(252, 210, 195));
    // The tolerance is wider here because the coloured text blends with the face more than black
    // text does.
    EXPECT_TRUE(Near(Darkest(img, QRect(5, 5, 90, 14)), QColor(20, 40, 220), 40));
    // Pressed: a grey line along the inner top edge, the text one pixel lower.
    const int inkTop = [&] {
        for (int y = 4; y < 20; ++y)
            for (int x = 5; x < 95; ++x)
                if (qGray(img.pixel(x, y)) < 150) return y;
        return -1;
    }();
    button.setDown(true);
    img = Grab(button);
    EXPECT_EQ(img.pixelColor(50, 2), QColor(190, 190, 190));
    int pressedTop = -1;
    // The same scan on the pressed image; the break leaves the inner loop and the pressedTop test
    // stops the outer one.
    for (int y = 4; y < 20 && pressedTop < 0; ++y)
        for (int x = 5; x < 95; ++x)
            if (qGray(img.pixel(x, y)) < 150) { pressedTop = y; break; }
    EXPECT_EQ(pressedTop, inkTop + 1);
    button.setDown(false);

    // Focused: an outer outline in entry 51.
    host.show();
    QApplication::setActiveWindow(&host);
    button.setFocus();
    ASSERT_TRUE(button.hasFocus());
    EXPECT_EQ(Grab(button).pixelColor(50, 0), QColor(183, 231, 250));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    button.clearFocus();
    // With the mouse gone and focus cleared, row 0 falls back to the background given to
    // SetBackground.
    EXPECT_EQ(Grab(button).pixelColor(50, 0), QColor(230, 230, 230));

    CNewButtonCtrl2 link(&host);
    link.SetBackground(QColor(230, 230, 230));
    // A caption starting with "<u>" makes the button a link; the prefix is taken off the shown
    // text, as the next line checks.
    link.SetCaption("<u>Cover drucken");
    link.setGeometry(0, 30, 120, 24);
    EXPECT_EQ(link.text(), "Cover drucken");
    EXPECT_EQ(link.ButtonStyle(), CNewButtonCtrl2::Style::Link);
    img = Grab(link);
    // The link style draws no border, so none of the normal border colour appears.
    EXPECT_EQ(CountColour(img, QColor(20, 40, 80)), 0);           // no border
    EXPECT_GT(CountColour(img, QColor(20, 60, 255)), 10);         // entry 44, underlined
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&link, &enter);
    img = Grab(link);
    EXPECT_GT(CountColour(img, QColor(255, 0, 0)), 10);           // entry 45 under the mouse
}

TEST(WidgetImageControl, ShrinksToFitAndNeverEnlarges) {
    struct Case { QSize picture, client; QRect expected; };
    for (const Case& c : {Case{{400, 300}, {100, 100}, QRect(0, 12, 100, 75)},
                          Case{{50, 40}, {100, 100}, QRect(25, 30, 50, 40)},
                          Case{{300, 600}, {100, 100}, QRect(25, 0, 50, 100)},
                          Case{{150, 80}, {100, 100}, QRect(0, 23, 100, 53)}}) {
        // Pictures shrink with their aspect kept and are centred with integer halves: 400x300 in
        // 100x100 scales by 1/4 to 100x75 at top (100-75)/2 = 12; 150x80 scales by 2/3 to 100x53
        // at top 23; 50x40 already fits and is only centred.
        EXPECT_EQ(CImageControl::FitRect(c.picture, c.client), c.expected) << c.picture.width();
    }
    // A picture with zero width cannot be scaled, so the fit is a null rectangle.
    EXPECT_TRUE(CImageControl::FitRect({0, 10}, {100, 100}).isNull());

    CImageControl control;
    control.resize(100, 100);
    control.SetBkColor(QColor(10, 20, 30));
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    control.SetImage(red);
    const QImage img = Grab(control);
    // Rows 12 to 86 are the 75 red rows of the first fit case; rows 11 and 87 just outside them
    // show the background.
    EXPECT_EQ(img.pixelColor(50, 11), QColor(10, 20, 30));
    EXPECT_EQ(img.pixelColor(50, 12), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(50, 86), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(50, 87), QColor(10, 20, 30));

    // A load that fails also drops the picture set before: the centre pixel, red until now, shows
    // the background again.
    EXPECT_FALSE(control.LoadFile("/nonexistent/cover.jpg"));
    EXPECT_FALSE(control.HasPicture());
    EXPECT_EQ(Grab(control).pixelColor(50, 50), QColor(10, 20, 30));
}

TEST(WidgetCheckBox, ImageFollowsStateAndClickToggles) {
    QWidget host;
    CNewCheckBox box(&host);
    box.SetColours(QColor(230, 230, 230), Qt::black);
    box.setText("Verliehen & zurück");
    box.setGeometry(0, 0, 150, 16);
    const QImage checkboxes = BitmapResourceImage(IDB_CHECKBOXES);
    // Compares the top-left 13x13 pixels with image number image of the checkbox strip, whose
    // images sit 13 pixels apart (65 = 5 x 13).
    auto same = [&](const QImage& img, int image) {
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x)
                if (img.pixelColor(x, y) != checkboxes.pixelColor(image * 13 + x, y)) return false;
        return true;
    };
    // A new box, enabled and unchecked, shows image 0.
    EXPECT_TRUE(same(Grab(box), 0));
    QSignalSpy clicks(&box, &QAbstractButton::clicked);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(box.GetCheck(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(same(Grab(box), 1));
    box.setEnabled(false);
    // Disabling a checked box switches to image 4; unchecking it while disabled gives image 3.
    EXPECT_TRUE(same(Grab(box), 4));
    box.SetCheck(0);
    EXPECT_TRUE(same(Grab(box), 3));
    EXPECT_EQ(clicks.count(), 1);  // writing the state is no click
    // A disabled box draws its text in entry 24, the same entry the disabled button uses.
    EXPECT_TRUE(Near(Darkest(Grab(box), QRect(20, 0, 130, 16)), GetColor(24)));
}

TEST(WidgetTextWnd, PaintsBackgroundAndText) {
    CTextWnd field;
    field.resize(120, 20);
    field.SetColours(QColor(192, 220, 255), Qt::black);
    // Without text the field paints only its background colour.
    EXPECT_EQ(Grab(field).pixelColor(60, 10), QColor(192, 220, 255));
    field.SetText("dvd12.jpg");
    const QImage img = Grab(field);
    EXPECT_TRUE(Near(Darkest(img, QRect(3, 1, 114, 18)), QColor(0, 0, 0)));
    // The text starts at x 3 or later, so the first three columns keep the background.
    EXPECT_TRUE(Near(Darkest(img, QRect(0, 0, 3, 20)), QColor(192, 220, 255)));
}

TEST(WidgetHtmlText, TagsLayoutAndErrors) {
    CHtmlTextCtrl text;
    text.resize(300, 40);
    text.SetText("<big><b>Farbauswahl<line>");
    auto pieces = text.Pieces();
    ASSERT_EQ(pieces.size(), 1);
    // Tags that follow each other apply together, so one word gets both big and bold.
    EXPECT_TRUE(pieces[0].big && pieces[0].bold);
    ASSERT_EQ(text.RuleRows().size(), 1);
    const int rule = text.RuleRows()[0];
    const QImage img = Grab(text);
    EXPECT_EQ(img.pixelColor(0, rule), QColor(0, 40, 120));
    // The rule row reaches from x 0 to x 299, the full width of the 300-pixel control.
    EXPECT_EQ(img.pixelColor(299, rule), QColor(0, 40, 120));

    text.SetText("Das ist <i>schräg");
    pieces = text.Pieces();
    QStringList words;
    for (const auto& p : pieces) words << p.text;
    // Words keep their trailing blank, and an unknown tag turns into an error piece in its place
    // while the text after it still follows.
    EXPECT_EQ(words, QStringList({"Das ", "ist ", "(error: unknown token \"<i>\")", "schräg"}));
    // Normal words sit 2 pixels lower than big ones.
    EXPECT_EQ(pieces[0].rect.top(), 2);

    text.SetText("Fehler <b");
    pieces = text.Pieces();
    ASSERT_EQ(pieces.size(), 2);
    // A tag with no closing '>' keeps its text and gets the error suffix in the same piece.
    EXPECT_EQ(pieces[1].text, "<b(error: missing endtag)");

    text.SetText("sym:12Hallo");
    // A leading "sym:" and number set the symbol index and are removed from the shown text.
    EXPECT_EQ(text.SymbolIndex(), 12);
    EXPECT_EQ(text.Pieces()[0].text, "Hallo");
}

TEST(WidgetHtmlText, VerticalAlignment) {
    // Where the first ink row lies for each alignment of a one-line text in 60 pixels.
    auto firstInk = [](CHtmlTextCtrl::VAlign align) {
        CHtmlTextCtrl text;
        text.resize(200, 60);
        text.SetColours(Qt::white, Qt::black);
        text.SetVAlign(align);
        text.SetText("<big>Filmsuche");
        const QImage img = Grab(text);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                if (qGray(img.pixel(x, y)) < 128) return y;
        return -1;
    };
    CHtmlTextCtrl probe;
    probe.resize(200, 60);
    probe.SetText("<big>Filmsuche");
    const int h = probe.ContentHeight();
    const int top = firstInk(CHtmlTextCtrl::VAlign::Top);
    ASSERT_GE(top, 0);
    // With content height h in 60 pixels, Bottom moves the text down by 60 - h - 1 and Centre by
    // (60 - h) / 2; with h = 20 that is 39 and 20 pixels below the Top position.
    EXPECT_EQ(firstInk(CHtmlTextCtrl::VAlign::Bottom), top + (60 - h - 1));
    EXPECT_EQ(firstInk(CHtmlTextCtrl::VAlign::Centre), top + (60 - h) / 2);
}

TEST(WidgetHtmlText, OnlyTheLinkClicksAndLongWordsWrap) {
    CHtmlTextCtrl text;
    text.resize(200, 60);
    text.SetText("Mehr im <link>Handbuch</link> lesen");
    QSignalSpy clicks(&text, &QAbstractButton::clicked);
    const QRect link = text.LinkRect();
    ASSERT_FALSE(link.isEmpty());
    // A press on the link's row but left of the link hits plain text and emits nothing.
    QTest::mouseClick(&text, Qt::LeftButton, {}, QPoint(5, link.center().y()));
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(&text, Qt::LeftButton, {}, link.center());
    EXPECT_EQ(clicks.count(), 1);

    text.resize(60, 60);
    text.SetText("eins zwei drei vier");
    const auto pieces = text.Pieces();
    // At 60 pixels the four words no longer fit on one line, so the last piece lies on a later row
    // than the first.
    EXPECT_GT(pieces.last().rect.top(), pieces.first().rect.top());
    // Every wrapped piece ends at least 4 pixels inside the right edge.
    for (const auto& p : pieces) EXPECT_LE(p.rect.right(), 60 - 4);
}

TEST(WidgetBitmapCombo, ItemDataAndTags) {
    CBitmapCombo combo;
    EXPECT_TRUE(combo.LoadSymbols(IDB_SYMBOLS));
    combo.AddItem("Drama", 11, 5);
    combo.AddItem("<tab><b>Alle<n>", 255, -1);
    // Item data packs value times 256 plus symbol: 5 * 256 + 11 = 1291, read back apart by the two
    // getters below.
    EXPECT_EQ(combo.GetItemData(0), 5 * 256 + 11);
    EXPECT_EQ(combo.GetItemValue(0), 5);
    EXPECT_EQ(combo.GetItemSymbol(0), 11);
    // A value of -1 and symbol 255 read back as given.
    EXPECT_EQ(combo.GetItemValue(1), -1);
    EXPECT_EQ(combo.GetItemSymbol(1), 255);
    const ComboItemText parsed = ParseComboItemText("<tab><b>Alle<n>");
    EXPECT_EQ(parsed.text, "Alle");
    EXPECT_TRUE(parsed.bold);
    // "<tab>" gives an indent of 8 pixels, "<b>" sets bold and "<n>" leaves no text of its own.
    EXPECT_EQ(parsed.indent, 8);

    CBitmapCombo sorted;
    sorted.SetSorted(true);
    for (const char* name : {"Western", "action", "Komödie", "Drama"}) sorted.AddItem(name, 0, 0);
    // Sorting ignores case: a plain code-unit order would put lowercase "action" after "Western",
    // but here it comes first.
    EXPECT_EQ(sorted.itemText(0), "action");
    EXPECT_EQ(sorted.itemText(3), "Western");
    EXPECT_FALSE(CBitmapCombo().LoadSymbols(4711));
}

TEST(WidgetBitmapCombo, DrawsSymbolOrTextFromEightPixelsWithoutThem) {
    SymbolItemDelegate withSymbols(SymbolItemDelegate::Kind::Combo);
    withSymbols.SetSymbols(&SymbolImages());
    SymbolItemDelegate without(SymbolItemDelegate::Kind::Combo);
    CBitmapCombo combo;
    combo.AddItem("<b>Western", 14, 3);
    const QModelIndex index = combo.model()->index(0, 0);
    auto paint = [&](SymbolItemDelegate& d, bool enabled) {
        QImage img(120, 18, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        d.PaintItem(p, img.rect(), index, false, false, enabled);
        return img;
    };
    auto firstInkX = [](const QImage& img) {
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < 100) return x;
        return -1;
    };
    const QImage a = paint(withSymbols, true);
    // The symbol is drawn one pixel in from the item's corner, so item pixel (9, 6) matches symbol
    // pixel (8, 5).
    EXPECT_EQ(a.pixelColor(1 + 8, 1 + 5), SymbolImages().Image(14).toImage().pixelColor(8, 5));  // the flag
    const QImage b = paint(without, true);
    // With no symbols set, the text still starts about 8 pixels in.
    EXPECT_GE(firstInkX(b), 8);
    EXPECT_LT(firstInkX(b), 12);
    // Disabled: grey text.
    const QImage c = paint(without, false);
    EXPECT_TRUE(Near(Darkest(c), QColor(128, 128, 128), 12));
}

TEST(WidgetBitmapCombo, LetterKeySelectsNextMatchWrappingAround) {
    CBitmapCombo combo;
    const char* genres[] = {"Abenteuer", "Drama", "Action", "dokumentation", "<b>Dämonen", "Western"};
    for (int i = 0; i < 6; ++i) combo.AddItem(genres[i], 0, i);
    struct Case { int from; Qt::Key key; int expected; };
    for (const Case& c : {Case{1, Qt::Key_D, 3},    // next D after the current one
                          Case{3, Qt::Key_D, 4},    // tags do not count ("<b>Dämonen")
                          Case{4, Qt::Key_D, 1},    // wraps around from the top
                          Case{0, Qt::Key_A, 2}, Case{2, Qt::Key_A, 0},
                          Case{5, Qt::Key_Z, 5},    // no match: the selection stays
                          Case{5, Qt::Key_W, 5}}) { // only the current one matches
        // Setting the index from code is expected to raise no activated signal, so the spy made
        // after it counts the key press alone.
        combo.setCurrentIndex(c.from);
        // The owner hears of a new choice as the user's (as from the arrow keys), once.
        QSignalSpy chosen(&combo, &QComboBox::activated);
        QTest::keyClick(&combo, c.key);
        EXPECT_EQ(combo.currentIndex(), c.expected) << c.from << " " << char(c.key);
        // Activated comes only when the key moves the selection, and then exactly once.
        EXPECT_EQ(chosen.count(), c.expected == c.from ? 0 : 1) << c.from << " " << char(c.key);
        if (!chosen.isEmpty()) {
            // The signal carries the index of the newly chosen item.
            EXPECT_EQ(chosen[0][0].toInt(), c.expected);
        }
    }
}

TEST(WidgetBitmapList, SymbolsMarkAndChecks) {
    CBitmapList list;
    list.resize(200, 100);
    ASSERT_TRUE(list.LoadSymbols(IDB_SYMBOLS));
    list.AddItem("Deutsch", 14, 0);
    list.AddItem("Englisch", 17, 1);
    list.MarkItem(1);
    EXPECT_EQ(list.MarkedItem(), 1);
    list.InsertItem(0, "Dänisch", 25, 8);
    // Inserting above the marked item moves the mark with it, from row 1 to row 2, together with
    // its value.
    EXPECT_EQ(list.MarkedItem(), 2);
    EXPECT_EQ(list.GetItemValue(2), 1);
    // Every row is 18 pixels high, so row 1 starts at y 18.
    EXPECT_EQ(list.sizeHintForRow(0), 18);
    list.show();
    // The German flag (symbol 14) shows in the first column of row 1.
    const QImage img = Grab(*list.viewport());
    const QImage flag = SymbolImages().Image(14).toImage();
    // Row 1 starts at y 18 and the symbol sits one pixel in, so viewport pixel (9, 24) matches
    // flag pixel (8, 5).
    EXPECT_EQ(img.pixelColor(1 + 8, 18 + 1 + 5), flag.pixelColor(8, 5));

    CBitmapCheckList checks;
    checks.AddItem("Deutsch", 14, 0);
    // Items in a check list start unchecked.
    EXPECT_FALSE(checks.GetCheck(0));
    checks.SetCheck(0, true);
    EXPECT_TRUE(checks.GetCheck(0));
}
