#pragma once
// The film list's popup menus (kept apart: the menu tables' item names clash with the
// catalogue's names).
class CCommandRouter;
class QMenu;
class QWidget;

QMenu* ListContextMenu(CCommandRouter& router, QWidget* parent);  // menu 151
QMenu* ListOutputMenu(CCommandRouter& router, QWidget* parent);   // menu 159
