#pragma once
// CMainChildFrame: the borderless child frame that always holds exactly one view. It
// switches views (SetView) together with the frame's menu bar, toolbar, navigation list
// and title, and is the middle link of the command chain.
#include <QPointer>
#include <QWidget>

#include "framework/command_target.h"

class CChildFrameHost;
class CIE4Bar;
class CMainChildDlg;

class CMainChildFrame : public QWidget, public CCommandTarget {
    Q_OBJECT
public:
    explicit CMainChildFrame(CChildFrameHost* frame);
    ~CMainChildFrame() override;

    // Makes the view current (the frame owns it from here on), replacing the old view,
    // the menu bar, the toolbar, the navigation list and the title. nullptr removes the
    // view, the toolbar and the navigation list's entries.
    void SetView(CMainChildDlg* view);
    CMainChildDlg* View() const { return view_; }
    CIE4Bar* ToolBar() const { return toolBar_; }
    int ToolBarId() const { return toolBarId_; }
    const QString& Title() const { return title_; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void DeclareCommands(CommandMap& map) override;

private:
    void ReplaceToolBar(CMainChildDlg* view);

    CChildFrameHost* frame_;
    QPointer<CMainChildDlg> view_;
    CIE4Bar* toolBar_ = nullptr;
    int toolBarId_ = 0;
    QString title_;
};
