/*
 * Builds the film list's context and output popup menus from menu tables 151 and 159, passing the
 * given command router.
 */
#include "ui/liste_menus.h"

#include "resources/menus.h"
#include "framework/command_bars.h"

QMenu* ListContextMenu(CCommandRouter& router, QWidget* parent) { return BuildPopupMenu(kMenu151, router, parent); }
QMenu* ListOutputMenu(CCommandRouter& router, QWidget* parent) { return BuildPopupMenu(kMenu159, router, parent); }
