// The command router: a command goes to the view first and on to the frames, the
// chain decides every action's state, and a menu item and its toolbar button follow
// the same rule. Menus and toolbars come from the tables.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/control_tables.h"
#include "framework/new_dialog.h"
#include "resources/string_table.h"
#include "framework/command_bars.h"
#include "framework/command_router.h"

namespace {

struct Recorder : CCommandTarget {
    std::vector<int> ran;
};

// A list-like view: editing needs a selection; "Neuer Film" is its own.
struct ListView : Recorder {
    bool selected = false;
    void DeclareCommands(CommandMap& map) override {
        map.On(cmd::EditFilm, [this] { ran.push_back(cmd::EditFilm); }, EnabledWhen([this] { return selected; }))
            .On(cmd::NewFilm, [this] {
                ran.push_back(cmd::NewFilm);
                selected = true;  // the new film becomes the selection
            });
    }
};

struct MainFrame : Recorder {
    bool toolBarShown = true;
    void DeclareCommands(CommandMap& map) override {
        map.On(cmd::NewFilm, [this] { ran.push_back(cmd::NewFilm); })
            .On(cmd::About, [this] { ran.push_back(cmd::About); })
            .On(cmd::ToggleToolBar, [this] { toolBarShown = !toolBarShown; },
                [this](CommandState& s) { s.SetCheck(toolBarShown); });
    }
};

std::vector<QAction*> MenuItems(QMenuBar& bar, int command, CCommandRouter& router) {
    std::vector<QAction*> found;
    const QString statusTip = router.Action(command)->statusTip();
    for (QAction* top : bar.actions())
        for (QAction* item : top->menu()->actions())
            if (!item->isSeparator() && item->statusTip() == statusTip) found.push_back(item);
    return found;
}

}  // namespace

TEST(CommandRouter, ViewFirstThenChildFrameThenMainFrame) {
    CCommandRouter router;
    ListView view;
    struct : Recorder {
        void DeclareCommands(CommandMap&) override {}
    } emptyChild;
    MainFrame frame;
    router.SetView(&view);
    router.SetChildFrame(&emptyChild);
    router.SetMainFrame(&frame);

    EXPECT_TRUE(router.Execute(cmd::NewFilm));
    EXPECT_EQ(view.ran, std::vector<int>{cmd::NewFilm});
    EXPECT_TRUE(frame.ran.empty());

    router.Action(cmd::About)->trigger();  // the view does not handle it
    EXPECT_EQ(frame.ran, std::vector<int>{cmd::About});

    EXPECT_FALSE(router.Execute(cmd::PrintCover));  // nobody does
    EXPECT_FALSE(router.StateOf(cmd::PrintCover).enabled);

    // Without the view, the frame gets "Neuer Film".
    router.SetView(nullptr);
    router.Execute(cmd::NewFilm);
    EXPECT_EQ(frame.ran, (std::vector<int>{cmd::About, cmd::NewFilm}));
}

TEST(CommandRouter, MenuItemAndToolbarButtonFollowTheUpdateRuleTogether) {
    CCommandRouter router;
    ListView view;
    MainFrame frame;
    router.SetView(&view);
    router.SetMainFrame(&frame);

    QMenuBar bar;
    FillMenuBar(&bar, kMenu135, router);
    QToolBar tools;
    FillToolBar(&tools, kToolbar135, router);
    auto* editButton = qobject_cast<QToolButton*>(tools.widgetForAction(router.Action(cmd::EditFilm)));
    ASSERT_NE(editButton, nullptr);
    const std::vector<QAction*> editItems = MenuItems(bar, cmd::EditFilm, router);
    ASSERT_EQ(editItems.size(), 1u);
    EXPECT_EQ(editItems[0]->text(), "&Filmdaten ändern");
    EXPECT_EQ(editButton->text(), "Bearbeiten");

    router.UpdateNow();
    EXPECT_FALSE(editButton->isEnabled());
    EXPECT_FALSE(editItems[0]->isEnabled());
    EXPECT_TRUE(router.Action(cmd::NewFilm)->isEnabled());

    // A command changes the selection; the coalesced pass after it enables both.
    QTest::mouseClick(qobject_cast<QToolButton*>(tools.widgetForAction(router.Action(cmd::NewFilm))), Qt::LeftButton);
    EXPECT_EQ(view.ran, std::vector<int>{cmd::NewFilm});
    EXPECT_TRUE(QTest::qWaitFor([&] { return editButton->isEnabled(); }));
    EXPECT_TRUE(editItems[0]->isEnabled());

    // The menu item triggers the same command as the button.
    editItems[0]->trigger();
    EXPECT_EQ(view.ran, (std::vector<int>{cmd::NewFilm, cmd::EditFilm}));

    // A check state from the frame reaches the menu item of "&Symbolleiste".
    const std::vector<QAction*> toolbarItems = MenuItems(bar, cmd::ToggleToolBar, router);
    ASSERT_EQ(toolbarItems.size(), 1u);
    router.UpdateNow();
    EXPECT_TRUE(toolbarItems[0]->isChecked());
    toolbarItems[0]->trigger();
    router.UpdateNow();
    EXPECT_FALSE(frame.toolBarShown);
    EXPECT_FALSE(toolbarItems[0]->isChecked());

    // Commands nobody handles in this chain stay disabled: "Liste drucken" in its drop-down too.
    auto* output = qobject_cast<QToolButton*>(tools.widgetForAction(router.Action(cmd::Output)));
    ASSERT_NE(output, nullptr);
    ASSERT_NE(output->menu(), nullptr);
    EXPECT_EQ(output->menu()->actions().size(), 2);
    EXPECT_FALSE(output->menu()->actions()[0]->isEnabled());
}

// A context menu or drop-down is freed as it closes: its command runs after that, so a
// command that opens a dialog cannot free the menu under the menu's own code.
TEST(CommandRouter, APopupsCommandRunsAfterThePopupIsClosedAndGone) {
    CCommandRouter router;
    QPointer<QMenu> popup;
    struct : CCommandTarget {
        QPointer<QMenu>* popup = nullptr;
        std::vector<bool> popupGoneAtRun;
        void DeclareCommands(CommandMap& map) override {
            map.On(cmd::PrintList, [this] { popupGoneAtRun.push_back(popup->isNull()); });
        }
    } view;
    view.popup = &popup;
    router.SetView(&view);
    router.UpdateNow();

    QWidget owner;
    popup = BuildPopupMenu(kMenu159, router, &owner);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QAction* print = popup->actions().value(0);
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(print).center());
    EXPECT_TRUE(view.popupGoneAtRun.empty());  // not from inside the menu's click
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.popupGoneAtRun.empty(); }, 2000));
    EXPECT_EQ(view.popupGoneAtRun, std::vector<bool>{true});

    // A menu bar's items run at once, as before.
    QMenuBar bar;
    FillMenuBar(&bar, kMenu135, router);
    router.UpdateNow();
    for (QAction* top : bar.actions())
        for (QAction* item : top->menu()->actions())
            if (item->text() == "Liste &drucken") item->trigger();
    EXPECT_EQ(view.popupGoneAtRun.size(), 2u);
}

TEST(CommandRouter, ViewNotificationsAskForANewPass) {
    static constexpr DlgControl controls[] = {{1040, DlgKind::ComboBox, "", 5, 5, 80, 60, dlgstyle::DropDownList}};
    static constexpr DlgTemplate t = {9300, "Ansicht", 100, 50, dlgframe::Child, controls};
    CNewDialog dialog(t);
    dialog.EnsureInitialized();
    auto* combo = dialog.Item<QComboBox>(1040);
    combo->addItems({"Alle", "Genre"});

    struct : CCommandTarget {
        QComboBox* combo = nullptr;
        void DeclareCommands(CommandMap& map) override {
            map.On(cmd::DeleteFilms, [] {}, EnabledWhen([this] { return combo->currentIndex() == 1; }));
        }
    } view;
    view.combo = combo;
    CCommandRouter router;
    router.SetView(&view, &dialog);
    router.UpdateNow();
    EXPECT_FALSE(router.Action(cmd::DeleteFilms)->isEnabled());
    combo->setCurrentIndex(1);
    emit combo->activated(1);  // as the user's choice sends it
    EXPECT_TRUE(QTest::qWaitFor([&] { return router.Action(cmd::DeleteFilms)->isEnabled(); }));
}

TEST(CommandTable, EveryCommandHasItsPromptAndToolTip) {
    for (const CommandInfo& c : kCommands) {
        const std::string& text = LoadString(c.stringId);
        EXPECT_NE(text.find('\n'), std::string::npos) << c.id;
    }
    // The icons agree with what start-up puts into the command icon table.
    for (const StartupCommandIcon& s : kStartupCommandIconTable) {
        ASSERT_NE(FindCommand(s.command), nullptr) << s.command;
        EXPECT_EQ(FindCommand(s.command)->icon, s.icon) << s.command;
    }
    CCommandRouter router;
    EXPECT_EQ(router.Action(cmd::BackToList)->statusTip(), "Zurück");
    EXPECT_EQ(router.Action(cmd::About)->text(), "Info");
    EXPECT_EQ(router.Action(4711), nullptr);
    EXPECT_EQ(FindMenuTable(151), &kMenu151);
    EXPECT_EQ(FindMenuTable(4711), nullptr);
}
