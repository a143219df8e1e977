#pragma once
// What the child frame (framework/main_child_frame.h) asks of the main window it sits
// in: the window for its menu bar and toolbars, the command router, the navigation
// list, the title, and another view when the current one asks for it. The framework's
// main window (framework/new_frame.h) is the host.
class CCommandRouter;
class QMainWindow;
class QString;

class CChildFrameHost {
public:
    virtual QMainWindow* HostWindow() = 0;
    virtual CCommandRouter& Router() const = 0;
    virtual void LoadNavigation(int menuId) = 0;
    virtual void UpdateTitle(const QString& childTitle) = 0;
    virtual bool ToolBarShown() const = 0;
    virtual bool ShowView(int type, int argument) = 0;

protected:
    ~CChildFrameHost() = default;
};
