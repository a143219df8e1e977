// The options view and the maintenance dialogs it opens.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "app/global_daten.h"
#include "catalogue/cast.h"
#include "catalogue/film.h"
#include "controls/bitmap_combo.h"
#include "controls/bitmaps.h"
#include "resources/dialogs/options.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/cast_dlg.h"
#include "ui/category_dlg.h"
#include "ui/colour_dlg.h"

namespace {

// Runs `act` on the next modal dialog of type D once it is up (the caller then opens it).
template <class D>
void WhenModal(std::function<void(D*)> act, bool* seen = nullptr) {
    // The caller's exec() or click blocks until the dialog closes, so this polls every 5 ms from
    // inside that dialog's own event loop. The timer stops and deletes itself on the first match,
    // so act runs once; until a D comes up it keeps polling.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen] {
        // qobject_cast yields null for any other modal widget, such as a message box, so those are
        // passed over and polling goes on.
        if (auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            // Set before act because act usually closes the dialog, after which the test's wait
            // loop reads the flag.
            if (seen) *seen = true;
            act(dlg);
        }
    });
    timer->start();
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

class OptionsTest : public MainWindowTest {
protected:
    // Checks that the view opened and returns it, or null when the current view is not a
    // COptionDlg, so callers must ASSERT on the result.
    COptionDlg* ShowOptions() {
        EXPECT_TRUE(Frame().ShowView(kViewOptions, -1));
        return qobject_cast<COptionDlg*>(Frame().CurrentView());
    }
};

TEST_F(OptionsTest, SymbolsInTheTablesOrderEachCarryingItsCommand) {
    COptionDlg* view = ShowOptions();
    ASSERT_NE(view, nullptr);
    QListWidget* list = view->SymbolList();
    ASSERT_NE(list, nullptr);
    // Pairs of command id and caption in the order the list must show them; each item carries its
    // id in Qt::UserRole.
    const std::pair<int, const char*> expected[] = {
        {32781, "Darsteller, Regisseure"}, {32827, "Genre"},         {32825, "Sprachen"},
        {32829, "Lagerorte"},              {32831, "Besitzer"},      {32839, "Medien"},
        {32833, "Daten sichern"},          {32835, "Daten wiederherstellen"},
        {32848, "Daten importieren"},      {32854, "Farbschema"},    {32900, "Online-Quellen"},
        {32920, "Im Heimnetz zeigen"}};
    ASSERT_EQ(list->count(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_EQ(list->item(i)->data(Qt::UserRole).toInt(), expected[i].first);
        EXPECT_EQ(list->item(i)->text(), QString::fromUtf8(expected[i].second));
        // value(0) gives an invalid QSize when the icon has no sizes, so an empty icon fails this
        // check as well as a wrongly sized one.
        EXPECT_EQ(list->item(i)->icon().availableSizes().value(0), QSize(48, 48));
    }
    EXPECT_EQ(view->HeaderBitmapId(), IDB_BANNER_OPTIONS);
}

TEST_F(OptionsTest, ColourSchemeFromTheSymbolAppliesColoursAndRebuildsTheView) {
    struct Case { int scheme; QColor background, button; int banner; };
    // Schemes 1 and 2 both take the grey banner; the run ends on 0, whose banner is the one a
    // fresh view showed in the previous test, so each case is a real change from the one before.
    const Case cases[] = {{1, {255, 255, 255}, {245, 245, 245}, IDB_BANNER_OPTIONS_GREY},   // Blau/Weiss
                          {2, {245, 245, 245}, {255, 255, 255}, IDB_BANNER_OPTIONS_GREY},   // Blau/Grau
                          {0, {191, 214, 248}, {255, 255, 255}, IDB_BANNER_OPTIONS}};
    for (const Case& c : cases) {
        // Shown again in every pass because the previous pass left a rebuilt view in place of the
        // old pointer.
        COptionDlg* view = ShowOptions();
        ASSERT_NE(view, nullptr);
        QListWidget* list = view->SymbolList();
        bool opened = false;
        // Set up before the click, since the click opens the dialog modally and does not return
        // until it closes.
        WhenModal<CFarbenDlg>([&](CFarbenDlg* dlg) {
            auto* combo = dlg->Item<QComboBox>(ColourDlg::Scheme);
            EXPECT_EQ(combo->count(), 3);
            combo->setCurrentIndex(c.scheme);
            Click(dlg->GetDlgItem(kOkId));
        }, &opened);
        // Row 9 is "Farbschema" in the table of the first test; the click lands on the centre of
        // that row as a user's would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(9)).center());
        QTRY_VERIFY_WITH_TIMEOUT(opened, 3000);
        // The view is made again in the new colours.
        QTRY_VERIFY_WITH_TIMEOUT(Frame().CurrentView() != view, 3000);
        // -1 would mean the setting was never written.
        EXPECT_EQ(CGlobalDaten().GetInt("Farbe", -1), c.scheme);
        EXPECT_EQ(GetColor(pal::DialogBackground), c.background);
        EXPECT_EQ(GetColor(pal::ButtonFace), c.button);
        auto* rebuilt = qobject_cast<COptionDlg*>(Frame().CurrentView());
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(rebuilt->HeaderBitmapId(), c.banner);
    }
}

TEST_F(OptionsTest, CancelledColourSchemeChangesNothing) {
    CFarbenDlg dlg;
    WhenModal<CFarbenDlg>([](CFarbenDlg* d) {
        d->Item<QComboBox>(ColourDlg::Scheme)->setCurrentIndex(2);
        Click(d->GetDlgItem(kCancelId));
    });
    // The handler picks scheme 2 and then cancels, so exec returns IDCANCEL.
    EXPECT_EQ(dlg.exec(), IDCANCEL);
    // The default -1 comes back: Cancel writes no "Farbe" entry at all, even though the combo had
    // been changed.
    EXPECT_EQ(CGlobalDaten().GetInt("Farbe", -1), -1);
}

class ListEditorTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Each line is "number;name" with CRLF endings. Line order decides the slot: the tests
        // find Action in slot 0, Drama in 1 and Komödie in 2, so the leading number is not the
        // slot.
        TempProgramFolder::WriteFile(folder.Data("genre.txt"), "1;Action\r\n12;Drama\r\n5;Komödie\r\n");
        // Must follow the write, or GenreList() would still hold the lists read before the file
        // existed.
        ResetCategoryLists();
    }
    // Exact text match, first hit wins; -1 when absent.
    static int RowOf(CBitmapList* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) return i;
        return -1;
    }
};

TEST_F(ListEditorTest, DeletingAGenreFreesItsSlotAndLeavesTheFilmsBits) {
    CFilm film;
    film.SetTitel("Alarm");
    // Genre 1 is Drama's slot, the one deleted below.
    film.SetGenre(1, true);
    ASSERT_TRUE(film.Append());

    {
        CGruppenDlg dlg(GenreList(), 130);
        dlg.show();
        EXPECT_EQ(dlg.GetDlgItemText(CategoryListDlg::Heading), QString::fromUtf8("<b>Genre ändern<line>"));
        CBitmapList* entries = dlg.Entries();
        ASSERT_EQ(entries->count(), 3);
        const int row = RowOf(entries, "Drama");
        ASSERT_GE(row, 0);
        // The item value is the slot, not the row: Drama is the second line of the file, so 1.
        EXPECT_EQ(entries->GetItemValue(row), 1);
        entries->setCurrentRow(row);
        // Answers are used in order by the next message boxes; port.boxes records each box shown.
        port.answers.push_back(IDOK);
        Click(dlg.GetDlgItem(CategoryListDlg::Delete));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_NE(port.boxes[0].text.find("Rubrik l"), std::string::npos);
        EXPECT_EQ(entries->count(), 2);
        EXPECT_EQ(RowOf(entries, "Drama"), -1);
        // The slot is freed in the list object at once, before anything is reloaded.
        EXPECT_TRUE(GenreList().IsFree(1));

        // Cancelled question: nothing goes.
        entries->setCurrentRow(0);
        port.answers.push_back(IDCANCEL);
        Click(dlg.GetDlgItem(CategoryListDlg::Delete));
        EXPECT_EQ(entries->count(), 2);
    }
    // The dialog works on the list object: it is gone before the lists are read again.
    ResetCategoryLists();
    // Still free after reading the file again, so the deletion was written to genre.txt; slot 0
    // (Action) is untouched.
    EXPECT_TRUE(GenreList().IsFree(1)) << "saved to the file";
    EXPECT_FALSE(GenreList().IsFree(0));
    CFilm stored;
    ASSERT_TRUE(stored.LoadByNummer(film.Nummer));
    // The film keeps bit 1: deleting a genre does not rewrite the films that use it.
    EXPECT_TRUE(stored.HasGenre(1));
}

// The list keeps no selection after a deletion: the next "Löschen" or "Ändern" has
// nothing to act on until the user chooses an entry.
TEST_F(ListEditorTest, AfterDeletingNoEntryIsSelected) {
    CGruppenDlg dlg(GenreList(), 130);
    dlg.show();
    CBitmapList* entries = dlg.Entries();
    entries->setFocus();
    entries->setCurrentRow(RowOf(entries, "Drama"));
    port.answers.push_back(IDOK);
    Click(dlg.GetDlgItem(CategoryListDlg::Delete));
    ASSERT_EQ(entries->count(), 2);
    EXPECT_TRUE(entries->selectedItems().isEmpty());
    // With no selection this click must neither ask nor delete, so the box count stays at the
    // single one from the first deletion.
    Click(dlg.GetDlgItem(CategoryListDlg::Delete));
    EXPECT_EQ(port.boxes.size(), 1u) << "the second Löschen asked about a neighbour";
    EXPECT_EQ(entries->count(), 2);
    EXPECT_FALSE(GenreList().IsFree(2)) << "Komödie stays";
}

TEST_F(ListEditorTest, NewEntryThroughTheEntryDialogTakesTheFirstFreeSlotAndIsSaved) {
    int slot = -1;
    {
        CGruppenDlg dlg(GenreList(), 130);
        dlg.show();
        // 38 symbols, numbered 0 to 37; the test picks 12 and names the entry "Western".
        WhenModal<CGruppeEditDlg>([](CGruppeEditDlg* e) {
            auto* symbols = e->Item<CBitmapCombo>(CategoryEntryDlg::Symbol);
            EXPECT_EQ(symbols->count(), 38);
            EXPECT_EQ(symbols->itemText(37), "Symbol 37");
            symbols->setCurrentIndex(12);
            e->Item<QLineEdit>(CategoryEntryDlg::Name)->setText("Western");
            Click(e->GetDlgItem(kOkId));
        });
        // The new entry becomes the current row, so its slot can be read from there.
        Click(dlg.GetDlgItem(CategoryListDlg::New));
        CBitmapList* entries = dlg.Entries();
        ASSERT_EQ(entries->count(), 4);
        const int row = entries->currentRow();
        EXPECT_EQ(entries->item(row)->text(), "Western");
        slot = int(entries->GetItemValue(row));
        // Slot 200 is outside the list, so EditEntry returns false without opening a dialog; no
        // modal handler is pending here.
        EXPECT_FALSE(EditEntry(GenreList(), 200, &dlg)) << "a slot outside the list opens nothing";
    }
    // The dialog works on the list object: it is gone before the lists are read again.
    ResetCategoryLists();
    // Read back from the file after the reload, name and symbol 12 together.
    EXPECT_EQ(GenreList().GetEntryName(slot), "Western");
    EXPECT_EQ(GenreList().GetEntrySymbol(slot), 12);
}

TEST_F(ListEditorTest, CastEntryDialogAcceptsAOneCharacterName) {
    CDarsteller member;
    // Starts at 1 so that the change to 0 through the Kind combo is visible.
    member.Typ = 1;
    WhenModal<CDarstellerEditDlg>([](CDarstellerEditDlg* e) {
        e->Item<QComboBox>(CastMemberDlg::Kind)->setCurrentIndex(0);
        e->Item<QLineEdit>(CastMemberDlg::Name)->setText("A");
        Click(e->GetDlgItem(kOkId));
    });
    ASSERT_TRUE(EditCastMember(member, nullptr));
    EXPECT_EQ(member.GetName(), "A");
    EXPECT_EQ(member.Typ, 0);
    // No message box: a one-character name passes the dialog's checks.
    EXPECT_TRUE(port.boxes.empty());
}

TEST_F(ListEditorTest, CancelOfTheCastEditorDoesNotBringBackADeletedName) {
    AddPerson("Anna Regie", 0);
    const int bruno = AddPerson("Bruno Spieler", 1);
    CDarstellerDlg dlg;
    dlg.show();
    QTreeWidget* rows = dlg.Rows();
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    // Anna was added with type 0 and shows as "Regisseur" in column 1.
    EXPECT_EQ(rows->topLevelItem(0)->text(1), "Regisseur");
    QTreeWidgetItem* row = rows->topLevelItem(1);
    EXPECT_EQ(row->text(0), "Bruno Spieler");
    rows->setCurrentItem(row);
    port.answers.push_back(IDOK);
    Click(dlg.GetDlgItem(CastRegisterDlg::Delete));
    EXPECT_EQ(rows->topLevelItemCount(), 1);
    // Cancel closes the register, but the deletion was already stored: Bruno cannot be loaded and
    // the cache holds only Anna.
    Click(dlg.GetDlgItem(kCancelId));
    EXPECT_FALSE(dlg.isVisible());
    CDarsteller gone;
    EXPECT_FALSE(gone.LoadByNummer(bruno));
    EXPECT_EQ(CastCache(true).Count(), 1);
}

}  // namespace
