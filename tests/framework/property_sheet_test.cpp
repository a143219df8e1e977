// The property sheet: OK exchanges every page and opens the one that failed, with the
// focus on its bad control; Escape cancels; the keyboard's way through it; the tab row's look.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "app/ui_port.h"
#include "controls/bg_tab_ctrl.h"
#include "controls/button_ctrl.h"
#include "framework/data_exchange.h"
#include "controls/palette.h"
#include "framework/property_sheet.h"
#include "tests/support/recording_port.h"

namespace {

// Both edits carry the Number style and sit on a child template, so the sheet can host them as a
// page.
constexpr DlgControl kNumberPage[] = {
    {1006, DlgKind::Edit, "", 10, 10, 60, 12, dlgstyle::Number},
    {1007, DlgKind::Edit, "", 10, 30, 60, 12, dlgstyle::Number},
};
constexpr DlgTemplate kPage = {9400, "", 200, 120, dlgframe::Child, kNumberPage};
constexpr DlgControl kTabStopPage[] = {
    {1006, DlgKind::Text, "Nummer:", 10, 10, 40, 8, 0},
    {1007, DlgKind::Edit, "", 50, 10, 60, 12, dlgstyle::TabStop},
    {1008, DlgKind::Edit, "", 50, 30, 60, 12, dlgstyle::TabStop},
};
constexpr DlgTemplate kKeyboardPage = {9401, "", 200, 120, dlgframe::Child, kTabStopPage};

// a is checked against 0 to 9999 and b, which starts at 5, against 0 to 99.
class CNumbersPage : public CBgPropertyPage {
public:
    CNumbersPage(const QString& caption, int first) : CBgPropertyPage(kPage, caption), a(first) {}
    int a, b = 5;

protected:
    // Both fields are exchanged in turn, and the page reports success only if dx has stayed Ok
    // throughout.
    bool DoDataExchange(CDataExchange& dx) override {
        DDX_Number(dx, 1006, a, 0, 9999);
        DDX_Number(dx, 1007, b, 0, 99);
        return dx.Ok();
    }
};

}  // namespace

TEST(PropertySheet, OkOpensThePageWhoseExchangeFailed) {
    // RecordingPort records every message box as an entry in port.boxes instead of showing it.
    RecordingPort port;
    CBgPropertySheet sheet("Filmdaten");
    auto* film = new CNumbersPage("Film", 1);
    auto* more = new CNumbersPage("Genre", 2);
    auto* last = new CNumbersPage("Cover", 3);
    for (CNumbersPage* p : {film, more, last}) sheet.AddPage(p);
    EXPECT_EQ(sheet.TabCtrl()->count(), 3);
    EXPECT_EQ(sheet.TabCtrl()->tabText(1), "Genre");

    bool acted = false;
    QTimer::singleShot(0, &sheet, [&] {
        acted = true;
        QApplication::setActiveWindow(&sheet);
        EXPECT_TRUE(film->isVisible());
        EXPECT_FALSE(more->isVisible());
        // The page has never been opened, yet it already shows 5, so every page is filled when the
        // sheet opens.
        EXPECT_EQ(more->GetDlgItemText(1007), "5");  // every page is filled when the sheet opens
        more->SetDlgItemText(1007, "150");            // beyond 99, on a page never opened
        last->SetDlgItemText(1006, "");               // bad too, but later in tab order
        // OK exchanges the pages in order and stops at the first one that fails (index 1). It
        // opens that page, focuses the rejected control and shows one system box with the range,
        // which is why the bad third page produces no second box.
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(sheet.TabCtrl()->currentIndex(), 1);
        EXPECT_TRUE(more->isVisible());
        EXPECT_FALSE(film->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), more->GetDlgItem(1007));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_TRUE(port.boxes[0].system);
        EXPECT_EQ(port.boxes[0].text, "Geben Sie eine ganze Zahl zwischen 0 und 99 ein.");

        more->SetDlgItemText(1007, "42");
        // accept() takes the same path as the OK button; now the first failure is on page 2.
        sheet.accept();  // the third page is still bad
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        EXPECT_EQ(QApplication::focusWidget(), last->GetDlgItem(1006));
        last->SetDlgItemText(1006, "7");
        // With all pages valid, the Return key reaches the sheet's OK, and exec returns IDOK after
        // storing the values.
        QTest::keyClick(last->GetDlgItem(1007), Qt::Key_Return);  // Enter reaches the sheet's OK
    });
    EXPECT_EQ(sheet.exec(), IDOK);
    EXPECT_TRUE(acted);
    EXPECT_EQ(more->b, 42);
    EXPECT_EQ(last->a, 7);
    // The first page was never edited, so its exchange writes back the 1 it started with.
    EXPECT_EQ(film->a, 1);
}

TEST(PropertySheet, EscapeCancelsAndTabsSwitchPages) {
    CBgPropertySheet sheet("Filmdaten");
    auto* film = new CNumbersPage("Film", 1);
    auto* more = new CNumbersPage("Genre", 2);
    sheet.AddPage(film);
    sheet.AddPage(more);
    // Setting the active page before exec picks the page shown first.
    sheet.SetActivePage(1);
    QTimer::singleShot(0, &sheet, [&] {
        EXPECT_TRUE(more->isVisible());
        // A click at the centre of tab 0 switches the visible page.
        QTest::mouseClick(sheet.TabCtrl(), Qt::LeftButton, {}, sheet.TabCtrl()->tabRect(0).center());
        EXPECT_TRUE(film->isVisible());
        EXPECT_FALSE(more->isVisible());
        film->SetDlgItemText(1006, "x");  // no exchange on cancel
        QTest::keyClick(film->GetDlgItem(1006), Qt::Key_Escape);
    });
    EXPECT_EQ(sheet.exec(), IDCANCEL);
    // Cancel does not read the controls back, so the "x" never reaches a.
    EXPECT_EQ(film->a, 1);
}

// Six Tab presses are recorded: the page's two tab-stop edits (the label is skipped), OK, Cancel,
// the tab row, and then back to the first edit.
TEST(PropertySheet, OpensWithTheFocusInThePageAndTabsThroughItBeforeTheButtons) {
    CBgPropertySheet sheet("Filmdaten");
    auto* film = new CBgPropertyPage(kKeyboardPage, "Film");
    sheet.AddPage(film);
    sheet.AddPage(new CBgPropertyPage(kKeyboardPage, "Genre"));
    QList<QWidget*> order;
    QTimer::singleShot(0, &sheet, [&] {
        QApplication::setActiveWindow(&sheet);
        for (int i = 0; i < 6; ++i) {
            order << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        sheet.reject();
    });
    sheet.exec();
    EXPECT_EQ(order, (QList<QWidget*>{film->GetDlgItem(1007), film->GetDlgItem(1008), sheet.OkButton(),
                                      sheet.CancelButton(), sheet.TabCtrl(), film->GetDlgItem(1007)}));
}

TEST(PropertySheet, TabRowColours) {
    ResetPalette();
    // SheetBackground colours the tab row around the tabs; the selected tab and the area below the
    // row use DialogPanel.
    SetColor(pal::SheetBackground, QColor(191, 214, 248));
    CBgTabCtrl tabs;
    tabs.addTab("Film");
    tabs.addTab("Genre");
    // The ten extra pixels of height leave room below the tab row for the last check.
    tabs.resize(300, tabs.sizeHint().height() + 10);
    tabs.setCurrentIndex(0);
    const QImage img = tabs.grab().toImage();
    const QRect first = tabs.tabRect(0), second = tabs.tabRect(1);
    EXPECT_EQ(img.pixelColor(first.left() + 1, first.top() + 1), GetColor(pal::DialogPanel));
    EXPECT_EQ(img.pixelColor(290, 1), QColor(191, 214, 248));  // the row beside the tabs
    // The selected tab joins the page; the other one stops above the row's bottom.
    EXPECT_EQ(img.pixelColor(first.center().x(), first.bottom() + 1), GetColor(pal::DialogPanel));
    EXPECT_EQ(img.pixelColor(second.center().x(), second.bottom() + 1), QColor(191, 214, 248));
    EXPECT_EQ(img.pixelColor(290, img.height() - 1), GetColor(pal::DialogPanel));  // below the row
    ResetPalette();
}
