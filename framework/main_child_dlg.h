#pragma once
// CMainChildDlg: the base of the three views (film list, film detail, options). A view
// is a CNewDialog in view mode built from its template, a command target of the
// router's chain, and it names what the frame shows with it: its menu bar, toolbar and
// toolbar bitmap, navigation menu and child title.
#include <QString>

#include "framework/new_dialog.h"
#include "framework/command_target.h"

class CCommandRouter;
struct ToolbarTable;

struct ViewInfo {
    int menuId;                   // menu bar (resources/menus.h)
    const ToolbarTable* toolbar;  // nullptr: no toolbar
    int toolbarBitmap;            // 22×20 images; the toolbar's own id when it has none of its own
    int navigationMenu;           // the navigation bar's groups
    int titleId;                  // string of the child title ("" for the list)
};

class CMainChildDlg : public CNewDialog, public CCommandTarget {
    Q_OBJECT
public:
    CMainChildDlg(const DlgTemplate& dialogTemplate, const ViewInfo& info, QWidget* parent = nullptr);

    const ViewInfo& Info() const { return info_; }

    // Called when the view has become the current one (after menus and toolbar).
    virtual void OnBecomeCurrent() {}
    // The frame's command router, handed over as the view becomes current: the view's
    // context menus route their commands through it.
    virtual void SetCommandRouter(CCommandRouter*) {}
    // A code from the serial scanner; only the film list takes it.
    virtual void OnScannerCode(int port, const QString& code);
    // Asks the frame to show the view of that type (ShowView), at the next turn of the
    // event loop: the new view replaces this one.
    void RequestView(int type, int argument) { emit viewRequested(type, argument); }

signals:
    // A command for the main window, run at the next turn of the event loop (a view may
    // post a command that replaces the view itself).
    void postCommand(int id);
    // The frame is to show another view (RequestView).
    void viewRequested(int type, int argument);

protected:
    void PostCommand(int id) { emit postCommand(id); }
    void DeclareCommands(CommandMap&) override {}

private:
    ViewInfo info_;
};
