// Dialog units to pixels, and the dialog base built from a template: geometry,
// control lookup, the panel placeholder, edit heights and the painted background.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <cmath>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "app/ui_port.h"
#include "controls/caption_controls.h"
#include "controls/dialog_units.h"
#include "controls/fonts.h"
#include "framework/new_dialog.h"
#include "controls/palette.h"

// The first case fixes the scale: 4 horizontal units make one base width (6 pixels) and 8 vertical
// units one base height (13 pixels). Each of x, y, width and height is converted on its own, so
// 244 * 6 / 4 gives the width 366 directly rather than a right edge minus a left edge.
TEST(DialogUnits, MulDivRounding) {
    const DialogBaseUnits base{6, 13};
    struct Case {
        QRect dlu, px;
    } cases[] = {
        {{0, 0, 4, 8}, {0, 0, 6, 13}},
        {{15, 12, 244, 19}, {23, 20, 366, 31}},   // 22.5 -> 23, 19.5 -> 20, 30.875 -> 31
        {{7, 7, 260, 32}, {11, 11, 390, 52}},     // 10.5 -> 11, 11.375 -> 11
        {{1, 1, 1, 1}, {2, 2, 2, 2}},             // 1.5 -> 2, 1.625 -> 2
    };
    for (const Case& c : cases) EXPECT_EQ(DluToPixels(c.dlu, base), c.px) << c.dlu.x() << "," << c.dlu.y();
    // -3 * 6 / 4 is -4.5, and the half goes outward to -5, not up to -4.
    EXPECT_EQ(DluToPixelsX(-3, base), -5);  // rounds away from zero like MulDiv
}

// InstallProgramFonts must run first. Every face listed, including the differently cased "Ms Shell
// Dlg", must then resolve through QFontInfo to the substitute family, and the application's
// default font becomes 8 point.
TEST(DialogUnits, ProgramFontsMapTheDialogFaces) {
    InstallProgramFonts();
    for (const char* face : {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Ms Shell Dlg", "Arial", "Helvetica"})
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(face))).family(), "Liberation Sans") << face;
    EXPECT_EQ(QApplication::font().family(), "Liberation Sans");
    EXPECT_EQ(QApplication::font().pointSize(), 8);
}

// The vertical base is built from whole pixels, with ascent and descent each rounded up before
// they are added. The horizontal base keeps its fraction.
TEST(DialogUnits, BaseUnitsOfTheDialogFont) {
    const QFont font = ProgramFont(QStringLiteral("MS Shell Dlg"), 8);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    const QFontMetricsF fm(font);
    // The expectations below tie DialogFontBaseUnits to the metrics of the 8-point program font
    // built just above.
    const DialogBaseUnits base = DialogFontBaseUnits();
    // A whole-pixel cell: 13 for the 11-pixel dialog font, as the system's.
    EXPECT_EQ(base.y, std::ceil(fm.ascent()) + std::ceil(fm.descent()));
    // Also checks that the rounded-up cell still holds a full line of this font.
    EXPECT_GE(base.y, fm.lineSpacing());
    // Average width of the 52 letters, not rounded: text advances in fractions of a pixel.
    const double width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_DOUBLE_EQ(base.x, width / 52);
    // A band of 5 to 7 pixels keeps an unexpected fallback font from passing with a far-off
    // average.
    EXPECT_GE(base.x, 5);
    EXPECT_LE(base.x, 7);
}

namespace {

// Control 1000 is the Frame that serves as the panel placeholder. Ids 1 and 2 are the OK and
// Cancel results, and 1005 carries the Hidden style so the test can check that it is applied.
constexpr DlgControl kControls[] = {
    {1000, DlgKind::Frame, "", 7, 7, 186, 80, 0},
    {1001, DlgKind::Edit, "", 14, 14, 100, 20, 0},       // too high: cut to 20 pixels
    {1002, DlgKind::Edit, "", 14, 40, 100, 8, 0},        // low enough: stays
    {1003, DlgKind::Edit, "", 120, 14, 60, 40, dlgstyle::MultiLine},
    {1004, DlgKind::PushButton, "Los", 14, 60, 50, 14, 0},
    {1005, DlgKind::PushButton, "Versteckt", 70, 60, 50, 14, dlgstyle::Hidden},
    {1, DlgKind::DefPushButton, "OK", 70, 90, 50, 14, 0},
    {2, DlgKind::PushButton, "Abbrechen", 130, 90, 50, 14, 0},
};
constexpr DlgTemplate kTemplate = {9001, "Test", 200, 110, dlgframe::ModalFrame, kControls};
// subspan(1, 1) keeps only the edit 1001, so this template has no frame and its dialog has no
// panel.
constexpr DlgTemplate kNoPanel = {9002, "Ohne", 100, 50, dlgframe::ModalFrame, std::span(kControls).subspan(1, 1)};

}  // namespace

TEST(DialogBase, BuildsControlsFromTheTemplate) {
    // Every test asks about controls only after EnsureInitialized has built them from the
    // template.
    CNewDialog dlg(kTemplate);
    dlg.EnsureInitialized();
    const DialogBaseUnits base = dlg.BaseUnits();
    // The dialog's client size comes from the template's 200 x 110 dialog units through the same
    // rounding as the controls.
    EXPECT_EQ(dlg.size(), DluToPixels(QSize(200, 110), base));
    EXPECT_EQ(dlg.windowTitle(), "Test");
    // Ids come back in template order, including the hidden push button and the panel placeholder.
    EXPECT_EQ(dlg.ControlIds(), (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005, 1, 2}));
    // Panel 1000 is found, hidden and remembered.
    ASSERT_NE(dlg.GetDlgItem(1000), nullptr);
    EXPECT_TRUE(dlg.GetDlgItem(1000)->isHidden());
    EXPECT_EQ(dlg.PanelRect(), DluToPixels(QRect(7, 7, 186, 80), base));
    // Single-line edits are at most 20 pixels high, their top kept; multi-line ones keep their size.
    const QRect edit = DluToPixels(QRect(14, 14, 100, 20), base);
    // Guards the premise: at a base height of 13, 20 units give 32.5 and round to 33 pixels, so
    // the 20-pixel cut can actually be seen.
    ASSERT_GT(edit.height(), 20);
    EXPECT_EQ(dlg.GetDlgItem(1001)->geometry(), QRect(edit.topLeft(), QSize(edit.width(), 20)));
    // 8 units give 13 pixels at a base height of 13, below the 20-pixel limit, so the height is
    // left as converted.
    EXPECT_EQ(dlg.GetDlgItem(1002)->height(), DluToPixelsY(8, base));
    EXPECT_EQ(dlg.GetDlgItem(1003)->height(), DluToPixelsY(40, base));
    EXPECT_NE(dlg.Item<QLineEdit>(1001), nullptr);
    // Item<T> yields null when the control is not of type T; the multi-line edit is not a
    // QLineEdit.
    EXPECT_EQ(dlg.Item<QLineEdit>(1003), nullptr);
    EXPECT_TRUE(dlg.GetDlgItem(1005)->isHidden());
    EXPECT_FALSE(dlg.GetDlgItem(1004)->isHidden());
    // An id that is not in the template gives nullptr rather than failing.
    EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);
    // DefaultButton reports the id of the DefPushButton entry.
    EXPECT_EQ(dlg.DefaultButton(), 1);
    dlg.SetDlgItemText(1001, "Hallo");
    EXPECT_EQ(dlg.GetDlgItemText(1001), "Hallo");
    // On a push button, GetDlgItemText returns the template caption.
    EXPECT_EQ(dlg.GetDlgItemText(1004), "Los");
}

// A plain push button emits command with its id once per click.
TEST(DialogBase, CommandsOkCancelAndEnter) {
    CNewDialog dlg(kTemplate);
    dlg.EnsureInitialized();
    QSignalSpy commands(&dlg, &CNewDialog::command);
    QTest::mouseClick(dlg.Item<QAbstractButton>(1004), Qt::LeftButton);
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].toInt(), 1004);

    // Each action runs against a fresh dialog inside exec. Return presses the default button and
    // so gives IDOK, while Escape gives IDCANCEL like the Cancel button.
    for (auto [action, expected] : std::vector<std::pair<std::function<void(CNewDialog&)>, int>>{
             {[](CNewDialog& d) { QTest::mouseClick(d.Item<QAbstractButton>(1), Qt::LeftButton); }, IDOK},
             {[](CNewDialog& d) { QTest::mouseClick(d.Item<QAbstractButton>(2), Qt::LeftButton); }, IDCANCEL},
             {[](CNewDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, IDCANCEL},
             {[](CNewDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, IDOK},
         }) {
        CNewDialog d(kTemplate);
        // The zero timer fires only once exec has started its event loop. Parenting it to d ties
        // it to that dialog.
        QTimer::singleShot(0, &d, [&] { action(d); });
        EXPECT_EQ(d.exec(), expected);
    }
}

TEST(DialogBase, PaintsBackgroundAndRoundedPanel) {
    // ResetPalette keeps colours set by other tests out of the expectations. Entry 3 is used for
    // the background, 6 for the panel border and 4 for the panel fill.
    ResetPalette();
    CNewDialog dlg(kTemplate);
    dlg.EnsureInitialized();
    const QImage img = dlg.grab().toImage();
    const QRect panel = dlg.PanelRect();
    EXPECT_EQ(img.pixelColor(2, 2), GetColor(3));                          // background outside
    // The panel's top-left pixel shows the background colour because the corner is rounded off.
    EXPECT_EQ(img.pixelColor(panel.left(), panel.top()), GetColor(3));      // rounded corner
    EXPECT_EQ(img.pixelColor(panel.center().x(), panel.top()), GetColor(6));  // one-pixel border
    EXPECT_EQ(img.pixelColor(panel.left() + 4, panel.bottom() - 4), GetColor(4));  // panel fill

    CNewDialog bare(kNoPanel);
    bare.EnsureInitialized();
    EXPECT_TRUE(bare.PanelRect().isEmpty());
    const QImage whole = bare.grab().toImage();
    // Without a panel, the whole dialog, edges included, takes the panel fill colour 4.
    EXPECT_EQ(whole.pixelColor(2, 2), GetColor(4));
    EXPECT_EQ(whole.pixelColor(whole.width() - 2, whole.height() - 2), GetColor(4));
}

// The header is drawn with its top left at (8, 6). Pixel (14, 8) is bitmap x 6, inside the green
// block that starts at x 5; pixel (9, 8) is bitmap x 1, mask colour, and shows the fill
// underneath.
TEST(DialogBase, HeaderBitmapAtEightSix) {
    CNewDialog dlg(kNoPanel);
    QPixmap header(20, 10);
    header.fill(QColor(128, 0, 128));  // all mask colour but one block
    {
        QPainter p(&header);
        p.fillRect(5, 0, 15, 10, QColor(0, 200, 0));
    }
    // The bitmap is set before EnsureInitialized builds the dialog.
    dlg.SetHeaderBitmap(header);
    dlg.EnsureInitialized();
    const QImage img = dlg.grab().toImage();
    EXPECT_EQ(img.pixelColor(8 + 6, 6 + 2), QColor(0, 200, 0));
    EXPECT_EQ(img.pixelColor(8 + 1, 6 + 2), GetColor(4));  // mask colour is transparent
}

// In view mode the dialog takes palette entries 53, 0 and 2 where a normal dialog uses 3, 4 and 6
// for background, panel fill and border.
TEST(DialogBase, ViewModeTakesTheViewColours) {
    ResetPalette();
    SetColor(53, QColor(10, 100, 200));
    CNewDialog view(kTemplate);
    view.SetViewMode(true);
    view.EnsureInitialized();
    const QImage img = view.grab().toImage();
    EXPECT_EQ(img.pixelColor(2, 2), QColor(10, 100, 200));  // entry 53
    EXPECT_EQ(img.pixelColor(view.PanelRect().left() + 4, view.PanelRect().bottom() - 4), GetColor(0));
    EXPECT_EQ(img.pixelColor(view.PanelRect().center().x(), view.PanelRect().top()), GetColor(2));
    // Escape does not close a view.
    view.show();
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(view.isVisible());
    // Resets again so the colour set for entry 53 does not leak into later tests.
    ResetPalette();
}

// A push button whose caption is "<colwnd>" becomes a CColumnWnd coupled to the list view that the
// template declares after it.
TEST(DialogBase, ColumnWindowIsCoupledToTheListView) {
    static constexpr DlgControl controls[] = {
        {1100, DlgKind::PushButton, "<colwnd>", 5, 5, 100, 10, 0},
        {1101, DlgKind::ListView, "", 5, 15, 100, 60, dlgstyle::ReportView},
    };
    static constexpr DlgTemplate t = {9003, "Liste", 120, 90, dlgframe::ModalFrame, controls};
    CNewDialog dlg(t);
    dlg.SetConvertListViews(false);  // the tagged list belongs to a higher layer
    dlg.EnsureInitialized();
    EXPECT_EQ(dlg.LastListView(), 1101);
    auto* columns = qobject_cast<CColumnWnd*>(dlg.GetDlgItem(1100));
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->CoupledListId(), 1101);
}
