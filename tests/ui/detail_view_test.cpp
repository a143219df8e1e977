// The film detail view: its rows, pictures and edit entry points, cover printing,
// refreshing from the sample film database and the director search.
#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "app/global_daten.h"
#include "catalogue/film_list.h"
#include "controls/bitmaps.h"
#include "controls/html_ctrl.h"
#include "controls/image_control.h"
#include "print/list_ctrl.h"
#include "resources/commands.h"
#include "resources/dialogs/film_editor.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"
#include "tools/sample_server/sample_server.h"
#include "framework/command_router.h"
#include "ui/detail_view.h"
#include "ui/main_frame.h"
#include "framework/view_registry.h"
#include "ui/film_editor.h"
#include "editor_support.h"

namespace {

class DetailViewTest : public ::testing::Test {
protected:
    // Reset after every test because CoverPrintingNeedsACover installs a handler that captures a
    // local vector by reference, which would dangle once that test ends.
    void TearDown() override { SetCoverPrintHandler({}); }
    // A stored film with everything the view shows.
    int StoreRichFilm(bool lent) {
        CFilm film;
        film.SetTitel("Die Farbe des Meeres");
        film.Extern = 17;
        film.Jahrgang = 2006;
        film.FSK = 2;
        film.Laufzeit = 104;
        film.Bewertung = 3;
        film.SetGenre(0, true);
        film.SetDarsteller(0, AddPerson("Henrike Albers", 0));
        film.SetDarsteller(1, AddPerson("Jonas Weller", 1));
        film.SetBeschreibung("Ein Leuchtturmw\xE4rter und seine Tochter.");
        if (lent) {
            film.VerliehenAm.Set(2, 3, 2020);
            film.SetName("Kurt");
        }
        EXPECT_TRUE(film.Append());
        return film.Nummer;
    }
    // Sized and shown before SetFilm so the rows have on-screen rectangles for DoubleClickRow to
    // click.
    void Show(int nummer) {
        view.resize(980, 600);
        view.show();
        view.SetFilm(nummer);
    }
    QString Cell(int row, int column) const { return view.DataList()->GetItemText(row, column); }
    // Gives the first row whose label matches, or -1; both empty labels resolve to row 1.
    int RowOf(const QString& label) const {
        for (int r = 0; r < view.DataList()->GetItemCount(); ++r)
            if (Cell(r, 0) == label) return r;
        return -1;
    }
    // Double-clicks a row and gives the editor page that opened (-1: none).
    int DoubleClickRow(int row) {
        int opened = -1;
        WhenSheetShown([](CBgPropertySheet& s) { s.reject(); }, &opened);
        CNewListCtrl3* list = view.DataList();
        const QRect r = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::qWait(20);
        return opened;
    }

    TempProgramFolder folder;
    RecordingPort port;
    CDetailDlg view;
};

TEST_F(DetailViewTest, RowsOfALentAndOfAnUnlentFilm) {
    Show(StoreRichFilm(true));
    // 17 rows for the lent film; the plain film below has one fewer.
    ASSERT_EQ(view.DataList()->GetItemCount(), 17);
    const QStringList labels = {"<group>Details zum Film:", "", "Filmnummer:", "Filmtitel:", "Jahrgang:", "FSK:",
                                "Laufzeit:", "Genre:", "Regisseur:", "Darsteller:", "Sprachen:", "", "Medium:",
                                "Lagerort:", "Besitzer:", "Bewertung:", "Verliehen:"};
    for (int r = 0; r < labels.size(); ++r) EXPECT_EQ(Cell(r, 0), labels[r]) << r;
    EXPECT_EQ(Cell(2, 1), "17");
    // Cell texts keep their leading tags such as <b>, <icon> and <red>, so comparisons include
    // them.
    EXPECT_EQ(Cell(3, 1), "<b>Die Farbe des Meeres");
    // FSK 2 is expected to read as from 12 years, while FSK 5 below reads "Keine Angabe".
    EXPECT_EQ(Cell(5, 1), "Freigegeben ab 12 Jahren");
    EXPECT_EQ(Cell(6, 1), "104 min.");
    // The person added with 0 appears under Regisseur, the one added with 1 under Darsteller.
    EXPECT_EQ(Cell(8, 1), "Henrike Albers");
    EXPECT_EQ(Cell(9, 1), "Jonas Weller");
    // Rating 3 shows as <icon>3 with image 34; the plain film's unset rating shows as <icon>1 with
    // image 35.
    EXPECT_EQ(Cell(15, 1), "<icon>3");
    EXPECT_EQ(view.DataList()->Model()->SubImage(15, 1), 34);
    // 34 is the green star of the category symbols, not a command icon.
    EXPECT_EQ(view.DataList()->Images().Image(34).toImage(), SymbolImages().Image(34).toImage());
    // VerliehenAm.Set(2, 3, 2020) prints as 02.03.2020, so the day comes first.
    EXPECT_EQ(Cell(16, 1), "<red>Verliehen am 02.03.2020 an Kurt");
    EXPECT_TRUE(view.AgePicture()->HasPicture());
    EXPECT_EQ(view.DescriptionCtrl()->text(),
              "<strong>Filmbeschreibung:</strong><br><br>Ein Leuchtturmwärter und seine Tochter.");

    CFilm plain;
    plain.SetTitel("Ohne alles");
    plain.FSK = 5;
    ASSERT_TRUE(plain.Append());
    view.SetFilm(plain.Nummer);
    ASSERT_EQ(view.DataList()->GetItemCount(), 16);
    EXPECT_EQ(Cell(RowOf("Laufzeit:"), 1), "Keine Angabe");
    EXPECT_EQ(Cell(RowOf("FSK:"), 1), "Keine Angabe");
    EXPECT_EQ(Cell(RowOf("Bewertung:"), 1), "<icon>1");
    EXPECT_EQ(view.DataList()->Model()->SubImage(RowOf("Bewertung:"), 1), 35);
    EXPECT_FALSE(view.AgePicture()->HasPicture());
    // No cover: the placeholder picture.
    EXPECT_EQ(view.CoverPicture()->PictureSize(), BitmapResourceImage(CDetailDlg::kNoCoverBitmap).size());

    view.SetFilm(9999);  // gone
    // An unknown number empties the rows and the description instead of keeping the previous film.
    EXPECT_EQ(view.DataList()->GetItemCount(), 0);
    EXPECT_TRUE(view.DescriptionCtrl()->text().isEmpty());
}

TEST_F(DetailViewTest, EachPartOpensTheEditorAtItsPage) {
    Show(StoreRichFilm(false));
    EXPECT_EQ(DoubleClickRow(RowOf("Genre:")), kPageGenre);
    EXPECT_EQ(DoubleClickRow(RowOf("Sprachen:")), kPageLanguages);
    // Row 0, the group heading, opens the film page.
    EXPECT_EQ(DoubleClickRow(0), kPageFilm);
    EXPECT_EQ(DoubleClickRow(RowOf("Darsteller:")), kPageCast);

    int opened = -1;
    WhenSheetShown([](CBgPropertySheet& s) { s.reject(); }, &opened);
    // The cover picture reacts to a single click, the description to a double click.
    QTest::mouseClick(view.CoverPicture(), Qt::LeftButton);
    EXPECT_EQ(opened, kPageCover);

    opened = -1;
    WhenSheetShown([](CBgPropertySheet& s) { s.reject(); }, &opened);
    QTest::mouseDClick(view.DescriptionCtrl(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(opened, kPageDescription);
}

TEST_F(DetailViewTest, OkInTheEditorWritesTheFilmAndFillsTheViewAgain) {
    const int nummer = StoreRichFilm(false);
    Show(nummer);
    WhenSheetShown([](CBgPropertySheet& s) {
        s.GetPage(0)->SetDlgItemText(FilmNamePage::Title, "Neuer Titel");
        s.accept();
    });
    CCommandTarget& target = view;
    // The command goes through the CCommandTarget interface as a router would send it; accepting
    // writes the film and refills the view.
    EXPECT_TRUE(target.ExecuteCommand(cmd::EditFilm));
    EXPECT_EQ(Cell(3, 1), "<b>Neuer Titel");
    CFilm stored;
    ASSERT_TRUE(stored.LoadByNummer(nummer));
    EXPECT_EQ(stored.GetTitel(), "Neuer Titel");

    WhenSheetShown([](CBgPropertySheet& s) {
        s.GetPage(0)->SetDlgItemText(FilmNamePage::Title, "Verworfen");
        s.reject();
    });
    // A rejected sheet stores nothing, so the earlier title stays.
    view.EditPage(kPageFilm);
    ASSERT_TRUE(stored.LoadByNummer(nummer));
    EXPECT_EQ(stored.GetTitel(), "Neuer Titel");
}

TEST_F(DetailViewTest, AFilmChangedElsewhereWhileEditedIsNotOverwritten) {
    struct Case {
        // answer replies to the conflict question; shown and stored give the view's title and the
        // stored titles, in file order, expected afterwards.
        int answer;
        const char* shown;  // the view's title afterwards
        std::vector<std::string> stored;
    } cases[] = {
        {IDYES, "<b>Meine Fassung", {"Anderswo", "Meine Fassung"}},  // kept as a new film
        {IDNO, "<b>Anderswo", {"Anderswo"}},                         // reloaded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Removing film.dat starts each round from an empty catalogue, so the stored list holds
        // only this round's films.
        std::filesystem::remove(folder.Data("film.dat"));
        const int nummer = StoreRichFilm(false);
        Show(nummer);
        // While the editor is open the callback saves a change under the same number, then accepts
        // a different title, which the view must not write over the other change.
        WhenSheetShown([nummer](CBgPropertySheet& s) {
            // Another window stores its change while this editor is open.
            CFilm other;
            ASSERT_TRUE(other.LoadByNummer(nummer));
            other.SetTitel("Anderswo");
            ASSERT_TRUE(other.Save());
            s.GetPage(0)->SetDlgItemText(FilmNamePage::Title, "Meine Fassung");
            s.accept();
        });
        port.boxes.clear();
        port.answers = {c.answer};
        view.EditPage(kPageFilm);
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_NE(port.LastText().find("in einem anderen Fenster oder Programm"), std::string::npos);
        EXPECT_EQ(Cell(3, 1), c.shown);
        std::vector<std::string> stored;
        CFilm film;
        while (film.Next()) stored.push_back(film.GetTitel());
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(DetailViewTest, ACoverRestoredInLowerCaseIsStillShown) {
    QImage picture(90, 130, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.Pictures("cover.jpg").string()), "JPG"));
    CFilm film;
    film.SetTitel("Mit Cover");
    // The film names Cover.JPG while the file is cover.jpg; the test expects the view to show it
    // at 90 × 130 regardless of case.
    film.SetCover("Cover.JPG");
    ASSERT_TRUE(film.Append());
    Show(film.Nummer);
    EXPECT_EQ(view.CoverPicture()->PictureSize(), QSize(90, 130));
}

TEST_F(DetailViewTest, CoverPrintingNeedsACover) {
    std::vector<int> printed;
    // Records the numbers passed to the cover print handler instead of opening a print dialog.
    SetCoverPrintHandler([&](int nummer, QWidget*) { printed.push_back(nummer); });
    CFilm without;
    without.SetTitel("Ohne Cover");
    ASSERT_TRUE(without.Append());
    Show(without.Nummer);
    QTest::mouseClick(view.GetDlgItem(32817), Qt::LeftButton);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.LastText(), "<strong>Kein Cover vorhanden</strong><br>F\xFCr diesen Film ist keine Covergrafik vorhanden");
    EXPECT_EQ(port.boxes[0].style, unsigned(MB_ICONINFORMATION));
    EXPECT_TRUE(printed.empty());

    CFilm with;
    // No dvd3.jpg file is written, yet the handler is called, so the view only checks that the
    // film names a cover.
    with.SetCover("dvd3.jpg");
    ASSERT_TRUE(with.Append());
    view.SetFilm(with.Nummer);
    static_cast<CCommandTarget&>(view).ExecuteCommand(cmd::PrintCover);
    EXPECT_EQ(printed, std::vector<int>{with.Nummer});
    // Still one box: a film with a cover is handed on without a message.
    EXPECT_EQ(port.boxes.size(), 1u);
}

TEST_F(DetailViewTest, CommandsNeedACurrentFilm) {
    view.EnsureInitialized();
    CCommandTarget& target = view;
    for (int id : {cmd::EditFilm, cmd::PrintCover, cmd::RefreshOnline, cmd::SearchDirector, cmd::BuyOnline}) {
        CommandState state;
        // Before any film is set, each of the five commands is handled but disabled.
        ASSERT_TRUE(target.UpdateCommand(id, state)) << id;
        EXPECT_FALSE(state.enabled) << id;
    }
    view.SetFilm(StoreRichFilm(false));
    CommandState state;
    target.UpdateCommand(cmd::RefreshOnline, state);
    // RefreshOnline is enabled once a film is set, although this film has no online id.
    EXPECT_TRUE(state.enabled);
}

TEST_F(DetailViewTest, TheListsContextMenuRoutesTheViewsCommands) {
    CCommandRouter router;
    router.SetView(&view, &view);
    view.SetCommandRouter(&router);
    Show(StoreRichFilm(false));
    CNewListCtrl3* list = view.DataList();
    emit list->customContextMenuRequested(QPoint(10, 10));
    auto* menu = view.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) items << a->text();
    EXPECT_EQ(items.size(), 4);
    router.UpdateNow();
    // PrintCover is enabled though this film has no cover; the missing cover is only reported when
    // the command runs.
    EXPECT_TRUE(router.Action(cmd::PrintCover)->isEnabled());
    menu->close();
    // Detaches the view before the local router is destroyed.
    router.SetView(nullptr);
}

class DetailOnlineTest : public DetailViewTest {
protected:
    // The server member is built before SetUp runs; the settings point online lookups at it and
    // give the shop address that BuyOnline uses.
    void SetUp() override {
        ASSERT_TRUE(server.Loaded());
        ASSERT_GT(server.Start(), 0);
        CGlobalDaten settings;
        settings.WriteString("OnlineDB", server.BaseUrl());
        settings.WriteString("ShopLink", "http://shop.example");
    }
    sample::Server server{sample::SourceDataFolder()};
};

TEST_F(DetailOnlineTest, RefreshTakesTheOnlineDataIntoTheView) {
    CFilm film;
    // Online id 1022 ties the film to a sample record; the own title and rating 2 show which
    // values the refresh replaces and which it keeps.
    film.OnlineId = 1022;
    film.SetTitel("alt");
    film.Bewertung = 2;
    ASSERT_TRUE(film.Append());
    Show(film.Nummer);
    // IDOK answers the box the refresh shows.
    port.answers = {IDOK};
    static_cast<CCommandTarget&>(view).ExecuteCommand(cmd::RefreshOnline);
    EXPECT_EQ(Cell(3, 1), "<b>Lachen verboten!");
    EXPECT_EQ(Cell(RowOf("Laufzeit:"), 1), "86 min.");
    EXPECT_EQ(Cell(RowOf("Regisseur:"), 1), "Tobias Renner");
    EXPECT_EQ(Cell(RowOf("Bewertung:"), 1), "<icon>2");  // own data stays
    EXPECT_TRUE(view.CoverPicture()->HasPicture());
    EXPECT_NE(view.CoverPicture()->PictureSize(), BitmapResourceImage(CDetailDlg::kNoCoverBitmap).size());

    static_cast<CCommandTarget&>(view).ExecuteCommand(cmd::BuyOnline);
    ASSERT_EQ(port.opened.size(), 1u);
    // The address joins ShopLink with the refreshed title, its space as + and ! as %21, and an EAN
    // from the online record.
    EXPECT_EQ(port.opened[0], "http://shop.example/dvdshopping.php?title=Lachen+verboten%21&ean=4006680010222");
}

TEST_F(DetailOnlineTest, SearchingTheDirectorAsksForTheListOfHisFilms) {
    const int director = AddPerson("Tobias Renner", 0);
    const int actor = AddPerson("Emil Sander", 1);
    CFilm a, b, c;
    a.SetTitel("A");
    a.SetDarsteller(0, actor);
    // The director sits in slot 2 of A and slot 0 of B, so the search must match the person in any
    // slot, and C, with only the actor, must stay out.
    a.SetDarsteller(2, director);
    b.SetTitel("B");
    b.SetDarsteller(0, director);
    c.SetTitel("C");
    c.SetDarsteller(0, actor);
    for (CFilm* f : {&a, &b, &c}) ASSERT_TRUE(f->Append());
    Show(a.Nummer);
    QSignalSpy spy(&view, &CDetailDlg::showListRequested);
    static_cast<CCommandTarget&>(view).ExecuteCommand(cmd::SearchDirector);
    ASSERT_EQ(spy.count(), 1);
    // The listing below passes no criteria but FilmSearch(), which the command is expected to have
    // filled.
    EXPECT_EQ(spy[0][0].toInt(), kModeSearch);
    std::vector<std::string> listed;
    CFilm f;
    while (f.Next())
        if (FilmPassesMode(f, kModeSearch, {}, FilmSearch())) listed.push_back(f.GetTitel());
    EXPECT_EQ(listed, (std::vector<std::string>{"A", "B"}));

    view.SetFilm(c.Nummer);  // no director: nothing happens
    static_cast<CCommandTarget&>(view).ExecuteCommand(cmd::SearchDirector);
    EXPECT_EQ(spy.count(), 1);
}

}  // namespace

namespace {

TEST(DetailViewInFrame, ShowViewOfTypeOneShowsTheFilm) {
    TempProgramFolder folder;
    RecordingPort port;
    CFilm film;
    film.SetTitel("Im Rahmen");
    ASSERT_TRUE(film.Append());
    // Registered before the frame shows the view and unregistered at the end, so the next test
    // starts without it.
    RegisterDetailView();
    CMainFrame frame;
    ASSERT_TRUE(frame.ShowView(kViewDetail, film.Nummer));
    auto* view = qobject_cast<CDetailDlg*>(frame.CurrentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Film(), film.Nummer);
    EXPECT_EQ(frame.CurrentViewType(), kViewDetail);
    UnregisterView(kViewDetail);
}

// In the window the data list's context menu (161) appears, and its commands reach the view
// through the frame's router.
TEST(DetailViewInFrame, TheDataListsContextMenuAppearsAndRoutesToTheView) {
    TempProgramFolder folder;
    RecordingPort port;
    CFilm film;
    film.SetTitel("Ohne Cover");
    ASSERT_TRUE(film.Append());
    RegisterDetailView();
    CMainFrame frame;
    frame.resize(1000, 700);
    frame.show();
    ASSERT_TRUE(frame.ShowView(kViewDetail, film.Nummer));
    auto* view = qobject_cast<CDetailDlg*>(frame.CurrentView());
    ASSERT_NE(view, nullptr);
    // Emitted directly, as the list would on a right click, so no mouse position is needed.
    emit view->DataList()->customContextMenuRequested(QPoint(10, 10));
    auto* menu = view->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    QAction* printCover = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        items << a->text();
        if (a->text() == "&Cover drucken") printCover = a;
    }
    // Labels keep their & mnemonics, so they are compared with them.
    EXPECT_EQ(items, (QStringList{"&Daten ändern", "N&eu übertragen", "&Cover drucken", "&Bei Amazon kaufen"}));
    ASSERT_NE(printCover, nullptr);
    ASSERT_TRUE(printCover->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(printCover).center());
    // The film has no cover, so the routed command ends in the "Kein Cover vorhanden" message;
    // waiting up to 5000 ms allows the action to reach the view after the click returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.boxes.empty(); }, 5000));
    EXPECT_NE(port.LastText().find("Kein Cover vorhanden"), std::string::npos);
    frame.close();
    UnregisterView(kViewDetail);
}

}  // namespace
