/*
 * Sets up the main window: the menu style, and a command router that knows both the frame and its
 * child frame. It also creates the status bar, the central child frame that holds the current
 * view, the first menu and a docked navigation list. The list is filled from a menu table, and a
 * chosen entry runs as a command through the router. ShowView builds a view by type and puts it in
 * the child frame. DeclareCommands gives the router the toolbar, status bar and exit commands with
 * their check states.
 */
#include "framework/new_frame.h"

#include <QApplication>
#include <QMenuBar>

#include "app/control_tables.h"
#include "controls/dialog_bar.h"
#include "controls/group_list.h"
#include "controls/ie4_bar.h"
#include "controls/menu_style.h"
#include "controls/palette.h"
#include "controls/text_1252.h"
#include "framework/command_bars.h"
#include "framework/command_router.h"
#include "framework/main_child_dlg.h"
#include "framework/main_child_frame.h"
#include "framework/status_bar.h"
#include "framework/view_registry.h"
#include "resources/commands.h"
#include "resources/menus.h"
#include "resources/string_table.h"

namespace {
// String table entry for the program title.
constexpr int kProgramTitle = 57344;
constexpr int kRebarBackground = 35;

// Menus, context menus and drop-downs all take the owner-drawn look.
void InstallMenuStyle() {
    // Installed only when the application style is not already one, so a second frame keeps the
    // existing style object.
    if (!qobject_cast<CNewMenuStyle*>(QApplication::style())) QApplication::setStyle(new CNewMenuStyle);
}
}  // namespace

CNewFrame::CNewFrame(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("CMainFrame"));
    InstallMenuStyle();
    // Created first, since the child frame and the menu are handed to it.
    router_ = new CCommandRouter(this);
    router_->SetMainFrame(this);
    setUnifiedTitleAndToolBarOnMac(false);
    QPalette p = palette();
    p.setColor(QPalette::Window, GetColor(kRebarBackground));
    setPalette(p);

    statusBar_ = new CNewStatusBar(this);
    // Text the status bar shows when idle.
    statusBar_->SetIdleText(TableText(kIdleText));
    setStatusBar(statusBar_);

    child_ = new CMainChildFrame(this);
    router_->SetChildFrame(child_);
    setCentralWidget(child_);

    // Menu 128 stands until the first view brings its own.
    FillMenuBar(menuBar(), kMenu128, *router_);

    navigation_ = new CNewDialogBar(this);
    addDockWidget(Qt::LeftDockWidgetArea, navigation_);
    // A click on an entry is a command for the window, run after the click is over.
    connect(navigation_->GroupList(), &CNewGroupList::commandChosen, router_,
            [this](int id) { router_->Execute(id); }, Qt::QueuedConnection);
    // An empty child title shows the program title alone.
    UpdateTitle({});
}

CNewFrame::~CNewFrame() = default;

ProgressSink CNewFrame::MakeProgressSink() { return statusBar_->MakeProgressSink(); }

void CNewFrame::LoadNavigation(int menuId) {
    CNewGroupList* list = navigation_->GroupList();
    // The same menu id leaves the list as it is. A new one clears it, and an id of 0, or one
    // without a table, leaves it empty.
    if (list->MenuId() == menuId) return;
    list->Clear();
    list->SetMenuId(menuId);
    const MenuTable* table = menuId ? FindMenuTable(menuId) : nullptr;
    if (!table) return;
    for (const MenuPopup& popup : table->popups) {
        const int group = list->AddGroup(QString::fromUtf8(popup.text));
        // Items with command 0 get no entry.
        for (const MenuItem& item : popup.items)
            if (item.command != 0)
                list->AddEntry(group, item.command, CommandIcon(item.command), QString::fromUtf8(item.text));
    }
}

void CNewFrame::UpdateTitle(const QString& childTitle) {
    const QString program = TableText(kProgramTitle);
    // Example: program "P" and child "C" give "P - [C]".
    setWindowTitle(childTitle.isEmpty() ? program : QStringLiteral("%1 - [%2]").arg(program, childTitle));
}

void CNewFrame::SetToolBarShown(bool shown) {
    // The state is kept even when the child frame has no toolbar, so the check mark follows it.
    toolBarShown_ = shown;
    if (CIE4Bar* bar = child_->ToolBar()) bar->setVisible(shown);
}

CMainChildDlg* CNewFrame::CurrentView() const { return child_->View(); }

bool CNewFrame::ShowView(int type, int argument) {
    CMainChildDlg* view = MakeView(type, child_, argument);
    // When no view is made, the current view and viewType_ stay as they were.
    if (!view) return false;
    child_->SetView(view);
    viewType_ = type;
    return true;
}

void CNewFrame::DeclareCommands(CommandMap& map) {
    // The On calls chain; the second function of each sets the command's check mark.
    map.On(cmd::ToggleToolBar, [this] { SetToolBarShown(!toolBarShown_); },
           [this](CommandState& s) { s.SetCheck(toolBarShown_); })
        .On(cmd::ToggleStatusBar, [this] { statusBar_->setVisible(statusBar_->isHidden()); },
            [this](CommandState& s) { s.SetCheck(!statusBar_->isHidden()); })
        .On(cmd::Exit, [this] { close(); });
}
