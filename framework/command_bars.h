#pragma once
// Menus and toolbars built from the tables of resources/menus.h and resources/toolbars.h,
// their items being actions of the command router, so they route and enable through it.
//
//   FillMenuBar(frame->menuBar(), kMenu135, router);       // a view's menu bar
//   QMenu* context = BuildPopupMenu(kMenu151, router, view);   // context menu
//   context->exec(globalPos);
//   FillToolBar(toolBar, kToolbar135, router);              // drop-downs get their menus
#include "resources/menus.h"
#include "resources/toolbars.h"

class CCommandRouter;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// The menu table of that id (128, 132-135, 151, 159, 161); nullptr for another id.
const MenuTable* FindMenuTable(int id);

// Replaces the menu bar's contents by the table's popups.
void FillMenuBar(QMenuBar* bar, const MenuTable& table, CCommandRouter& router);
// One popup of a table as a menu (a context menu or a drop-down: the first popup); its
// items run their commands after the menu has closed.
QMenu* BuildPopupMenu(const MenuPopup& popup, CCommandRouter& router, QWidget* parent);
QMenu* BuildPopupMenu(const MenuTable& table, CCommandRouter& router, QWidget* parent);
// Replaces the toolbar's buttons by the table's; a drop-down button opens its menu.
void FillToolBar(QToolBar* bar, const ToolbarTable& table, CCommandRouter& router);
