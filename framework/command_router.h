#pragma once
// CCommandRouter: one QAction per command of resources/commands.h, and the way every
// command travels: a triggered command goes to the current view, then the child frame,
// then the main frame; the first target that handles it runs it. The same chain is
// asked for each command's enabled and checked state whenever that can change: after
// every command, focus change and control notification of the view (coalesced into one
// pass at the next turn of the event loop), or when RequestUpdate() is called. Every
// action of a command (the toolbar's, each menu item's) takes the state at once, so a
// toolbar button and its menu item are enabled and disabled together.
//
//   CCommandRouter router;                 // owned by the main frame
//   router.SetMainFrame(this);             // CCommandTarget (framework/command_target.h)
//   router.SetChildFrame(child);
//   router.SetView(view, view);            // the view's widget: its notifications count
//   FillMenuBar(menuBar(), kMenu135, router);   // framework/command_bars.h
//
// Targets are not owned; set a view to nullptr before destroying it.
#include <map>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "framework/command_target.h"

class QAction;
class QWidget;

class CCommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CCommandRouter(QObject* parent = nullptr);
    ~CCommandRouter() override;

    // The chain, asked in this order; any link may be missing.
    void SetView(CCommandTarget* view, QWidget* viewWidget = nullptr);
    void SetChildFrame(CCommandTarget* frame);
    void SetMainFrame(CCommandTarget* frame);
    CCommandTarget* View() const { return view_; }

    // The command's own action: the tool tip as text (the toolbar label) and tool tip,
    // the prompt as status tip, the command's icon. nullptr for an id that is no command.
    QAction* Action(int id) const;
    // A further action for the command with a text of its own (a menu item), owned by
    // `owner` and kept in step with the command's state. An item of a popup runs its
    // command at the next turn of the event loop: the popup is closed and may be freed
    // by then, so a command that opens a dialog or pumps events cannot pull it away
    // under its own feet.
    enum class Run { AtOnce, AfterPopupCloses };
    QAction* AddItemAction(int id, const QString& text, QObject* owner, Run run = Run::AtOnce);

    // Sends the command along the chain; false when no target handled it.
    bool Execute(int id);
    // The command's state as the chain decides it now (disabled when nobody declares it).
    CommandState StateOf(int id) const;

    // One update pass at the next turn of the event loop, however often it is asked.
    void RequestUpdate();
    // The update pass, at once.
    void UpdateNow();

signals:
    // After a command was handled.
    void executed(int id);

private:
    std::vector<CCommandTarget*> Chain() const;
    void Apply(int id, const CommandState& state);

    CCommandTarget* view_ = nullptr;
    CCommandTarget* childFrame_ = nullptr;
    CCommandTarget* mainFrame_ = nullptr;
    QPointer<QWidget> viewWidget_;
    QMetaObject::Connection viewWatch_;
    std::map<int, QAction*> actions_;
    std::map<int, std::vector<QPointer<QAction>>> items_;
    QTimer updateTimer_;
};
