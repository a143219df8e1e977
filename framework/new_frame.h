#pragma once
// CNewFrame: the main window of the framework. The toolbar area, the status bar with
// its progress pane, the navigation bar on the left, the owner-drawn menus and the child
// frame with the current view; it owns the command router and is the last link of its
// chain. The program's main window (ui/main_frame.h) derives from it.
#include <QMainWindow>
#include <QString>

#include "framework/child_frame_host.h"
#include "framework/command_target.h"
#include "framework/qt_ui_port.h"

class CCommandRouter;
class CMainChildDlg;
class CMainChildFrame;
class CNewDialogBar;
class CNewStatusBar;

class CNewFrame : public QMainWindow, public CCommandTarget, public CChildFrameHost {
    Q_OBJECT
public:
    // The status bar's idle text ("Bereit").
    static constexpr int kIdleText = 57345;

    explicit CNewFrame(QWidget* parent = nullptr);
    ~CNewFrame() override;

    QMainWindow* HostWindow() override { return this; }
    CCommandRouter& Router() const override { return *router_; }
    CMainChildFrame* ChildFrame() const { return child_; }
    CNewStatusBar* StatusBar() const { return statusBar_; }
    CNewDialogBar* NavigationBar() const { return navigation_; }
    // The status bar's progress display, for the user-interface port.
    ProgressSink MakeProgressSink();

    // Loads the navigation groups from a menu table (nothing when it is loaded already).
    void LoadNavigation(int menuId) override;
    // The program title, with the child's title added as for a maximised child.
    void UpdateTitle(const QString& childTitle) override;
    bool ToolBarShown() const override { return toolBarShown_; }
    void SetToolBarShown(bool shown);

    // Makes the view of that type (framework/view_registry.h) current; false (the old
    // view staying) when it cannot be made. A view asks for this by RequestView.
    bool ShowView(int type, int argument) override;
    int CurrentViewType() const { return viewType_; }
    CMainChildDlg* CurrentView() const;

protected:
    void DeclareCommands(CommandMap& map) override;

private:
    CCommandRouter* router_;
    CMainChildFrame* child_;
    CNewStatusBar* statusBar_;
    CNewDialogBar* navigation_;
    bool toolBarShown_ = true;
    int viewType_ = 0;
};
