// The film list view driven as a user drives it: real widgets under the offscreen
// platform over a real program folder; modal dialogs answered while they run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/global_daten.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"
#include "controls/bitmap_combo.h"
#include "controls/owner_html_text_ctrl.h"
#include "controls/tab_ctrl.h"
#include "controls/text_1252.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "print/jpg_list_ctrl.h"
#include "print/print_job.h"
#include "resources/commands.h"
#include "resources/dialogs/list_fields.h"
#include "resources/dialogs/list_view.h"
#include "resources/dialogs/search_lend.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "ui/lend_dialog.h"
#include "ui/list_columns_dialog.h"
#include "ui/liste_dlg.h"
#include "ui/search_dialog.h"

namespace {

// These genre numbers are passed to SetGenre and kept in state.selection.genre.
constexpr int kAbenteuer = 0, kAction = 1, kDrama = 5;

// Describes one film for Store. A genre of -1 leaves the genre unset, and a null borrower leaves
// the film not lent.
struct Film {
    const char* title;
    int year = 2000;
    int genre = -1;
    const char* cover = "";
    const char* borrower = nullptr;  // lent when set
};

// Answers the next modal dialog of type T once it runs.
template <class T>
void WhenModal(std::function<void(T&)> answer) {
    // Must be called before the command that opens the dialog, because that command blocks in the
    // modal loop. The timer has no parent and frees itself via deleteLater on the first match; if
    // no such dialog opens, it keeps polling.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*dlg);
        }
    });
    timer->start();
}

// state is the ListViewState the view reads and writes: its mode, selection and current film.
class ListViewTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    RecordingPort port;
    ListViewState state;

    // Today is fixed at 15.03.2009 so that lending dates can be compared literally.
    void SetUp() override { SetTodayOverride(15, 3, 2009); }

    // Stores the title as CP-1252. The genre is set only when it is 0 or above, and the film is
    // lent only when a borrower is given. Returns the new film's number.
    int Store(const Film& f) {
        CFilm film;
        film.SetTitel(Utf8ToCp1252(f.title));
        film.Jahrgang = f.year;
        if (f.genre >= 0) film.SetGenre(f.genre, true);
        film.SetCover(f.cover);
        if (f.borrower) film.Lend(f.borrower);
        EXPECT_TRUE(film.Append());
        return film.Nummer;
    }

    // The fixed 980×620 size keeps the layout and the column widths stable across runs.
    std::unique_ptr<CListeDlg> Open(ListViewFlows flows = {}) {
        auto view = std::make_unique<CListeDlg>(state, nullptr, std::move(flows));
        view->resize(980, 620);
        view->show();
        view->BecomeCurrent();
        return view;
    }

    static QStringList Headings(CListeDlg& view) {
        QStringList out;
        for (int c = 0; c < view.List()->GetColumnCount(); ++c) out << view.List()->Model()->ColumnAt(c).heading;
        return out;
    }
    // Keeps only the part of each title cell before the first newline.
    static QStringList Titles(CListeDlg& view) {
        QStringList out;
        CJpgListCtrl2* list = view.List();
        for (int r = 0; r < list->GetItemCount(); ++r) out << list->DisplayText(r, 0).section('\n', 0, 0);
        return out;
    }
    static QStringList ComboTexts(CBitmapCombo* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->ShownText(i);
        return out;
    }
    // Clears the selection, then selects whole rows by their titles as they are currently shown.
    static void SelectTitles(CListeDlg& view, const QStringList& titles) {
        view.List()->clearSelection();
        const QStringList shown = Titles(view);
        for (const QString& t : titles)
            view.List()->selectionModel()->select(view.List()->Model()->index(int(shown.indexOf(t)), 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// Both title columns are cleared and "Regie" is ticked. The view turns flag 0 back on, so a title
// column always remains, and it saves feld0 and feld2 as 1. Regie appears right after Filmtitel,
// and the row is kept.
TEST_F(ListViewTest, ColumnDialogKeepsATitleColumnAndSavesTheFlags) {
    Store({"Alpha"});
    auto view = Open();
    EXPECT_EQ(Headings(*view), (QStringList{"Filmtitel", "Laufzeit", "FSK", "Jahrgang", "Bewertung"}));
    // The user clears both title columns and ticks "Regie".
    WhenModal<CListenFelderDlg>([](CListenFelderDlg& dlg) {
        dlg.Fields()->SetCheck(0, false);
        dlg.Fields()->SetCheck(1, false);
        dlg.Fields()->SetCheck(2, true);
        dlg.accept();
    });
    view->ExecuteCommand(cmd::ListFields);
    EXPECT_TRUE(view->Flags()[0]);
    EXPECT_FALSE(view->Flags()[1]);
    EXPECT_EQ(CGlobalDaten().GetInt("feld0", -1), 1);
    EXPECT_EQ(CGlobalDaten().GetInt("feld2", -1), 1);
    EXPECT_EQ(Headings(*view), (QStringList{"Filmtitel", "Regie", "Laufzeit", "FSK", "Jahrgang", "Bewertung"}));
    EXPECT_EQ(view->List()->GetItemCount(), 1);

    // Cancel changes nothing.
    WhenModal<CListenFelderDlg>([](CListenFelderDlg& dlg) {
        // Flag 14 is ticked and then the dialog is cancelled, so both the flag and feld14 must
        // stay unset.
        dlg.Fields()->SetCheck(14, true);
        dlg.reject();
    });
    view->ExecuteCommand(cmd::ListFields);
    EXPECT_FALSE(view->Flags()[14]);
    EXPECT_EQ(CGlobalDaten().GetInt("feld14", -1), 0);
}

// Lent mode adds both lending columns, lists only Alpha, shows the search headline, hides the tabs
// and changes the header bitmap id. kModeAll removes all of these again.
TEST_F(ListViewTest, LentModeAddsTheLendingColumnsAndModeZeroDropsThem) {
    Store({"Alpha", 2001, -1, "", "Paul"});
    Store({"Beta"});
    auto view = Open();
    view->SetMode(kModeLent);
    EXPECT_TRUE(Headings(*view).contains("Verliehen am"));
    EXPECT_TRUE(Headings(*view).contains("Verliehen an"));
    EXPECT_EQ(Titles(*view), QStringList{"Alpha"});
    EXPECT_TRUE(view->GetDlgItem(ListViewDlg::SearchHeadline)->isVisibleTo(view.get()));
    EXPECT_FALSE(view->GetDlgItem(ListViewDlg::Tabs)->isVisibleTo(view.get()));
    EXPECT_EQ(view->HeaderBitmapId(), 167);
    view->SetMode(kModeAll);
    EXPECT_FALSE(Headings(*view).contains("Verliehen am"));
    EXPECT_FALSE(Headings(*view).contains("Verliehen an"));
    EXPECT_EQ(Titles(*view), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(view->HeaderBitmapId(), 138);
}

// The box counts every stored film, not the rows shown. Lent mode shows only Alpha, yet Action
// counts 2, Abenteuer shows 0, and the stored Drama is selected.
TEST_F(ListViewTest, GenreBoxCountsEveryFilmWhateverTheModeAndSelectsTheStoredGenre) {
    Store({"Alpha", 2000, kAction, "", "Paul"});
    Store({"Beta", 2000, kAction});
    Store({"Gamma", 2000, kDrama});
    state.mode = kModeLent;
    state.selection.genre = kDrama;
    auto view = Open();
    ASSERT_EQ(view->List()->GetItemCount(), 1);
    const QStringList genres = ComboTexts(view->Combo(ListViewDlg::Genre));
    EXPECT_EQ(genres.value(0), "Alle Genre");
    EXPECT_TRUE(genres.contains("Action (2)")) << genres.join('|').toStdString();
    EXPECT_TRUE(genres.contains("Drama (1)"));
    EXPECT_TRUE(genres.contains("Abenteuer (0)"));
    EXPECT_EQ(view->Combo(ListViewDlg::Genre)->currentText(), "Drama (1)");
}

// Zeta does not match the Action filter, yet it is appended, counted, and made the current film.
// The genre box is recounted at once, and only Refill drops Zeta. Activating a new entry in the
// box sets the genre and refills the list.
TEST_F(ListViewTest, GenreTabFiltersAndAFilmAddedMeanwhileStaysUntilTheNextRefill) {
    Store({"Alpha", 2000, kAction});
    Store({"Beta", 2000, kDrama});
    ListViewFlows flows;
    flows.newFilm = [](CFilm& film) {
        film.SetTitel("Zeta");
        film.SetGenre(kAbenteuer, true);
        return true;
    };
    state.selection.genre = kAction;
    auto view = Open(flows);
    view->SetMode(kModeGenre);
    EXPECT_EQ(Titles(*view), QStringList{"Alpha"});
    EXPECT_EQ(view->GetDlgItemText(ListViewDlg::FilterLabel), "<r>Genre:");
    EXPECT_EQ(view->GetDlgItemText(ListViewDlg::Count), "<b><r>1 Film(e)");

    ASSERT_TRUE(view->GetDlgItem(ListViewDlg::NewFilm)->isEnabled());
    QTest::mouseClick(view->GetDlgItem(ListViewDlg::NewFilm), Qt::LeftButton);
    EXPECT_EQ(Titles(*view), (QStringList{"Alpha", "Zeta"}));
    EXPECT_EQ(view->GetDlgItemText(ListViewDlg::Count), "<b><r>2 Film(e)");
    EXPECT_TRUE(ComboTexts(view->Combo(ListViewDlg::Genre)).contains("Abenteuer (1)"));
    EXPECT_EQ(state.currentFilm, view->Films().rows.back().nummer);
    view->Refill();
    EXPECT_EQ(Titles(*view), QStringList{"Alpha"});

    // Another genre from the box refills at once.
    CBitmapCombo* box = view->Combo(ListViewDlg::Genre);
    box->setCurrentIndex(box->findText("Drama (1)"));
    emit box->activated(box->currentIndex());
    EXPECT_EQ(state.selection.genre, kDrama);
    EXPECT_EQ(Titles(*view), QStringList{"Beta"});
}

// The label beside the selection box keeps standing against the box's left edge
// whatever text each mode gives it.
TEST_F(ListViewTest, FilterLabelStaysRightAlignedInEveryMode) {
    // For each mode the label's area is grabbed, and pixels darker than gray 96 are taken as text.
    // The text must end within 3 pixels of the right edge and begin beyond the first quarter,
    // which only right-aligned text does.
    Store({"Alpha", 2000, kAction});
    auto view = Open();
    for (int mode : {kModeGenre, kModeMedium, kModeOwner, kModeFsk}) {
        view->SetMode(mode);
        QWidget* label = view->GetDlgItem(ListViewDlg::FilterLabel);
        ASSERT_TRUE(label->isVisibleTo(view.get())) << mode;
        const QImage image = view->grab(label->geometry()).toImage();
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 96) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        ASSERT_GE(right, 0) << "no text drawn in mode " << mode;
        EXPECT_GE(right, image.width() - 3) << mode;
        EXPECT_GT(left, image.width() / 4) << mode;
    }
}

TEST_F(ListViewTest, StartingInSearchModeWithNoConditionListsEveryFilm) {
    Store({"Alpha"});
    Store({"Beta"});
    CGlobalDaten settings;
    // ListePage=6 starts the view in search mode. With no condition set, every film is listed and
    // the headline offers "Neue Suche...".
    settings.WriteInt("ListePage", 6);
    state.Load(settings);
    auto view = Open();
    EXPECT_EQ(view->Mode(), kModeSearch);
    EXPECT_EQ(Titles(*view), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(view->HeaderBitmapId(), 166);
    EXPECT_TRUE(view->GetDlgItemText(ListViewDlg::Headline).contains("Neue Suche..."));
}

// The years are 1999, 1970 and 1985, so sorting by Jahrgang ascending gives Beta, Gamma, Alpha.
// The selection follows Gamma to row 1.
TEST_F(ListViewTest, HeaderClickSortsByThatColumnAndKeepsTheSelection) {
    Store({"Alpha", 1999});
    Store({"Beta", 1970});
    Store({"Gamma", 1985});
    auto view = Open();
    SelectTitles(*view, {"Gamma"});
    const int year = int(Headings(*view).indexOf("Jahrgang"));
    emit view->List()->header()->sectionClicked(year);
    EXPECT_EQ(Titles(*view), (QStringList{"Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(view->SelectedFilms().size(), 1u);
    EXPECT_EQ(view->List()->GetSelectedRows(), QList<int>{1});
}

TEST_F(ListViewTest, ALongListReadsTheRowsItShowsFitsEveryFilmAndSortsKeepingTheSelection) {
    std::vector<int> numbers;
    for (int i = 0; i < 300; ++i) {
        const std::string title = i == 250 ? "Ein sehr, sehr langer Titel, der die Spalte bestimmt" : "Film " + std::to_string(i);
        // Years cycle through 70 values. For example, i = 3 gives 1950 + 111 % 70 = 1991. Title
        // 250 is the long one and lies far below the visible rows.
        numbers.push_back(Store({title.c_str(), 1950 + (i * 37) % 70}));
    }
    auto view = Open();
    CJpgListCtrl2* list = view->List();
    ASSERT_EQ(list->GetItemCount(), 300);
    EXPECT_TRUE(list->Model()->IsPending(299));  // far below the shown rows: not read yet
    // Every column as wide as its widest cell (the unread long title's too) or its heading.
    const FilmList& films = view->Films();
    const QFontMetrics heading(list->header()->font());
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        // A column's width is the larger of two values. One is the heading's width plus max(20,
        // width of "XX"); the other is each cell's width plus 20, taken over every row, including
        // rows not yet read.
        int expected = heading.horizontalAdvance(list->Model()->ColumnAt(c).heading) +
                       std::max(20, heading.horizontalAdvance("XX"));
        for (const FilmRow& row : films.rows)
            expected = std::max(expected, list->CellWidthOf(FromCp1252(row.cells[size_t(c)]), c) + 20);
        EXPECT_EQ(list->GetColumnWidth(c), expected) << c;
    }
    // After sorting, the three selected films must still be selected. The year column must be in
    // non-decreasing order, and rows 0, 150 and 299 must show the title of the film their item
    // data names.
    SelectTitles(*view, {"Film 3", "Film 120", "Film 299"});
    const int year = int(Headings(*view).indexOf("Jahrgang"));
    emit list->header()->sectionClicked(year);
    std::vector<int> selected = view->SelectedFilms();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<int>{numbers[3], numbers[120], numbers[299]}));
    // The rows in the year's order, each row showing its own film.
    for (int r = 1; r < list->GetItemCount(); ++r)
        ASSERT_LE(list->GetItemText(r - 1, year).toInt(), list->GetItemText(r, year).toInt()) << r;
    for (int r : {0, 150, 299}) {
        CFilm film;
        ASSERT_TRUE(film.LoadByNummer(int(list->GetItemData(r))));
        EXPECT_EQ(Titles(*view)[r], FromCp1252(film.GetTitel()));
    }
}

TEST_F(ListViewTest, CommandsOfOtherWindowsStayDisabledUntilTheirFlowIsWired) {
    // With no flows wired, the four commands are handled (UpdateCommand returns true) but
    // disabled. Delete needs no flow and stays enabled.
    Store({"Alpha"});
    auto view = Open();
    SelectTitles(*view, {"Alpha"});
    for (int id : {cmd::NewFilm, cmd::EditFilm, cmd::ShowDetails, cmd::ScanBarcode}) {
        CommandState s;
        ASSERT_TRUE(view->UpdateCommand(id, s));
        EXPECT_FALSE(s.enabled) << id;
    }
    EXPECT_FALSE(view->GetDlgItem(ListViewDlg::EditFilm)->isEnabled());
    EXPECT_TRUE(view->GetDlgItem(ListViewDlg::DeleteFilms)->isEnabled());
}

// The edit flow renames Alpha to Zulu and saves it. The row is rewritten where it was, not
// re-sorted. The click selects the row, and the double click then reports Alpha's number to
// showDetails and makes it the current film.
TEST_F(ListViewTest, EditRewritesTheRowInPlaceAndDoubleClickShowsDetails) {
    Store({"Alpha", 1990});
    Store({"Beta", 1991});
    int detailsOf = 0;
    ListViewFlows flows;
    flows.editFilm = [](CFilm& film) {
        film.SetTitel("Zulu");
        return film.Save();
    };
    flows.showDetails = [&](int nummer) { detailsOf = nummer; };
    auto view = Open(flows);
    SelectTitles(*view, {"Alpha"});
    const int alpha = view->SelectedFilms().front();
    view->ExecuteCommand(cmd::EditFilm);
    // Not re-sorted: the edited film keeps its place.
    EXPECT_EQ(Titles(*view), (QStringList{"Zulu", "Beta"}));

    CJpgListCtrl2* list = view->List();
    const QRect row = list->visualRect(list->Model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(detailsOf, alpha);
    EXPECT_EQ(state.currentFilm, alpha);
}

// A new film widens the title column to its cell plus 20. The runtime column, widened by hand,
// must keep its width after the edit, while the longer edited title widens column 0 again.
TEST_F(ListViewTest, AddedAndEditedRowsWidenTheColumnsTheyDoNotFitIn) {
    ListViewFlows flows;
    flows.newFilm = [](CFilm& film) {
        film.SetTitel("Die lange Nacht am Hafen");
        return true;
    };
    flows.editFilm = [](CFilm& film) {
        film.SetTitel("Die lange Nacht am Hafen und der Morgen danach");
        return film.Save();
    };
    auto view = Open(flows);  // empty: the columns are as wide as their headings
    CJpgListCtrl2* list = view->List();
    view->ExecuteCommand(cmd::NewFilm);
    ASSERT_EQ(list->GetItemCount(), 1);
    const int added = list->GetColumnWidth(0);
    EXPECT_EQ(added, list->CellWidth(0, 0) + 20);
    const int runtime = list->GetColumnWidth(1);
    list->SetColumnWidth(1, runtime + 50);  // as the user left it: kept

    SelectTitles(*view, {"Die lange Nacht am Hafen"});
    view->ExecuteCommand(cmd::EditFilm);
    EXPECT_GT(list->GetColumnWidth(0), added);
    EXPECT_EQ(list->GetColumnWidth(0), list->CellWidth(0, 0) + 20);
    EXPECT_EQ(list->GetColumnWidth(1), runtime + 50);
}

// An empty name still lends Alpha and Beta, dated with the fixed today, without a borrower. The
// second lending types 45 characters, but the field holds only 39.
TEST_F(ListViewTest, LendingWithAnEmptyNameMarksTheFilmsLentTodayWithoutBorrower) {
    const int alpha = Store({"Alpha"});
    const int beta = Store({"Beta"});
    Store({"Gamma"});
    auto view = Open();
    SelectTitles(*view, {"Alpha", "Beta"});
    WhenModal<CVerleihDlg>([](CVerleihDlg& dlg) {
        EXPECT_TRUE(dlg.GetDlgItemText(LendDlg::Borrower).isEmpty());
        dlg.accept();
    });
    view->ExecuteCommand(cmd::LendFilms);
    for (int id : {alpha, beta}) {
        CFilm film;
        ASSERT_TRUE(film.LoadByNummer(id));
        EXPECT_EQ(film.VerliehenAm.Format(), "15.03.2009");
        EXPECT_EQ(film.GetName(), "");
    }
    // The rows are rewritten in place; the lent mode then lists exactly these two.
    EXPECT_EQ(Titles(*view), (QStringList{"Alpha", "Beta", "Gamma"}));
    view->SetMode(kModeLent);
    EXPECT_EQ(Titles(*view), (QStringList{"Alpha", "Beta"}));

    // The borrower's name is cut to 39 characters by the field.
    SelectTitles(*view, {"Alpha"});
    WhenModal<CVerleihDlg>([](CVerleihDlg& dlg) {
        auto* field = dlg.Item<QLineEdit>(LendDlg::Borrower);
        QTest::keyClicks(field, QString(45, 'x'));
        dlg.accept();
    });
    view->ExecuteCommand(cmd::LendFilms);
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(alpha));
    EXPECT_EQ(film.GetName(), std::string(39, 'x'));
}

// A command chosen from the context menu runs once the menu is closed and freed: lending
// opens a dialog (a loop of its own) that would otherwise run under the menu's feet.
TEST_F(ListViewTest, AContextMenuCommandRunsAfterTheMenuIsGone) {
    // The menu is found as a child of the view; the QPointer turns null once the menu is deleted.
    // The dialog must not run inside the click, and when it does run, the menu must already be
    // gone.
    const int alpha = Store({"Alpha"});
    auto view = Open();
    SelectTitles(*view, {"Alpha"});
    emit view->List()->customContextMenuRequested(QPoint(20, 20));
    QPointer<QMenu> menu = view->findChild<QMenu*>();
    ASSERT_FALSE(menu.isNull());
    QAction* lend = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Fil&m(e) verleihen") lend = a;
    ASSERT_NE(lend, nullptr);
    ASSERT_TRUE(lend->isEnabled());
    bool dialogRan = false, menuGone = false;
    WhenModal<CVerleihDlg>([&](CVerleihDlg& dlg) {
        dialogRan = true;
        menuGone = menu.isNull();
        dlg.SetDlgItemText(LendDlg::Borrower, "Paul");
        dlg.accept();
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(lend).center());
    EXPECT_FALSE(dialogRan);  // not inside the menu's own click
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogRan; }, 5000));
    EXPECT_TRUE(menuGone);
    CFilm film;
    ASSERT_TRUE(film.LoadByNummer(alpha));
    EXPECT_EQ(film.GetName(), "Paul");
}

// A letter typed into the genre box picks the genre and the list follows at once, as
// with the arrow keys.
TEST_F(ListViewTest, ALetterTypedIntoTheGenreBoxRefillsTheList) {
    // The first D goes to "Dokumentation (0)", the second to "Drama (1)". The list, the stored
    // genre and the headline follow each change.
    Store({"Alpha", 2000, kAction});
    Store({"Beta", 2000, kDrama});
    state.selection.genre = kAction;
    auto view = Open();
    view->SetMode(kModeGenre);
    EXPECT_EQ(Titles(*view), QStringList{"Alpha"});
    CBitmapCombo* box = view->Combo(ListViewDlg::Genre);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_D);  // "Dokumentation (0)" comes before "Drama (1)"
    QTest::keyClick(box, Qt::Key_D);
    EXPECT_EQ(box->currentText(), "Drama (1)");
    EXPECT_EQ(state.selection.genre, kDrama);
    EXPECT_EQ(Titles(*view), QStringList{"Beta"});
    EXPECT_TRUE(view->GetDlgItemText(ListViewDlg::Headline).contains("Drama"));
}

// The tabs by keyboard: Ctrl+Tab / Ctrl+PgDn and back from anywhere in the view, the
// arrow keys on the focused tab strip.
TEST_F(ListViewTest, TheTabsFollowCtrlTabCtrlPageKeysAndTheArrowsOnTheStrip) {
    // The window must be active before QApplication::focusWidget() can receive the keys. From
    // kModeAll the keys go to Genre, Medium, Genre and All; then Ctrl+PgUp wraps round to Fsk, and
    // normalMode remembers Fsk.
    Store({"Alpha"});
    auto view = Open();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QWidget* list = view->List();
    list->setFocus();
    auto* tabs = view->Item<CMyTabCtrl>(ListViewDlg::Tabs);
    struct Step { Qt::Key key; Qt::KeyboardModifiers mods; int mode; };
    for (const Step& s : {Step{Qt::Key_Tab, Qt::ControlModifier, kModeGenre},
                          Step{Qt::Key_PageDown, Qt::ControlModifier, kModeMedium},
                          Step{Qt::Key_PageUp, Qt::ControlModifier, kModeGenre},
                          Step{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, kModeAll},
                          Step{Qt::Key_PageUp, Qt::ControlModifier, kModeFsk}}) {  // round the end
        QTest::keyClick(QApplication::focusWidget(), s.key, s.mods);
        EXPECT_EQ(view->Mode(), s.mode) << s.key;
        EXPECT_EQ(tabs->GetCurSel(), s.mode);
    }
    EXPECT_EQ(state.normalMode, kModeFsk);

    // The strip takes the focus by Tab and shows it; Left and Right pick the tabs.
    EXPECT_TRUE(tabs->focusPolicy() & Qt::TabFocus);
    // From Fsk, Left goes to Owner and Home to All. Left on the first tab stays there, and Right
    // goes to Genre. In lent mode, where the tabs are hidden, Ctrl+Tab changes nothing.
    tabs->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tabs->hasFocus());
    QTest::keyClick(tabs, Qt::Key_Left);
    EXPECT_EQ(view->Mode(), kModeOwner);
    QTest::keyClick(tabs, Qt::Key_Home);
    EXPECT_EQ(view->Mode(), kModeAll);
    QTest::keyClick(tabs, Qt::Key_Left);  // no tab before the first
    EXPECT_EQ(view->Mode(), kModeAll);
    QTest::keyClick(tabs, Qt::Key_Right);
    EXPECT_EQ(view->Mode(), kModeGenre);

    // Without tabs (the lent list) the keys leave the mode alone.
    view->SetMode(kModeLent);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(view->Mode(), kModeLent);
}

TEST_F(ListViewTest, DeleteKeyAsksThenDeletesTheFilmsAndTheirUnusedCovers) {
    // Alpha has its own cover, while Beta and Gamma share one. The first Delete is answered with
    // Cancel, and the second with OK. Each press records one box, giving two in total. Alpha's
    // cover file goes, and the shared one stays because Gamma still uses it.
    TempProgramFolder::WriteFile(folder.Pictures("alpha.jpg"), "jpeg");
    TempProgramFolder::WriteFile(folder.Pictures("shared.jpg"), "jpeg");
    Store({"Alpha", 2000, -1, "alpha.jpg"});
    Store({"Beta", 2000, -1, "shared.jpg"});
    Store({"Gamma", 2000, -1, "shared.jpg"});
    auto view = Open();
    SelectTitles(*view, {"Alpha", "Beta"});

    port.answers = {IDCANCEL};
    QTest::keyClick(view->List(), Qt::Key_Delete);
    EXPECT_EQ(Titles(*view).size(), 3);

    port.answers = {IDOK};
    QTest::keyClick(view->List(), Qt::Key_Delete);
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(Titles(*view), QStringList{"Gamma"});
    EXPECT_EQ(view->GetDlgItemText(ListViewDlg::Count), "<b><r>1 Film(e)");
    EXPECT_FALSE(std::filesystem::exists(folder.Pictures("alpha.jpg")));
    EXPECT_TRUE(std::filesystem::exists(folder.Pictures("shared.jpg")));
    CFilm film;
    int left = 0;
    while (film.Next()) ++left;
    EXPECT_EQ(left, 1);
}

// The PDF must carry the search headline without its markup tags and list only Alpha. After a
// search for "nichts" the list is empty, and printing must neither call the provider nor ask
// anything.
TEST_F(ListViewTest, PrintingTheSearchListUsesTheHeadlineWithoutTags) {
    Store({"Alpha"});
    Store({"Beta"});
    FilmSearch().SetTitleSearch("alp", false);
    state.mode = kModeSearch;
    QTemporaryDir dir;
    PdfFileProvider provider(dir.filePath("liste.pdf"));
    ScopedPrintProvider scope(&provider);
    auto view = Open();
    view->ExecuteCommand(cmd::PrintList);
    ASSERT_EQ(provider.Calls(), 1);
    const QString text = PdfText(dir.filePath("liste.pdf"));
    EXPECT_TRUE(text.contains("Suchen - Suche nach \"alp\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("Neue Suche..."));
    EXPECT_FALSE(text.contains("<"));
    EXPECT_TRUE(text.contains("Alpha"));
    EXPECT_FALSE(text.contains("Beta"));

    // A list without rows prints nothing and asks nothing.
    FilmSearch().SetTitleSearch("nichts", false);
    view->Refill();
    view->ExecuteCommand(cmd::PrintList);
    EXPECT_EQ(provider.Calls(), 1);
}

TEST_F(ListViewTest, CsvExportWritesTheShownRowsInTheirOrder) {
    // Beta is stored first, yet the export follows the shown order, in which Alpha comes first.
    // The header row holds the five default headings, quoted and separated by semicolons.
    Store({"Beta", 1970});
    Store({"Alpha", 1999});
    auto view = Open();
    const QString path = folder.Path().string().c_str() + QString("/liste.csv");
    port.chosenFiles = {path.toStdString()};
    view->ExecuteCommand(cmd::ExportCsv);
    const std::string csv = TempProgramFolder::ReadFile(path.toStdString());
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "\"Filmtitel\";\"Laufzeit\";\"FSK\";\"Jahrgang\";\"Bewertung\"");
    EXPECT_LT(csv.find("Alpha"), csv.find("Beta"));
}

// ---- search dialog ---------------------------------------------------------------------

class SearchDialogTest : public ListViewTest {
protected:
    // The names are stored as CP-1252, because "Heinz Rühmann" contains an umlaut. Martin Scorsese
    // is added a second time with 0, yet he may be proposed only once.
    void SetUp() override {
        ListViewTest::SetUp();
        for (const char* name : {"Marlene Dietrich", "Martin Scorsese", "Mario Adorf", "Maria Schell",
                                 "marc bischoff", "Mara Ruth", "Heinz Rühmann"})
            AddPerson(Utf8ToCp1252(name), 1);
        AddPerson("Martin Scorsese", 0);  // also a director: proposed once
    }
    // The dialog is activated so that focus changes and key clicks reach its widgets. A failed
    // wait is ignored.
    static void Open(CSuchenDlg& dlg) {
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        (void)QTest::qWaitForWindowActive(&dlg);
    }
};

// "ma" matches six names regardless of case and sorts them ignoring case. Only five rows of 14
// pixels, 70 in all, are visible. "mari" leaves two. Down stops at the last row, Up returns to
// "Maria Schell", and the first Enter takes the name with the cursor at 12, its length. The second
// Enter searches.
TEST_F(SearchDialogTest, TwoLettersProposeMatchingNamesSortedInAtMostFiveRows) {
    CSuchenDlg dlg;
    Open(dlg);
    auto* field = dlg.Item<QLineEdit>(SearchDlg::CastName);
    auto* list = dlg.Item<QListView>(SearchDlg::Completion);
    field->setFocus();
    QTest::keyClicks(field, "ma");
    EXPECT_EQ(dlg.Proposals(), (QStringList{"Mara Ruth", "marc bischoff", "Maria Schell", "Mario Adorf",
                                            "Marlene Dietrich", "Martin Scorsese"}));
    EXPECT_EQ(list->viewport()->height(), 5 * 14);
    EXPECT_EQ(list->visualRect(list->model()->index(4, 0)).bottom(), 5 * 14 - 1);
    EXPECT_EQ(list->currentIndex().row(), 0);

    QTest::keyClicks(field, "ri");
    EXPECT_EQ(dlg.Proposals(), (QStringList{"Maria Schell", "Mario Adorf"}));
    EXPECT_EQ(list->viewport()->height(), 2 * 14);

    // Down, Down (stops at the end), Up, Enter takes the name; Enter again searches.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "Maria Schell");
    EXPECT_EQ(field->cursorPosition(), 12);
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(dlg.isVisible());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.castName, "Maria Schell");
    EXPECT_TRUE(dlg.title.empty());
}

// Escape hides the list but leaves the dialog open. A click takes "Heinz Rühmann". Moving focus to
// the title hides the list, and "maxyz" matches nothing, so the list stays hidden.
TEST_F(SearchDialogTest, EscapeHidesTheListClickTakesAnEntryFocusLossHidesIt) {
    CSuchenDlg dlg;
    Open(dlg);
    auto* field = dlg.Item<QLineEdit>(SearchDlg::CastName);
    auto* list = dlg.Item<QListView>(SearchDlg::Completion);
    field->setFocus();
    QTest::keyClicks(field, "he");
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(dlg.isVisible());

    QTest::keyClicks(field, "i");
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(field->text(), QString::fromUtf8("Heinz Rühmann"));
    EXPECT_TRUE(list->isHidden());

    field->clear();
    QTest::keyClicks(field, "ma");
    ASSERT_TRUE(list->isVisible());
    dlg.GetDlgItem(SearchDlg::Title)->setFocus();
    EXPECT_TRUE(list->isHidden());
    QTest::keyClicks(field, "xyz");
    EXPECT_TRUE(list->isHidden());  // no name begins so
}

// With both fields empty, each button keeps the dialog open and puts focus on the field its search
// needs: Title for the film search, CastName for the cast search.
TEST_F(SearchDialogTest, EmptyFieldsKeepTheDialogOpenWithTheFocusThere) {
    CSuchenDlg dlg;
    Open(dlg);
    dlg.GetDlgItem(SearchDlg::CastName)->setFocus();
    QTest::mouseClick(dlg.GetDlgItem(SearchDlg::SearchFilm), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(SearchDlg::Title));
    QTest::mouseClick(dlg.GetDlgItem(SearchDlg::SearchCast), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(SearchDlg::CastName));
}

TEST_F(SearchDialogTest, TheConditionHoldsTitleOrCastAndIsPresetNextTime) {
    // A film search keeps only the title and a cast search keeps only the name, and the next
    // dialog is preset with whichever was kept. A rejected dialog returns false and leaves the
    // condition as it was.
    WhenModal<CSuchenDlg>([](CSuchenDlg& dlg) {
        dlg.SetDlgItemText(SearchDlg::Title, "Pate");
        dlg.SetDlgItemText(SearchDlg::CastName, "Mario Adorf");
        QTest::mouseClick(dlg.GetDlgItem(SearchDlg::SearchFilm), Qt::LeftButton);
    });
    ASSERT_TRUE(RunSearchDialog(nullptr));
    EXPECT_EQ(FilmSearch().TitleText(), "Pate");
    EXPECT_EQ(FilmSearch().CastText(), "");

    WhenModal<CSuchenDlg>([](CSuchenDlg& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(SearchDlg::Title), "Pate");
        dlg.SetDlgItemText(SearchDlg::CastName, "Mario Adorf");
        QTest::mouseClick(dlg.GetDlgItem(SearchDlg::SearchCast), Qt::LeftButton);
    });
    ASSERT_TRUE(RunSearchDialog(nullptr));
    EXPECT_EQ(FilmSearch().TitleText(), "");
    EXPECT_EQ(FilmSearch().CastText(), "Mario Adorf");

    WhenModal<CSuchenDlg>([](CSuchenDlg& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(SearchDlg::CastName), "Mario Adorf");
        EXPECT_TRUE(dlg.GetDlgItemText(SearchDlg::Title).isEmpty());
        dlg.reject();
    });
    EXPECT_FALSE(RunSearchDialog(nullptr));
    EXPECT_EQ(FilmSearch().CastText(), "Mario Adorf");
}

TEST_F(SearchDialogTest, TheHeadlineLinkOfTheSearchListStartsANewSearch) {
    // Marlene Dietrich is cast member 0 of "Der blaue Engel". Clicking the headline's link opens
    // the search, and the cast search leaves exactly that film.
    int marlene = 0;
    {
        CFilm film;
        film.SetTitel("Der blaue Engel");
        film.SetDarsteller(0, FindCastMember("Marlene Dietrich", 1));
        ASSERT_TRUE(film.Append());
        marlene = film.Nummer;
    }
    Store({"Alpha"});
    state.mode = kModeSearch;
    auto view = ListViewTest::Open();
    ASSERT_EQ(view->List()->GetItemCount(), 2);
    WhenModal<CSuchenDlg>([](CSuchenDlg& dlg) {
        dlg.SetDlgItemText(SearchDlg::CastName, "Marlene Dietrich");
        QTest::mouseClick(dlg.GetDlgItem(SearchDlg::SearchCast), Qt::LeftButton);
    });
    auto* headline = view->Item<CHtmlTextCtrl>(ListViewDlg::Headline);
    ASSERT_FALSE(headline->LinkRect().isEmpty());
    QTest::mouseClick(headline, Qt::LeftButton, {}, headline->LinkRect().center());
    ASSERT_EQ(view->List()->GetItemCount(), 1);
    EXPECT_EQ(view->List()->GetItemData(0), marlene);
}

}  // namespace
