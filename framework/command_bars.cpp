/*
 * Turns the menu and toolbar tables into Qt menus and toolbars whose entries are router actions,
 * so routing and enabling follow the router. FillMenu is the shared step for menu bars and popups.
 * Toolbars use each command's own action, and a button naming a known menu table gets that table's
 * first popup as a drop-down.
 */
#include "framework/command_bars.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "framework/command_router.h"

namespace {
constexpr const MenuTable* kMenuTables[] = {&kMenu128, &kMenu132, &kMenu133, &kMenu134,
                                            &kMenu135, &kMenu151, &kMenu159, &kMenu161};

void FillMenu(QMenu* menu, const MenuPopup& popup, CCommandRouter& router,
              CCommandRouter::Run run = CCommandRouter::Run::AtOnce) {
    for (const MenuItem& item : popup.items) {
        if (item.command == 0) {
            menu->addSeparator();
            continue;
        }
        // The router returns nullptr for an id that is no command; such items are left out without
        // leaving a gap.
        if (QAction* action = router.AddItemAction(item.command, QString::fromUtf8(item.text), menu, run))
            menu->addAction(action);
    }
}
}  // namespace

const MenuTable* FindMenuTable(int id) {
    for (const MenuTable* t : kMenuTables)
        if (t->id == id) return t;
    return nullptr;
}

void FillMenuBar(QMenuBar* bar, const MenuTable& table, CCommandRouter& router) {
    // Cleared first so that refilling the bar for each view does not pile up menus.
    bar->clear();
    for (const MenuPopup& popup : table.popups) FillMenu(bar->addMenu(QString::fromUtf8(popup.text)), popup, router);
}

QMenu* BuildPopupMenu(const MenuPopup& popup, CCommandRouter& router, QWidget* parent) {
    auto* menu = new QMenu(QString::fromUtf8(popup.text), parent);
    // Context menus and drop-downs are freed when they close (delete-on-close, a toolbar
    // replaced with its view): their commands run once they are gone.
    FillMenu(menu, popup, router, CCommandRouter::Run::AfterPopupCloses);
    return menu;
}

QMenu* BuildPopupMenu(const MenuTable& table, CCommandRouter& router, QWidget* parent) {
    // A table without popups still yields an empty menu, never nullptr.
    return table.popups.empty() ? new QMenu(parent) : BuildPopupMenu(table.popups.front(), router, parent);
}

void FillToolBar(QToolBar* bar, const ToolbarTable& table, CCommandRouter& router) {
    bar->clear();
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolbarButton& button : table.buttons) {
        if (button.command == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = router.Action(button.command);
        if (!action) continue;
        bar->addAction(action);
        const MenuTable* menu = button.dropDownMenu ? FindMenuTable(button.dropDownMenu) : nullptr;
        // widgetForAction only finds a button after addAction; the drop-down is parented to that
        // button and goes with it.
        if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(action)); tool && menu) {
            tool->setMenu(BuildPopupMenu(*menu, router, tool));
            tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}
