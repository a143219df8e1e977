/*
 * Holds the current view and swaps it. SetView detaches the old view and its toolbar and defers
 * their deletion, then installs the new view with queued links for posted commands and view
 * requests. It rebuilds the host's menu bar, toolbar, navigation list and title, and runs one
 * immediate command update before the view's hook. ReplaceToolBar builds the toolbar from the
 * view's table, using router item actions and drop-downs.
 */
#include "framework/main_child_frame.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QToolButton>

#include "controls/bitmaps.h"
#include "controls/ie4_bar.h"
#include "controls/text_1252.h"
#include "platform/codepage.h"
#include "resources/commands.h"
#include "resources/string_table.h"
#include "framework/command_bars.h"
#include "framework/command_router.h"
#include "framework/main_child_dlg.h"
#include "framework/child_frame_host.h"

namespace {
constexpr int kMaxDropDowns = 10;
}

CMainChildFrame::CMainChildFrame(CChildFrameHost* frame) : QWidget(frame->HostWindow()), frame_(frame) {
    setObjectName(QStringLiteral("CMainChildFrame"));
    setWindowTitle(QStringLiteral("Titel"));
}

CMainChildFrame::~CMainChildFrame() = default;

void CMainChildFrame::DeclareCommands(CommandMap& map) {
    // An empty handler keeps the navigation list command enabled and stops it from reaching the
    // main frame.
    map.On(cmd::NavigationList, [] {});
}

void CMainChildFrame::resizeEvent(QResizeEvent*) {
    if (view_) view_->setGeometry(rect());
}

void CMainChildFrame::SetView(CMainChildDlg* view) {
    CCommandRouter& router = frame_->Router();
    // 2. The old view goes (the router forgets it first).
    router.SetView(nullptr);
    if (view_) {
        CMainChildDlg* old = view_;
        // view_ is cleared before hiding, so a resize in the meantime cannot reach the old view;
        // deleteLater lets its code still on the stack return.
        view_ = nullptr;
        old->hide();
        old->deleteLater();
    }
    // 3. So does its toolbar.
    ReplaceToolBar(nullptr);
    if (!view) {
        frame_->HostWindow()->menuBar()->clear();
        frame_->LoadNavigation(0);
        title_.clear();
        frame_->UpdateTitle(title_);
        return;
    }
    // 4. The new view fills the child frame.
    // Initialised before the frame knows it: a resize of the frame meanwhile
    // must not reach a view whose layout is not recorded yet.
    view->setParent(this);
    view->EnsureInitialized();
    view_ = view;
    view->setGeometry(rect());
    view->show();
    router.SetView(view, view);
    view->SetCommandRouter(&router);
    // The router is captured by reference; the connection ends with the view.
    connect(view, &CMainChildDlg::postCommand, &router, [&router](int id) { router.Execute(id); },
            Qt::QueuedConnection);
    connect(view, &CMainChildDlg::viewRequested, frame_->HostWindow(),
            [frame = frame_](int type, int argument) { frame->ShowView(type, argument); }, Qt::QueuedConnection);
    // 5. Its menu bar.
    const ViewInfo& info = view->Info();
    if (const MenuTable* menu = FindMenuTable(info.menuId))
        FillMenuBar(frame_->HostWindow()->menuBar(), *menu, router);
    else
        frame_->HostWindow()->menuBar()->clear();
    // 6. Its toolbar; a view without one works without.
    ReplaceToolBar(view);
    // 7. The navigation list, when the view names another menu.
    frame_->LoadNavigation(info.navigationMenu);
    // 8. The title.
    title_ = FromCp1252(LoadString(info.titleId));
    frame_->UpdateTitle(title_);
    // One pass at once, so the new bars show the view's states before its hook runs.
    router.UpdateNow();
    // 9. The view's own hook.
    view->OnBecomeCurrent();
}

void CMainChildFrame::ReplaceToolBar(CMainChildDlg* view) {
    if (toolBar_) {
        frame_->HostWindow()->removeToolBar(toolBar_);
        // Deferred, since a command run from one of its buttons may be what replaces the view.
        toolBar_->deleteLater();
        toolBar_ = nullptr;
        toolBarId_ = 0;
    }
    if (!view || !view->Info().toolbar) return;
    const ToolbarTable& table = *view->Info().toolbar;
    const ImageStrip images = ImageStrip::FromResource(view->Info().toolbarBitmap, CIE4Bar::kImageWidth,
                                                       CIE4Bar::kImageHeight);
    CCommandRouter& router = frame_->Router();
    auto* bar = new CIE4Bar(frame_->HostWindow());
    // Separators and unknown commands take no image, so the strip holds one image per button
    // shown.
    int image = 0, dropDowns = 0;
    for (const ToolbarButton& b : table.buttons) {
        if (b.command == 0) {
            bar->AddSeparator();
            continue;
        }
        QAction* own = router.Action(b.command);
        if (!own) continue;
        QAction* action = router.AddItemAction(b.command, own->text(), bar);
        action->setToolTip(own->toolTip());
        QMenu* menu = nullptr;
        if (b.dropDownMenu && dropDowns < kMaxDropDowns)
            if (const MenuTable* table = FindMenuTable(b.dropDownMenu)) {
                menu = BuildPopupMenu(*table, router, bar);
                ++dropDowns;
            }
        bar->AddButton(action, images.Image(image++), menu);
    }
    bar->ApplyButtonWidths();
    frame_->HostWindow()->addToolBar(Qt::TopToolBarArea, bar);
    // Follows the host's toolbar setting, so a hidden toolbar stays hidden across view switches.
    bar->setVisible(frame_->ToolBarShown());
    toolBar_ = bar;
    toolBarId_ = table.id;
}
