#pragma once
// The views by type (1 detail, 2 options, 3 list). Each view registers its maker once,
// before the main frame shows it:
//
//   RegisterView(kViewDetail, [](QWidget* parent, int argument) { return new CDetailDlg(argument, parent); });
//
// The main frame's ShowView makes the view through this table; a type without a maker
// cannot be shown.
#include <functional>

class CMainChildDlg;
class QWidget;

enum ViewType : int { kViewNone = 0, kViewDetail = 1, kViewOptions = 2, kViewList = 3 };

// argument: ShowView's argument (the film number for the detail view, -1 for none).
using ViewMaker = std::function<CMainChildDlg*(QWidget* parent, int argument)>;

void RegisterView(int type, ViewMaker maker);
void UnregisterView(int type);
bool IsViewRegistered(int type);
// nullptr when the type has no maker or the maker gives none.
CMainChildDlg* MakeView(int type, QWidget* parent, int argument);
