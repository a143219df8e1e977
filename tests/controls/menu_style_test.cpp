// The owner-drawn menu look: the measuring rule and the colours of each item state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "controls/bitmaps.h"
#include "controls/menu_style.h"
#include "controls/palette.h"

namespace {

QImage Grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Distinct colours so that each pixel tells which rule painted it.
class MenuStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPalette();
        SetColor(28, QColor(250, 240, 200));
        SetColor(30, QColor(0, 0, 0));
        SetColor(31, QColor(150, 150, 150));
        SetColor(32, QColor(200, 0, 0));
        SetColor(33, QColor(0, 200, 0));
        SetColor(34, QColor(0, 0, 200));
        style_ = new CNewMenuStyle;
    }
    void TearDown() override {
        delete style_;
        ResetPalette();
    }
    CNewMenuStyle* style_ = nullptr;
};

TEST_F(MenuStyleTest, MeasuringRuleGivesTextWidthLessABlankAndAtLeastTwentyPixels) {
    const QFont font = QApplication::font("QMenu");
    const QFontMetrics fm(font);
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    const QSize popup = CNewMenuStyle::PopupItemSize("Daten &sichern", font, false);
    EXPECT_EQ(popup.width(), fm.horizontalAdvance("Daten sichern") - blank + 40 + 12);
    EXPECT_EQ(popup.height(), std::max(20, fm.height() + 6));
    EXPECT_GE(popup.height(), 20);
    EXPECT_EQ(CNewMenuStyle::PopupItemSize("", font, true).height(), 10);
    // "&&" is a literal ampersand and is measured.
    EXPECT_EQ(CNewMenuStyle::PopupItemSize("A&&B", font, false).width(),
              fm.horizontalAdvance("A&B") - blank + 40 + 12);
    // An accelerator gets room of its own.
    EXPECT_GT(CNewMenuStyle::PopupItemSize("Neu\tStrg+N", font, false).width(),
              CNewMenuStyle::PopupItemSize("Neu", font, false).width() + fm.horizontalAdvance("Strg+N"));
}

TEST_F(MenuStyleTest, PopupItemsShowIconColumnCheckMarkHotRectangleAndSeparator) {
    QMenu menu;
    menu.setStyle(style_);
    QPixmap icon(16, 16);
    icon.fill(QColor(255, 0, 255));
    QAction* first = menu.addAction(QIcon(icon), "&Filmliste");
    menu.addSeparator();
    QAction* checked = menu.addAction("&Symbolleiste");
    checked->setCheckable(true);
    checked->setChecked(true);
    QAction* grey = menu.addAction("Status&leiste");
    grey->setEnabled(false);
    QAction* shortcut = menu.addAction("Neu");
    shortcut->setShortcut(QKeySequence("Ctrl+N"));
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    const QRect firstRect = menu.actionGeometry(first);
    EXPECT_EQ(firstRect.height(), std::max(20, menu.fontMetrics().height() + 6));
    QAction* separator = menu.actions().at(1);
    EXPECT_EQ(menu.actionGeometry(separator).height(), 10);

    QImage img = Grab(menu);
    // Unselected: icon column in the menu colour, the rest entry 28, the icon 4 px in.
    EXPECT_EQ(img.pixelColor(firstRect.left() + 1, firstRect.top() + 1), SystemMenuColour());
    EXPECT_EQ(img.pixelColor(firstRect.right() - 2, firstRect.top() + 1), GetColor(28));
    EXPECT_EQ(img.pixelColor(firstRect.left() + 4 + 8, firstRect.center().y()), QColor(255, 0, 255));
    EXPECT_NE(img.pixelColor(firstRect.left() + 3, firstRect.center().y()), QColor(255, 0, 255));
    // Separator line at half height minus one in entry 34.
    const QRect sep = menu.actionGeometry(separator);
    EXPECT_EQ(img.pixelColor(sep.center().x(), sep.top() + sep.height() / 2 - 1), GetColor(34));
    EXPECT_EQ(img.pixelColor(sep.center().x(), sep.top() + 1), GetColor(28));
    // A checked item shows the check mark image (not plain column colour) in the column.
    const QRect checkRect = menu.actionGeometry(checked);
    int marked = 0;
    for (int y = checkRect.top(); y <= checkRect.bottom(); ++y)
        for (int x = checkRect.left() + 4; x < checkRect.left() + 20; ++x)
            if (img.pixelColor(x, y) != SystemMenuColour()) ++marked;
    EXPECT_GT(marked, 5);
    // The greyed item's text is entry 31: no black pixel in it.
    const QRect greyRect = menu.actionGeometry(grey);
    bool black = false, greyText = false;
    for (int y = greyRect.top(); y <= greyRect.bottom(); ++y)
        for (int x = greyRect.left() + 24; x < greyRect.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            black |= c == QColor(0, 0, 0);
            greyText |= c == GetColor(31);
        }
    EXPECT_FALSE(black);
    EXPECT_TRUE(greyText);
    // The accelerator is right-aligned: the last text pixel is within 8 px + a glyph of the edge.
    const QRect keyRect = menu.actionGeometry(shortcut);
    int lastInk = -1;
    for (int x = keyRect.left(); x <= keyRect.right(); ++x)
        for (int y = keyRect.top(); y <= keyRect.bottom(); ++y)
            if (img.pixelColor(x, y).lightness() < 100) lastInk = x;
    EXPECT_GE(lastInk, keyRect.right() - 8 - 3);
    EXPECT_LE(lastInk, keyRect.right() - 8 + 1);

    // Selected: border entry 32 around fill entry 33.
    menu.setActiveAction(first);
    img = Grab(menu);
    EXPECT_EQ(img.pixelColor(firstRect.left(), firstRect.center().y()), GetColor(32));
    EXPECT_EQ(img.pixelColor(firstRect.left() + 2, firstRect.top() + 2), GetColor(33));
    EXPECT_EQ(img.pixelColor(firstRect.right() - 2, firstRect.top() + 2), GetColor(33));
    menu.close();
}

TEST_F(MenuStyleTest, MenuBarItemsAreHotOnlyWhenSelected) {
    QMenuBar bar;
    bar.setStyle(style_);
    QMenu* program = bar.addMenu("&Programm");
    program->addAction("&Beenden");
    bar.addMenu("&Hilfe");
    bar.resize(300, bar.sizeHint().height());
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    const QRect item = bar.actionGeometry(program->menuAction());
    EXPECT_EQ(item.width(), CNewMenuStyle::BarItemSize("&Programm", bar.font()).width());
    QImage img = Grab(bar);
    EXPECT_EQ(img.pixelColor(item.left() + 1, item.top() + 1), SystemMenuColour());
    EXPECT_EQ(img.pixelColor(bar.width() - 2, 1), SystemMenuColour());  // empty area

    bar.setActiveAction(program->menuAction());
    img = Grab(bar);
    EXPECT_EQ(img.pixelColor(item.left(), item.center().y()), GetColor(32));
    EXPECT_EQ(img.pixelColor(item.left() + 2, item.top() + 2), GetColor(33));
    program->close();
}

}  // namespace
