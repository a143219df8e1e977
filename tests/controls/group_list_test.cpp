// The navigation bar's group list: layout numbers, folding, hover, clicks, scrolling.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "controls/dialog_bar.h"
#include "controls/dialog_units.h"
#include "controls/group_list.h"
#include "controls/palette.h"

namespace {

// Converting to RGB32 makes pixelColor comparisons independent of the format the grab happens to
// produce.
QImage Grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The navigation menu's two groups.
void FillNavigation(CNewGroupList& list) {
    // AddGroup returns the group index that AddEntry takes first. Each entry then gets the command
    // id that commandChosen carries when it is clicked, a further number, and its text.
    const int dvd = list.AddGroup("DVD");
    list.AddEntry(dvd, 32778, 63, "Neuer Film");
    list.AddEntry(dvd, 32774, 36, "Filmlisten");
    list.AddEntry(dvd, 32814, 0, "Verliehen");
    list.AddEntry(dvd, 32790, 66, "Suchen");
    const int options = list.AddGroup("Optionen");
    list.AddEntry(options, 32776, 27, "Einstellungen");
    list.AddEntry(options, 57665, 43, "Beenden");
}

class GroupListTest : public ::testing::Test {
protected:
    // The palette is reset before and after each test so the colour checks see the default palette
    // whatever ran before. The list is shown and exposed because the layout and the grabs depend
    // on the real viewport size.
    void SetUp() override {
        ResetPalette();
        list_.resize(160, 600);
        FillNavigation(list_);
        list_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
    }
    void TearDown() override { ResetPalette(); }
    CNewGroupList list_;
};

TEST_F(GroupListTest, GroupsAreStackedByTheLayoutNumbers) {
    const int width = list_.viewport()->width();
    // The layout keeps a 10-pixel margin all round: group 0 starts at (10, 10), is as wide as the
    // viewport minus 20, and the next group follows 10 pixels below it.
    const QRect dvd = list_.GroupRect(0), options = list_.GroupRect(1);
    EXPECT_EQ(dvd.topLeft(), QPoint(10, 10));
    EXPECT_EQ(dvd.width(), width - 20);
    EXPECT_EQ(options.top(), dvd.bottom() + 1 + 10);
    // An expanded group is 36 pixels plus its entries; a one-line entry is 16 + 6.
    int entries = 0;
    for (int e = 0; e < 4; ++e) {
        EXPECT_GE(list_.EntryRect(0, e).height(), 22);
        entries += list_.EntryRect(0, e).height();
    }
    EXPECT_EQ(dvd.height(), 36 + entries);
    // Entries begin 30 pixels below the group top, which leaves 6 pixels under the last one. With
    // four one-line entries the group is 36 + 4 × 22 = 124 high, and the 16 × 16 fold button sits
    // 4 pixels in from the right edge and 3 from the top.
    EXPECT_EQ(list_.EntryRect(0, 0).top(), dvd.top() + 30);
    EXPECT_EQ(list_.FoldButtonRect(0), QRect(dvd.left() + dvd.width() - 20, dvd.top() + 3, 16, 16));
    EXPECT_EQ(list_.ContentHeight(), options.bottom() + 1 + 10);

    // A folded group shrinks to its 24-pixel header, so group 1 moves up to 10 + 24 + 10 = 44, and
    // the hidden entries report a null rectangle.
    list_.SetFolded(0, true);
    EXPECT_EQ(list_.GroupRect(0).height(), 24);
    EXPECT_EQ(list_.GroupRect(1).top(), 10 + 24 + 10);
    EXPECT_TRUE(list_.EntryRect(0, 0).isNull());
}

TEST_F(GroupListTest, LongEntryTextWrapsIntoAHigherEntry) {
    // A group added after show is laid out at once; text longer than the width wraps to more than
    // two 16-pixel lines.
    const int g = list_.AddGroup("Lang");
    list_.AddEntry(g, 1, -1, "Ein sehr langer Eintrag, der über mehrere Zeilen umbrochen werden muss");
    EXPECT_GT(list_.EntryRect(g, 0).height(), 2 * 16);
}

TEST_F(GroupListTest, ColoursOfHeaderEntriesOutlineAndBackground) {
    const QImage img = Grab(list_);
    const QRect g = list_.GroupRect(0);
    // Each region is checked against its own palette index: outside the groups, the outline at the
    // left edge, the header top, the header's row 23, and the entry background.
    EXPECT_EQ(img.pixelColor(3, 3), GetColor(10));
    EXPECT_EQ(img.pixelColor(g.left(), g.center().y()), GetColor(12));
    EXPECT_EQ(img.pixelColor(g.left() + 3, g.top() + 2), GetColor(16));
    EXPECT_EQ(img.pixelColor(g.left() + 3, g.top() + 23), GetColor(13));
    EXPECT_EQ(img.pixelColor(g.left() + 3, list_.EntryRect(0, 0).center().y()), GetColor(11));
    // The fold button image differs from the header fill.
    const QRect fold = list_.FoldButtonRect(0);
    int drawn = 0;
    for (int y = fold.top(); y <= fold.bottom(); ++y)
        for (int x = fold.left(); x <= fold.right(); ++x) drawn += img.pixelColor(x, y) != GetColor(16);
    EXPECT_GT(drawn, 10);
}

TEST_F(GroupListTest, HoverUnderlinesTheEntryWithTheHandCursorAndAClickEmitsItsCommand) {
    QSignalSpy chosen(&list_, &CNewGroupList::commandChosen);
    const QRect second = list_.EntryRect(0, 1);
    // Hovering makes the entry hot as a (group, entry) pair and sets the hand cursor. Its text is
    // drawn in colour 15, which is looked for only from 34 pixels in.
    QTest::mouseMove(list_.viewport(), second.center());
    EXPECT_EQ(list_.HotEntry(), std::make_pair(0, 1));
    EXPECT_EQ(list_.viewport()->cursor().shape(), Qt::PointingHandCursor);
    const QImage img = Grab(list_);
    int hotInk = 0;
    for (int y = second.top(); y <= second.bottom(); ++y)
        for (int x = second.left() + 34; x < second.right(); ++x) hotInk += img.pixelColor(x, y) == GetColor(15);
    EXPECT_GT(hotInk, 0);

    // The click emits the command id of the second DVD entry.
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 32774);

    // Pressed on one entry and released on another: nothing.
    QTest::mousePress(list_.viewport(), Qt::LeftButton, {}, list_.EntryRect(0, 0).center());
    QTest::mouseRelease(list_.viewport(), Qt::LeftButton, {}, list_.EntryRect(1, 1).center());
    EXPECT_EQ(chosen.count(), 1);

    // (2, 2) lies in the outer margin, so the hot entry resets to (-1, -1) and the hand cursor
    // goes away.
    QTest::mouseMove(list_.viewport(), QPoint(2, 2));
    EXPECT_EQ(list_.HotEntry(), std::make_pair(-1, -1));
    EXPECT_NE(list_.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(GroupListTest, FoldButtonFoldsAndExpands) {
    QSignalSpy chosen(&list_, &CNewGroupList::commandChosen);
    // A click on the fold button toggles the fold and emits no command.
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, list_.FoldButtonRect(0).center());
    EXPECT_TRUE(list_.IsFolded(0));
    EXPECT_EQ(list_.GroupRect(0).height(), 24);
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, list_.FoldButtonRect(0).center());
    EXPECT_FALSE(list_.IsFolded(0));
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(GroupListTest, LimitsOfTwentyGroupsAndFiftyEntries) {
    // At most 20 groups (indices 0 to 19) and 50 entries per group fit; further adds, and adds to
    // a group that does not exist, return -1.
    CNewGroupList list;
    for (int g = 0; g < 20; ++g) EXPECT_EQ(list.AddGroup(QString::number(g)), g);
    EXPECT_EQ(list.AddGroup("zu viel"), -1);
    for (int e = 0; e < 50; ++e) EXPECT_EQ(list.AddEntry(0, 100 + e, -1, "x"), e);
    EXPECT_EQ(list.AddEntry(0, 999, -1, "zu viel"), -1);
    EXPECT_EQ(list.AddEntry(20, 999, -1, "keine Gruppe"), -1);
}

TEST_F(GroupListTest, ScrollBarAppearsWhenGroupsAreHigherAndWheelMovesTenPixels) {
    EXPECT_FALSE(list_.verticalScrollBar()->isVisible());
    // At 120 pixels high the groups no longer fit, so after the resize is processed the bar shows
    // with a maximum of content height minus viewport height.
    list_.resize(160, 120);
    QApplication::processEvents();
    QScrollBar* bar = list_.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), list_.ContentHeight() - list_.viewport()->height());
    EXPECT_EQ(bar->singleStep(), 10);
    const QPoint at = list_.viewport()->rect().center();
    // One wheel notch down (a delta of -120) scrolls 10 pixels, so group 0's top moves from 10 to
    // 0; two notches up stop at 0 rather than going negative.
    QWheelEvent down(at, list_.viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(list_.viewport(), &down);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(list_.GroupRect(0).top(), 0);
    QWheelEvent up(at, list_.viewport()->mapToGlobal(at), {}, QPoint(0, 240), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(list_.viewport(), &up);
    EXPECT_EQ(bar->value(), 0);
}

TEST(DialogBar, HoldsTheGroupListWithAOnePixelInsetOnTheNavigationFill) {
    ResetPalette();
    CNewDialogBar bar;
    bar.resize(bar.width(), 400);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // The bar is 109 dialog units wide in dialog-font pixels, and it holds the list as control
    // 40002.
    EXPECT_EQ(bar.width(), DluToPixelsX(109, DialogFontBaseUnits()));
    CNewGroupList* list = bar.GroupList();
    EXPECT_EQ(list->property("controlId").toInt(), 40002);
    const QPoint inList = list->mapTo(&bar, QPoint(0, 0));
    const QImage img = Grab(bar);
    // One pixel left of the list shows the bar's colour 7, just inside shows the list's colour 10,
    // and the list is 2 pixels narrower than the bar's inner widget.
    EXPECT_EQ(img.pixelColor(inList.x() - 1, inList.y() + 20), GetColor(7));
    EXPECT_EQ(img.pixelColor(inList.x() + 1, inList.y() + 5), GetColor(10));
    EXPECT_EQ(list->width(), bar.widget()->width() - 2);
}

}  // namespace
