// The dialog base's contracts: OK and accept() run the data exchange and stay open on
// a bad value, Escape and the close box cancel, controls report their notifications,
// a control class nobody registered fails loudly, views stretch their controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "app/date.h"
#include "app/ui_port.h"
#include "controls/bitmap_combo.h"
#include "framework/data_exchange.h"
#include "framework/new_dialog.h"
#include "tests/support/recording_port.h"

namespace {

// Control ids shared by the template and CYearDlg.
enum : int { Year = 1001, Name = 1002, Kind = 1003, Names = 1004, Picture = 1005 };

// Only Year, Name, Kind, OK and Cancel carry TabStop; the list box and picture do not, which the
// Tab check relies on.
constexpr DlgControl kControls[] = {
    {Year, DlgKind::Edit, "", 10, 10, 60, 12, dlgstyle::Number | dlgstyle::TabStop},
    {Name, DlgKind::Edit, "", 10, 30, 60, 12, dlgstyle::TabStop},
    {Kind, DlgKind::ComboBox, "", 10, 50, 60, 80, dlgstyle::DropDownList | dlgstyle::TabStop},
    {Names, DlgKind::ListBox, "", 80, 10, 60, 40, 0},
    {Picture, DlgKind::Picture, "", 80, 60, 20, 20, 0},
    {IDOK, DlgKind::DefPushButton, "OK", 10, 90, 50, 14, dlgstyle::TabStop},
    {IDCANCEL, DlgKind::PushButton, "Abbrechen", 70, 90, 50, 14, dlgstyle::TabStop},
};
constexpr DlgTemplate kTemplate = {9200, "Vertrag", 160, 110, dlgframe::ModalFrame, kControls};
// The template is checked at compile time, so a malformed table fails the build.
static_assert(ValidDialogTemplate(kTemplate));

// A year between 1900 and 2100, a name; records what it is told.
class CYearDlg : public CNewDialog {
public:
    explicit CYearDlg(QWidget* parent = nullptr) : CNewDialog(kTemplate, parent) {}
    // These start values are what a failed exchange must leave untouched.
    int year = 2000;
    std::string name = "Anna";
    // saves counts only saving exchanges and cancels counts OnCancel calls; notes keeps every (id,
    // notification) pair in arrival order.
    int saves = 0, cancels = 0;
    std::vector<std::pair<int, int>> notes;

protected:
    // The base runs first so the controls exist before the combo and list get their items.
    void OnInitDialog() override {
        CNewDialog::OnInitDialog();
        Item<QComboBox>(Kind)->addItems({"DVD", "Blu-ray", "VHS"});
        Item<QListWidget>(Names)->addItems({"Anna", "Bert"});
    }
    // Returning dx.Ok() makes a failed helper fail the whole exchange, which is what keeps the
    // dialog open. The number must lie in 1900–2100 and the name is limited to 20.
    bool DoDataExchange(CDataExchange& dx) override {
        if (dx.Saving()) ++saves;
        DDX_Number(dx, Year, year, 1900, 2100);
        DDX_Text(dx, Name, name, 20);
        return dx.Ok();
    }
    // The notification is recorded before it goes to the base, so OK and Cancel handling still
    // happen.
    void OnCommand(int id, int notification) override {
        notes.emplace_back(id, notification);
        CNewDialog::OnCommand(id, notification);
    }
    void OnCancel() override {
        ++cancels;
        CNewDialog::OnCancel();
    }
};

// Showing and activating the window lets focus changes and key clicks reach the controls. The
// ASSERT ends only this helper, not the calling test.
void Activate(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

}  // namespace

TEST(DialogContracts, OkWithAnInvalidNumberStaysOpenWithTheFocusOnIt) {
    RecordingPort port;
    CYearDlg dlg;
    bool checked = false;
    // A zero timer runs inside exec's event loop, after the dialog is up.
    QTimer::singleShot(0, &dlg, [&] {
        QApplication::setActiveWindow(&dlg);
        auto* year = dlg.Item<QLineEdit>(Year);
        // Focus starts on Name, so finding it on Year afterwards shows the failed exchange moved
        // it there.
        dlg.Item<QLineEdit>(Name)->setFocus();
        year->setText("3000");  // beyond the range
        QTest::mouseClick(dlg.Item<QAbstractButton>(IDOK), Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        // result() stays 0 while the dialog remains open.
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(QApplication::focusWidget(), year);
        EXPECT_EQ(dlg.year, 2000);  // nothing stored from a failed exchange
        // RecordingPort captures the range message instead of showing a box.
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].text, "Geben Sie eine ganze Zahl zwischen 1900 und 2100 ein.");
        year->setText("1999");
        checked = true;
        QTest::mouseClick(dlg.Item<QAbstractButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.exec(), IDOK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(dlg.year, 1999);
    // Two saving passes: the rejected 3000 and the accepted 1999.
    EXPECT_EQ(dlg.saves, 2);
}

TEST(DialogContracts, EveryWayToConfirmRunsTheExchangeAndEveryWayToCloseCancels) {
    RecordingPort port;
    const std::vector<std::pair<const char*, std::function<void(CYearDlg&)>>> confirms = {
        {"OK button", [](CYearDlg& d) { QTest::mouseClick(d.Item<QAbstractButton>(IDOK), Qt::LeftButton); }},
        {"Enter", [](CYearDlg& d) { QTest::keyClick(d.Item<QLineEdit>(Name), Qt::Key_Return); }},
        {"accept()", [](CYearDlg& d) { d.accept(); }},
    };
    for (const auto& [how, confirm] : confirms) {
        SCOPED_TRACE(how);
        CYearDlg dlg;
        // The lambda keeps its own copy of confirm for the timer.
        QTimer::singleShot(0, &dlg, [&, confirm = confirm] {
            // An empty year fails the number check, so the first confirm must leave the dialog
            // open after one save.
            dlg.Item<QLineEdit>(Year)->setText("");
            confirm(dlg);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(dlg.saves, 1);
            dlg.Item<QLineEdit>(Year)->setText("1950");
            confirm(dlg);
        });
        EXPECT_EQ(dlg.exec(), IDOK);
        EXPECT_EQ(dlg.year, 1950);
        EXPECT_EQ(dlg.saves, 2);
    }

    const std::vector<std::pair<const char*, std::function<void(CYearDlg&)>>> closes = {
        {"Cancel button", [](CYearDlg& d) { QTest::mouseClick(d.Item<QAbstractButton>(IDCANCEL), Qt::LeftButton); }},
        {"Escape", [](CYearDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](CYearDlg& d) { d.close(); }},
        {"reject()", [](CYearDlg& d) { d.reject(); }},
    };
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        CYearDlg dlg;
        // Each way to close must end in IDCANCEL through OnCancel without any saving exchange.
        QTimer::singleShot(0, &dlg, [&, close = close] { close(dlg); });
        EXPECT_EQ(dlg.exec(), IDCANCEL);
        EXPECT_EQ(dlg.cancels, 1);
        EXPECT_EQ(dlg.saves, 0);
    }
}

TEST(DialogContracts, ControlsReportTheirNotifications) {
    CYearDlg dlg;
    Activate(dlg);
    auto* combo = dlg.Item<QComboBox>(Kind);
    auto* name = dlg.Item<QLineEdit>(Name);
    auto* names = dlg.Item<QListWidget>(Names);
    // Notifications caused by showing and activating the window are discarded.
    dlg.notes.clear();

    combo->setCurrentIndex(2);  // set by code: no notification, as with the system's
    combo->setFocus();
    dlg.notes.clear();
    // A key press is a user choice, so moving from index 2 to 1 must report CBN_SELCHANGE.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_THAT(dlg.notes, testing::Contains(std::pair<int, int>(Kind, CBN_SELCHANGE)));

    name->setFocus();
    EXPECT_THAT(dlg.notes, testing::Contains(std::pair<int, int>(Kind, CBN_KILLFOCUS)));
    dlg.notes.clear();
    QTest::keyClicks(name, "x");
    EXPECT_THAT(dlg.notes, testing::Contains(std::pair<int, int>(Name, EN_CHANGE)));
    dlg.Item<QLineEdit>(Year)->setFocus();
    EXPECT_THAT(dlg.notes, testing::Contains(std::pair<int, int>(Name, EN_KILLFOCUS)));

    dlg.notes.clear();
    // Row 1 is selected by code first, so the click on row 0 is what changes the selection and
    // reports it.
    names->setCurrentRow(1);
    const QRect row = names->visualItemRect(names->item(0));
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_THAT(dlg.notes, testing::Contains(std::pair<int, int>(Names, LBN_SELCHANGE)));
    EXPECT_THAT(dlg.notes, testing::Contains(std::pair<int, int>(Names, LBN_DBLCLK)));
    // Nothing reports itself as a click but the buttons.
    for (auto [id, code] : dlg.notes) EXPECT_NE(code, BN_CLICKED) << id;

    // Tab visits the tab stops only: from the combo box past the list box to OK.
    combo->setFocus();
    // Tab order follows the template but skips controls without TabStop, so it goes past Names and
    // Picture to OK.
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(IDOK));
}

TEST(DialogContracts, AnUnregisteredControlClassFailsLoudly) {
    // The tagged list view belongs to a higher layer that this program does not link.
    static constexpr DlgControl controls[] = {{1101, DlgKind::ListView, "", 5, 5, 100, 60, 0}};
    static constexpr DlgTemplate t = {9201, "Liste", 120, 90, dlgframe::ModalFrame, controls};
    CNewDialog dlg(t);
#ifdef QT_NO_DEBUG
    // In release builds the failure is written to stderr, naming the control id and class, and the
    // control is left out.
    testing::internal::CaptureStderr();
    dlg.EnsureInitialized();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("control 1101: no control class \"CNewListCtrl3\" is registered"));
    EXPECT_EQ(dlg.GetDlgItem(1101), nullptr);
#else
    // Debug builds abort instead.
    EXPECT_DEATH(dlg.EnsureInitialized(), "not registered");
#endif
}

TEST(DialogContracts, ViewStretchesItsControlsButCombosKeepHeightAndPicturesSize) {
    CYearDlg view;
    // View mode makes the dialog scale its controls with its own size.
    view.SetViewMode(true);
    view.show();  // a hidden widget gets its resize events only when shown
    const QSize start = view.size();
    const QRect edit = view.GetDlgItem(Name)->geometry();
    const QRect combo = view.GetDlgItem(Kind)->geometry();
    const QRect picture = view.GetDlgItem(Picture)->geometry();
    // At double size the edit scales fully, the combo keeps its height, and the picture moves but
    // keeps its size.
    view.resize(start * 2);
    EXPECT_EQ(view.GetDlgItem(Name)->geometry(), QRect(edit.x() * 2, edit.y() * 2, edit.width() * 2, edit.height() * 2));
    EXPECT_EQ(view.GetDlgItem(Kind)->geometry(), QRect(combo.x() * 2, combo.y() * 2, combo.width() * 2, combo.height()));
    EXPECT_EQ(view.GetDlgItem(Picture)->geometry(), QRect(picture.topLeft() * 2, picture.size()));
    // Going back to the start size restores the exact original geometry, so sizes follow the
    // current size rather than drifting.
    view.resize(start);
    EXPECT_EQ(view.GetDlgItem(Name)->geometry(), edit);
    // A view has no OK: accept() neither exchanges nor closes.
    view.accept();
    EXPECT_EQ(view.saves, 0);
}

TEST(DataExchange, HelpersLoadSaveAndRejectBadValues) {
    RecordingPort port;
    static constexpr DlgControl controls[] = {
        {1, DlgKind::Edit, "", 0, 0, 50, 12, 0},
        {2, DlgKind::Edit, "", 0, 14, 50, 12, dlgstyle::Number},
        {3, DlgKind::CheckBox, "Verliehen", 0, 28, 50, 12, 0},
        {4, DlgKind::ComboBox, "", 0, 42, 50, 80, dlgstyle::OwnerDraw | dlgstyle::DropDownList},
        {5, DlgKind::Edit, "", 0, 56, 50, 12, 0},
    };
    static constexpr DlgTemplate t = {9202, "Felder", 100, 80, dlgframe::ModalFrame, controls};
    CNewDialog dlg(t);
    dlg.EnsureInitialized();
    // An owner-drawn drop-down list becomes a CBitmapCombo.
    auto* combo = dlg.Item<CBitmapCombo>(4);
    ASSERT_NE(combo, nullptr);
    // The third argument is the slot the exchange maps to: slot 12 selects index 1, and index 0
    // saves 7.
    combo->AddItem("Drama", 0, 7);
    combo->AddItem("Western", 0, 12);

    // Six bytes give maxLength 5, leaving room for the terminator.
    char title[6] = "B\xe4r";  // Windows-1252
    int number = 42;
    bool lent = true;
    int slot = 12;
    CDatum date;
    date.Set(24, 12, 2008);
    {
        // false means loading the members into the controls.
        CDataExchange dx(dlg, false);
        // The && chain stops at the first helper that fails.
        EXPECT_TRUE(DDX_Text(dx, 1, title) && DDX_Number(dx, 2, number, 0, 999) && DDX_Check(dx, 3, lent) &&
                    DDX_CategorySlot(dx, 4, slot) && ExchangeDateField(dx, 5, date));
    }
    EXPECT_EQ(dlg.GetDlgItemText(1), "Bär");
    EXPECT_EQ(dlg.Item<QLineEdit>(1)->maxLength(), 5);
    EXPECT_EQ(dlg.GetDlgItemText(2), "42");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(dlg.GetDlgItemText(5), "24.12.2008");

    dlg.SetDlgItemText(1, "Ölsardinen");  // longer than the field: cut, still terminated
    dlg.SetDlgItemText(5, "");
    combo->setCurrentIndex(0);
    dlg.Item<QAbstractButton>(3)->click();
    {
        CDataExchange dx(dlg, true);
        DDX_Text(dx, 1, title);
        DDX_Check(dx, 3, lent);
        DDX_CategorySlot(dx, 4, slot);
        ExchangeDateField(dx, 5, date);
        EXPECT_TRUE(dx.Ok());
    }
    // Saving keeps only the first five characters and terminates the buffer.
    EXPECT_STREQ(title, "\xd6lsar");
    // The click unchecked the box, so saving stores false.
    EXPECT_FALSE(lent);
    EXPECT_EQ(slot, 7);
    // An empty date field saves an empty date.
    EXPECT_TRUE(date.IsEmpty());

    // Padding spaces are accepted. An empty text, trailing letters, values below 0 or above 999,
    // and overflow all fail and keep 42.
    struct Case {
        const char* text;
        bool ok;
        int stored;
    } numbers[] = {{"7", true, 7}, {" 120 ", true, 120}, {"", false, 42}, {"12a", false, 42},
                   {"-3", false, 42}, {"1000", false, 42}, {"99999999999999999999", false, 42}};
    for (const Case& c : numbers) {
        SCOPED_TRACE(c.text);
        number = 42;
        dlg.SetDlgItemText(2, c.text);
        CDataExchange dx(dlg, true);
        EXPECT_EQ(DDX_Number(dx, 2, number, 0, 999), c.ok);
        // FailedControl is the id of the helper that failed, or 0 when none did.
        EXPECT_EQ(dx.FailedControl(), c.ok ? 0 : 2);
        EXPECT_EQ(number, c.stored);
        // After a failure the later helpers leave their members alone.
        lent = true;
        DDX_Check(dx, 3, lent);
        // After a failure DDX_Check leaves lent alone. After a success it stores the unchecked
        // box, giving false.
        EXPECT_EQ(lent, c.ok ? false : true);
    }

    // With no selection there is no slot to save, so the helper fails on control 4.
    combo->setCurrentIndex(-1);
    CDataExchange none(dlg, true);
    EXPECT_FALSE(DDX_CategorySlot(none, 4, slot));
    EXPECT_EQ(none.FailedControl(), 4);
}
