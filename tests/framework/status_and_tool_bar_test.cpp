// The status bar's panes and progress display, and the toolbar's button width rule.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include "controls/bitmaps.h"
#include "controls/ie4_bar.h"
#include "framework/qt_ui_port.h"
#include "framework/status_bar.h"

namespace {

TEST(StatusBar, FivePanesAndTheIdleTextWhenNoPromptIsShown) {
    QMainWindow window;
    auto* bar = new CNewStatusBar(&window);
    window.setStatusBar(bar);
    bar->SetIdleText("Bereit");
    window.resize(600, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(bar->MessageText(), "Bereit");
    EXPECT_EQ(bar->ProgressHolder()->width(), 100);
    EXPECT_EQ(bar->ProgressHolder()->property("controlId").toInt(), 1002);
    const int ids[] = {59137, 59138, 59139};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->Indicator(i)->property("controlId").toInt(), ids[i]);

    // A hovered item's prompt replaces it; leaving the item brings "Bereit" back.
    QStatusTipEvent prompt("Neuer Film");
    QApplication::sendEvent(&window, &prompt);
    EXPECT_EQ(bar->MessageText(), "Neuer Film");
    QStatusTipEvent none("");
    QApplication::sendEvent(&window, &none);
    EXPECT_EQ(bar->MessageText(), "Bereit");
}

TEST(StatusBar, ProgressPaneFollowsTheProgramsProgressInStepsOfFivePercent) {
    CNewStatusBar bar;
    bar.resize(500, 24);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QtUiPort port;
    port.SetProgressSink(bar.MakeProgressSink());
    ASSERT_TRUE(port.ProgressBegin(200, true));
    QProgressBar* progress = bar.ProgressBar();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->maximum(), 20);
    EXPECT_EQ(progress->geometry(),
              QRect(20, 1, bar.ProgressHolder()->width() - 22, bar.ProgressHolder()->height() - 2));
    const std::pair<int, int> steps[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {100, 10}, {199, 19}, {200, 20}};
    for (auto [done, position] : steps) {
        port.ProgressStep(done);
        EXPECT_EQ(progress->value(), position) << done;
    }
    // A second display is refused while one runs.
    EXPECT_FALSE(port.ProgressBegin(10, false));
    port.ProgressEnd();
    EXPECT_EQ(bar.ProgressBar(), nullptr);
    EXPECT_TRUE(port.ProgressBegin(10, false));
    port.ProgressEnd();
}

TEST(ToolbarWidth, LimitFromScreenWidthButtonsAndSeparators) {
    struct Case { int screen, buttons, separators, limit; };
    const Case cases[] = {
        {800, 8, 5, 94},      // the list toolbar: (800 − 40 − 8) / 8
        {1920, 8, 5, 100},    // capped
        {800, 2, 1, 100},     // the options toolbar
        {240, 8, 5, 30},      // never narrower than 30
        {40, 8, 5, 30},       // less room than the separators need
        {0, 8, 5, 50},        // display mode unknown
    };
    for (const Case& c : cases)
        EXPECT_EQ(CIE4Bar::ButtonWidthLimit(c.screen, c.buttons, c.separators), c.limit) << c.screen;
}

class ToolbarTest : public ::testing::Test {
protected:
    void TearDown() override { CIE4Bar::SetScreenWidthSource({}); }

    // The list toolbar: 8 buttons, 5 separators; one label far wider than any limit.
    void Build(CIE4Bar& bar, QMenu* dropDown) {
        const ImageStrip images = ImageStrip::FromResource(IDB_TOOLBAR_LIST, 22, 20);
        const char* labels[] = {"Neu", "Bearbeiten", "Löschen", "Daten wiederherstellen und prüfen", "Verleihen", "Rückgabe",
                                "Ausgabe", "Info"};
        const bool separatorAfter[] = {true, false, true, true, false, true, true, false};
        for (int i = 0; i < 8; ++i) {
            auto* action = new QAction(QString::fromUtf8(labels[i]), &bar);
            actions_.push_back(action);
            bar.AddButton(action, images.Image(i), i == 6 ? dropDown : nullptr);
            if (separatorAfter[i]) bar.AddSeparator();
        }
        bar.ApplyButtonWidths();
    }
    std::vector<QAction*> actions_;
};

TEST_F(ToolbarTest, ButtonsAreAsWideAsTheirLabelsWithinThirtyAndTheLimit) {
    for (int screen : {800, 1920}) {
        CIE4Bar::SetScreenWidthSource([screen] { return screen; });
        CIE4Bar bar;
        QMenu menu;
        menu.addAction("Liste &drucken");
        actions_.clear();
        Build(bar, &menu);
        EXPECT_EQ(bar.ButtonCount(), 8);
        EXPECT_EQ(bar.SeparatorCount(), 5);
        EXPECT_EQ(bar.WidthLimit(), screen == 800 ? 94 : 100);
        for (QAction* a : actions_) {
            auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(a));
            ASSERT_NE(button, nullptr);
            const int arrow = button->menu() ? button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button) : 0;
            EXPECT_GE(button->width() - arrow, 30);
            EXPECT_LE(button->width() - arrow, bar.WidthLimit());
            EXPECT_EQ(a->icon().availableSizes().value(0), QSize(22, 20));
        }
        auto* shortLabel = qobject_cast<QToolButton*>(bar.widgetForAction(actions_[7]));
        auto* longLabel = qobject_cast<QToolButton*>(bar.widgetForAction(actions_[3]));
        EXPECT_LT(shortLabel->width(), longLabel->width());
        EXPECT_EQ(longLabel->width(), bar.WidthLimit());
        EXPECT_GE(shortLabel->width(), 30);
        // The drop-down button has its menu behind an arrow.
        auto* output = qobject_cast<QToolButton*>(bar.widgetForAction(actions_[6]));
        EXPECT_EQ(output->menu(), &menu);
        EXPECT_EQ(output->popupMode(), QToolButton::MenuButtonPopup);
    }
}

TEST_F(ToolbarTest, AButtonWithoutTextIsLabelledNoText) {
    CIE4Bar bar;
    auto* action = new QAction(&bar);
    QPixmap image(22, 20);
    image.fill(Qt::red);
    bar.AddButton(action, image);
    EXPECT_EQ(action->text(), "NO TEXT");
}

TEST_F(ToolbarTest, MagentaOfTheToolbarBitmapIsTransparent) {
    const ImageStrip images = ImageStrip::FromResource(IDB_TOOLBAR_LIST, 22, 20);
    ASSERT_GE(images.Count(), 8);
    const QImage stored = BitmapResourceImage(IDB_TOOLBAR_LIST).convertToFormat(QImage::Format_RGB32);
    const QImage first = images.Image(0).toImage();
    int magenta = 0, transparent = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 22; ++x)
            if (stored.pixelColor(x, y) == QColor(255, 0, 255)) {
                ++magenta;
                transparent += first.pixelColor(x, y).alpha() == 0;
            }
    EXPECT_GT(magenta, 0);
    EXPECT_EQ(transparent, magenta);
}

}  // namespace
