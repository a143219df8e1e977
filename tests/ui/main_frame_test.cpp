// The main frame: switching views with their menus, toolbars and titles, the command
// states, the bars, the scanner codes and the list settings.
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <pty.h>
#include <unistd.h>

#include <functional>

#include "app/global_daten.h"

#include "controls/dialog_bar.h"
#include "controls/group_list.h"
#include "controls/html_ctrl.h"
#include "framework/status_bar.h"
#include "controls/ie4_bar.h"
#include "resources/dialogs/about.h"
#include "ui/about_dlg.h"
#include "ui/about_text.h"
#include "framework/command_router.h"
#include "ui/list_settings.h"
#include "framework/main_child_frame.h"
#include "tests/ui/main_window_fixture.h"

namespace {

// Flattens a toolbar's actions into their texts in order, writing each separator as "|", so a
// whole toolbar layout can be compared with one QStringList literal.
QStringList ToolbarCommands(CIE4Bar* bar) {
    QStringList labels;
    for (QAction* a : bar->actions())
        labels << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return labels;
}

// Shows the list, detail and options views in turn and checks that the menu titles, toolbar id,
// toolbar texts and window title all change with each ShowView call; the list view also brings a
// navigation bar with two groups.
TEST_F(MainWindowTest, SwitchingViewsReplacesMenuToolbarNavigationAndTitleTogether) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    EXPECT_EQ(frame.CurrentViewType(), kViewList);
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&Programm", "&Film", "A&usgabe", "&Ansicht", "&Hilfe"}));
    EXPECT_EQ(frame.ChildFrame()->ToolBarId(), 135);
    EXPECT_EQ(ToolbarCommands(frame.ChildFrame()->ToolBar()),
              (QStringList{"Neu", "|", "Bearbeiten", "Löschen", "|", "Barcode scannen", "|", "Verleihen", "Rückgabe",
                           "|", "Ausgabe", "|", "Info"}));
    EXPECT_EQ(frame.windowTitle(), "Cinaro");
    CNewGroupList* nav = frame.NavigationBar()->GroupList();
    ASSERT_EQ(nav->GroupCount(), 2);
    EXPECT_EQ(nav->GroupTitle(0), "DVD");
    EXPECT_EQ(nav->GroupTitle(1), "Optionen");
    EXPECT_EQ(nav->EntryCommand(1, 1), cmd::Exit);

    // The QPointer turns null once the old list view is deleted, so it shows whether switching
    // views frees the view it replaces.
    QPointer<CMainChildDlg> list = frame.CurrentView();
    ASSERT_TRUE(frame.ShowView(kViewDetail, 12));
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&Programm", "&Film", "&Ansicht", "&Hilfe"}));
    EXPECT_EQ(frame.ChildFrame()->ToolBarId(), 136);
    EXPECT_EQ(frame.windowTitle(), "Cinaro - [Details]");
    // Deferred deletions are flushed first, so the check passes whether the old view goes at once
    // or through deleteLater.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
    // Only one CIE4Bar is left among the frame's children, so the old view's toolbar was not kept
    // beside the new one.
    EXPECT_EQ(frame.findChildren<CIE4Bar*>().size(), 1);

    ASSERT_TRUE(frame.ShowView(kViewOptions, -1));
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&Programm", "&Optionen", "&Import", "&Ansicht", "&Hilfe"}));
    EXPECT_EQ(frame.ChildFrame()->ToolBarId(), 128);
    EXPECT_EQ(frame.windowTitle(), "Cinaro - [Einstellungen]");

    // "&Zurück zur Liste" from the options toolbar.
    frame.Router().Execute(cmd::BackToList);
    // Returning to the list restores the list view's plain title and its toolbar id, as seen at
    // the start of the test.
    EXPECT_EQ(frame.CurrentViewType(), kViewList);
    EXPECT_EQ(frame.windowTitle(), "Cinaro");
    EXPECT_EQ(frame.ChildFrame()->ToolBarId(), 135);
}

// Before the first view the frame shows menu 128, whose items work.
TEST_F(MainWindowTest, Menu128StandsUntilTheFirstViewBringsItsOwn) {
    CMainFrame& frame = Frame();
    ASSERT_EQ(MenuTitles(frame), (QStringList{"&Programm", "&Ansicht", "&Hilfe"}));
    QStringList program;
    // Collects the texts of the first menu, "&Programm"; the empty string is its separator.
    for (QAction* a : frame.menuBar()->actions()[0]->menu()->actions()) program << a->text();
    EXPECT_EQ(program, (QStringList{"&Detailansicht", "&Optionen", "&Filmliste", "&Verliehen", "", "&Beenden"}));
    // The command states are refreshed before triggering, because a QAction that is disabled
    // ignores trigger().
    frame.Router().UpdateNow();
    frame.menuBar()->actions()[0]->menu()->actions()[1]->trigger();  // "&Optionen"
    EXPECT_EQ(frame.CurrentViewType(), kViewOptions);
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&Programm", "&Optionen", "&Import", "&Ansicht", "&Hilfe"}));
}

// A factory that returns nullptr, and then a view type with no factory at all, both make ShowView
// return false; in both cases the list view, its toolbar id, its five menus and the plain title
// stay as they were.
TEST_F(MainWindowTest, AViewThatCannotBeMadeLeavesTheOldOneInPlace) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    CMainChildDlg* list = frame.CurrentView();
    RegisterView(kViewDetail, [](QWidget*, int) -> CMainChildDlg* { return nullptr; });
    EXPECT_FALSE(frame.ShowView(kViewDetail, 1));
    // With the factory gone, the second ShowView call fails for a different reason than the first.
    UnregisterView(kViewDetail);
    EXPECT_FALSE(frame.ShowView(kViewDetail, 1));
    EXPECT_EQ(frame.CurrentView(), list);
    EXPECT_EQ(frame.CurrentViewType(), kViewList);
    EXPECT_EQ(frame.ChildFrame()->ToolBarId(), 135);
    EXPECT_EQ(MenuTitles(frame).size(), 5);
    EXPECT_EQ(frame.windowTitle(), "Cinaro");
}

// FilmList copies normalPage into page (3 becomes 3), LentFilms switches to page 5, and BackToList
// then leaves that 5 in place.
TEST_F(MainWindowTest, ListPagesFromTheCommandsAndTheViewArgument) {
    CMainFrame& frame = Frame();
    // Set before the command runs, so the command can read it.
    CurrentListSettings().normalPage = 3;
    frame.Router().Execute(cmd::FilmList);
    EXPECT_EQ(CurrentListSettings().page, 3);
    frame.Router().Execute(cmd::LentFilms);
    EXPECT_EQ(CurrentListSettings().page, 5);
    frame.Router().Execute(cmd::BackToList);  // -1 keeps the page
    EXPECT_EQ(CurrentListSettings().page, 5);
}

// The "Bearbeiten" toolbar button and the "&Filmdaten ändern" item in the second menu share one
// update rule: clearing canEdit disables both after an update pass, and setting it again and
// updating lets the button's trigger reach the view.
TEST_F(MainWindowTest, ToolbarButtonAndMenuItemFollowTheViewsUpdateRuleTogether) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    QAction* button = nullptr;
    for (QAction* a : frame.ChildFrame()->ToolBar()->actions())
        if (a->text() == "Bearbeiten") button = a;
    ASSERT_NE(button, nullptr);
    QAction* item = nullptr;
    for (QAction* a : frame.menuBar()->actions()[1]->menu()->actions())
        if (a->text() == "&Filmdaten ändern") item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(item->isEnabled());
    StandInListView::canEdit = false;
    // RequestUpdate only schedules the pass, so the button is polled for up to 2000 ms; the menu
    // item is checked afterwards because the same pass covers it.
    frame.Router().RequestUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(!button->isEnabled(), 2000);
    EXPECT_FALSE(item->isEnabled());
    // A command nobody handles here (the detail view's cover print) is disabled.
    EXPECT_FALSE(frame.Router().Action(cmd::PrintCover)->isEnabled());
    StandInListView::canEdit = true;
    frame.Router().UpdateNow();
    // The trigger reaches the view's edit handler, and edits counts each call.
    button->trigger();
    EXPECT_EQ(StandInListView::edits, 1);
}

TEST_F(MainWindowTest, ToolbarAndStatusBarAreShownAndHiddenFromTheViewMenu) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    frame.Router().UpdateNow();
    // The first item of the fourth menu, "&Ansicht", is the toolbar toggle; its check mark follows
    // the toolbar only after an update pass.
    QAction* toolbarItem = frame.menuBar()->actions()[3]->menu()->actions()[0];
    EXPECT_EQ(toolbarItem->text(), "&Symbolleiste");
    EXPECT_TRUE(toolbarItem->isChecked());
    toolbarItem->trigger();
    EXPECT_FALSE(frame.ChildFrame()->ToolBar()->isVisible());
    frame.Router().UpdateNow();
    EXPECT_FALSE(toolbarItem->isChecked());
    // A new view's toolbar stays hidden.
    ASSERT_TRUE(frame.ShowView(kViewDetail, -1));
    EXPECT_FALSE(frame.ChildFrame()->ToolBar()->isVisible());
    // The toolbar has to be toggled back on here, which shows that the hidden state carried over
    // to the new view rather than being reset.
    frame.Router().Execute(cmd::ToggleToolBar);
    EXPECT_TRUE(frame.ChildFrame()->ToolBar()->isVisible());

    EXPECT_TRUE(frame.statusBar()->isVisible());
    // Toggled twice, so the status bar is seen both to hide and to come back.
    frame.Router().Execute(cmd::ToggleStatusBar);
    EXPECT_FALSE(frame.statusBar()->isVisible());
    frame.Router().Execute(cmd::ToggleStatusBar);
    EXPECT_TRUE(frame.statusBar()->isVisible());
}

// The "Ausgabe" button uses MenuButtonPopup, so its main part runs the command while its arrow
// opens a menu with the two output items.
TEST_F(MainWindowTest, ToolbarDropDownOpensMenu159BelowTheButton) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    QToolButton* output = nullptr;
    for (QAction* a : frame.ChildFrame()->ToolBar()->actions())
        if (a->text() == "Ausgabe")
            output = qobject_cast<QToolButton*>(frame.ChildFrame()->ToolBar()->widgetForAction(a));
    ASSERT_NE(output, nullptr);
    ASSERT_NE(output->menu(), nullptr);
    EXPECT_EQ(output->popupMode(), QToolButton::MenuButtonPopup);
    QStringList items;
    for (QAction* a : output->menu()->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Liste &drucken", "&CSV-Datei"}));
}

// A code sent while the detail view is current is dropped. With the list current, the code arrives
// as "2:4006680032215", the int argument and the text joined by a colon.
TEST_F(MainWindowTest, ScannerCodeReachesTheListAndIsDroppedWithTheDetailViewCurrent) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewDetail, -1));
    // Queued, so OnScannerCode runs only when the event loop processes events.
    QMetaObject::invokeMethod(&frame, "OnScannerCode", Qt::QueuedConnection, Q_ARG(int, 1),
                              Q_ARG(QString, "4006680032215"));
    QApplication::processEvents();
    EXPECT_TRUE(StandInListView::codes.empty());
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    QMetaObject::invokeMethod(&frame, "OnScannerCode", Qt::QueuedConnection, Q_ARG(int, 2),
                              Q_ARG(QString, "4006680032215"));
    EXPECT_TRUE(StandInListView::codes.empty());  // queued: not before the event loop turns
    QApplication::processEvents();
    EXPECT_EQ(StandInListView::codes, (std::vector<std::string>{"2:4006680032215"}));
}

TEST_F(MainWindowTest, ASerialScannerThatIsUnpluggedIsSaidInTheStatusBarAndReadAgainWhenBack) {
    // The scanner's device is a link, as a udev name is; each terminal is one plugging-in.
    struct Terminal {
        // Descriptors for both ends of a pseudo-terminal; path is the slave side's device name,
        // which the link points to.
        int master = -1, slave = -1;
        std::string path;
        Terminal() {
            char name[128] = {};
            // openpty writes the slave's device path into name.
            EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
            path = name;
        }
        // Closing both ends makes the device go away, which the frame reports as an unplugged
        // scanner.
        ~Terminal() {
            ::close(master);
            ::close(slave);
        }
        void Scan(const std::string& code) const {
            // Each code ends with a carriage return, and only the text before it reaches the list.
            const std::string line = code + "\r";
            EXPECT_EQ(write(master, line.data(), line.size()), ssize_t(line.size()));
        }
    };
    // The setting names a symlink rather than the device, so a second terminal can later stand
    // behind the same path.
    const std::string link = (folder.Path() / "scanner").string();
    auto first = std::make_unique<Terminal>();
    ASSERT_EQ(symlink(first->path.c_str(), link.c_str()), 0);
    CGlobalDaten settings;
    // Written before Frame() is made, so the frame finds scanner reading switched on and the
    // device named.
    settings.WriteInt("Barcode", 1);
    settings.WriteString("BarcodeDevice", link);

    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    // Polls done every 10 ms for up to 300 rounds, about three seconds, and returns its final
    // result, so a failing ASSERT comes only after the full wait.
    auto waitFor = [](const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) QTest::qWait(10);
        return done();
    };
    auto status = [&] { return frame.StatusBar()->currentMessage().toStdString(); };
    first->Scan("111");
    ASSERT_TRUE(waitFor([] { return StandInListView::codes.size() == 1; }));

    // Destroying the terminal closes both its ends; the status bar must then report that the
    // scanner is not connected.
    first.reset();  // unplugged
    ASSERT_TRUE(waitFor([&] { return status().find("nicht angeschlossen") != std::string::npos; })) << status();
    Terminal second;  // plugged in again
    // The link is moved to the new terminal, and the frame must notice this to report the scanner
    // as connected again.
    ASSERT_EQ(unlink(link.c_str()), 0);
    ASSERT_EQ(symlink(second.path.c_str(), link.c_str()), 0);
    ASSERT_TRUE(waitFor([&] { return status().find("wieder angeschlossen") != std::string::npos; })) << status();
    second.Scan("222");
    ASSERT_TRUE(waitFor([] { return StandInListView::codes.size() == 2; }));
    // Both codes reached the list in order, and no message box was shown at any point while the
    // scanner was gone.
    EXPECT_EQ(StandInListView::codes, (std::vector<std::string>{"1:111", "1:222"}));
    EXPECT_TRUE(port.boxes.empty());
    // second is destroyed only at the end of the block, so the frame is closed here while its
    // terminal still exists.
    frame.close();  // the reader ends before the terminal goes
}

TEST_F(MainWindowTest, NavigationEntryClickRunsItsCommand) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    CNewGroupList* nav = frame.NavigationBar()->GroupList();
    // Events are processed first, so the group list has its layout before EntryRect is used for
    // the click position.
    QApplication::processEvents();
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->EntryRect(1, 0).center());  // "Einstellungen"
    EXPECT_EQ(frame.CurrentViewType(), kViewList);  // posted, not yet run
    QApplication::processEvents();
    EXPECT_EQ(frame.CurrentViewType(), kViewOptions);
}

TEST_F(MainWindowTest, ListSettingsAreReadAtCreationAndWrittenWhenTheWindowCloses) {
    // Written before the frame exists, with CRLF line ends under a [GLOBAL] section, so genre 4
    // and page 2 are read from it at creation.
    TempProgramFolder::WriteFile(folder.Data("cinaro.ini"), "[GLOBAL]\r\nListeGenre=4\r\nListePage=2\r\n");
    CMainFrame& frame = Frame();
    EXPECT_EQ(CurrentListSettings().genre, 4);
    EXPECT_EQ(CurrentListSettings().page, 2);
    // The view argument 1 sets the page to 1, and that value is what the file later holds.
    ASSERT_TRUE(frame.ShowView(kViewList, 1));
    CurrentListSettings().fsk = 7;
    frame.close();
    // Closing also leaves the frame with no current view.
    EXPECT_EQ(frame.CurrentView(), nullptr);
    const std::string ini = TempProgramFolder::ReadFile(folder.Data("cinaro.ini"));
    for (const char* line : {"ListeFSK=7", "ListeGenre=4", "ListePage=1", "ListeNormalPage=0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line;
}

TEST_F(MainWindowTest, ManualOpensHandbuchIndexOfTheProgramFolder) {
    // The manual is handbuch/index.htm inside the program folder; port.opened records each path
    // handed on to be opened.
    const std::string manual = (folder.Path() / "handbuch" / "index.htm").string();
    std::filesystem::create_directories(folder.Path() / "handbuch");
    TempProgramFolder::WriteFile(manual, "<html></html>");
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    frame.Router().Execute(cmd::Manual);
    ASSERT_EQ(port.opened.size(), 1u);
    EXPECT_EQ(port.opened[0], manual);
    EXPECT_TRUE(port.boxes.empty());
}

// With no program for it, or without the file, the user learns where the manual is.
TEST_F(MainWindowTest, ManualThatCannotBeOpenedNamesItsPath) {
    // Two failing cases. The file exists but port.shellOpens is false, so the open fails and an
    // information box names the path. Then the file is removed, so nothing is handed on and the
    // box says the manual was not found.
    const std::string manual = (folder.Path() / "handbuch" / "index.htm").string();
    std::filesystem::create_directories(folder.Path() / "handbuch");
    TempProgramFolder::WriteFile(manual, "<html></html>");
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    port.shellOpens = false;
    frame.Router().Execute(cmd::Manual);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].style, unsigned(MB_ICONINFORMATION));
    EXPECT_NE(port.boxes[0].text.find("Handbuch nicht ge"), std::string::npos) << port.boxes[0].text;
    EXPECT_NE(port.boxes[0].text.find(manual), std::string::npos) << port.boxes[0].text;

    std::filesystem::remove(manual);
    port.shellOpens = true;
    frame.Router().Execute(cmd::Manual);
    // The first call's failed attempt was still recorded in opened; the second call stopped before
    // it reached port.
    EXPECT_EQ(port.opened.size(), 1u) << "a missing manual is not handed to the desktop";
    ASSERT_EQ(port.boxes.size(), 2u);
    EXPECT_NE(port.boxes[1].text.find("Handbuch nicht gefunden"), std::string::npos) << port.boxes[1].text;
    EXPECT_NE(port.boxes[1].text.find(manual), std::string::npos);
}

// Resizing to 1400×950 stretches the view to fill the child frame. The list's width and height and
// the combo's x scale by sx and sy to within 2 pixels, while the combo keeps its height.
TEST_F(MainWindowTest, ResizingTheWindowStretchesTheViewKeepingComboHeights) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    QApplication::processEvents();
    CMainChildDlg* view = frame.CurrentView();
    // Before the resize, the view already covers the child frame's whole rect.
    EXPECT_EQ(view->geometry(), frame.ChildFrame()->rect());
    QWidget* list = view->GetDlgItem(ListViewDlg::List);
    QWidget* combo = view->GetDlgItem(ListViewDlg::Genre);
    const QSize viewBefore = view->size();
    const QRect listBefore = list->geometry(), comboBefore = combo->geometry(), panelBefore = view->PanelRect();
    frame.resize(1400, 950);
    QApplication::processEvents();
    const QSize viewAfter = view->size();
    ASSERT_GT(viewAfter.width(), viewBefore.width());
    ASSERT_GT(viewAfter.height(), viewBefore.height());
    // For example, if the view grows from 700 to 1050 wide, sx is 1.5 and a list 400 wide should
    // end up about 600 wide.
    const double sx = double(viewAfter.width()) / viewBefore.width(), sy = double(viewAfter.height()) / viewBefore.height();
    EXPECT_NEAR(list->width(), listBefore.width() * sx, 2);
    EXPECT_NEAR(list->height(), listBefore.height() * sy, 2);
    EXPECT_NEAR(combo->x(), comboBefore.x() * sx, 2);
    // The combo's height stays as it was; of its geometry, only the x position is checked to
    // scale.
    EXPECT_EQ(combo->height(), comboBefore.height());
    EXPECT_GT(view->PanelRect().width(), panelBefore.width());
}

// A view whose set-up makes the window change size (a bar going, a font
// loading) still records its layout at its own size, so it stretches to the frame.
TEST_F(MainWindowTest, AViewStretchesAlsoWhenTheWindowResizesWhileItIsMade) {
    // Grows the window by 40×30 during OnInitDialog, after the base view has finished its own
    // set-up.
    class ResizingDetailView : public StandInDetailView {
    public:
        using StandInDetailView::StandInDetailView;
        void OnInitDialog() override {
            StandInDetailView::OnInitDialog();
            window()->resize(window()->size() + QSize(40, 30));
        }
    };
    // Registered before the frame is made, so ShowView(kViewDetail) builds this resizing view.
    RegisterView(kViewDetail, [](QWidget* p, int) -> CMainChildDlg* { return new ResizingDetailView(p); });
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewList, -1));
    // The list view is shown first, so the detail view replaces an existing one.
    ASSERT_TRUE(frame.ShowView(kViewDetail, -1));
    QApplication::processEvents();
    CMainChildDlg* view = frame.CurrentView();
    EXPECT_EQ(view->geometry(), frame.ChildFrame()->rect());
    // The panel spans 476 of the template's 490 units.
    EXPECT_NEAR(view->GetDlgItem(1000)->width(), view->width() * 476 / 490, 2);
}

// The About dialog is modal, so Execute does not return while it is open. A 50 ms timer therefore
// reads the dialog's markup text and rejects the dialog, which lets Execute return.
TEST_F(MainWindowTest, AboutBoxShowsVersionAndMakerFromTheHelpMenu) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(frame.ShowView(kViewOptions, -1));
    QString text;
    QTimer::singleShot(50, [&text] {
        // activeModalWidget is the open dialog only if it is a CMyInfoDlg; otherwise text stays
        // empty and both checks fail.
        if (auto* dlg = qobject_cast<CMyInfoDlg*>(QApplication::activeModalWidget())) {
            text = dlg->Item<CNewHtmlCtrl>(AboutDlg::Markup)->text();
            dlg->reject();
        }
    });
    frame.Router().Execute(cmd::About);
    EXPECT_TRUE(text.contains("Version 2.04"));
    EXPECT_TRUE(text.contains(QString::fromUtf8(MakerName())));
}

}  // namespace
