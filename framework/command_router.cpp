/*
 * Keeps one action per command, plus per-item copies, and sends triggers along the chain of view,
 * child frame and main frame. Triggers, focus changes and view notifications all call
 * RequestUpdate. Its single-shot zero-interval timer merges them into one UpdateNow, which asks
 * the chain for every command's state. That state is copied onto the command's own action and onto
 * every live copy.
 */
#include "framework/command_router.h"

#include <QAction>
#include <QApplication>
#include <QIcon>

#include "framework/new_dialog.h"
#include "controls/text_1252.h"
#include "resources/commands.h"
#include "resources/string_table.h"
#include "controls/bitmaps.h"
#include "framework/command_icons.h"

namespace {

// The command string's halves: the prompt before the line break, the tool tip after it.
void SplitCommandString(int stringId, QString& prompt, QString& tip) {
    // Example: a text "Save film\nSave" gives prompt "Save film" and tip "Save"; without a line
    // break the whole text is the prompt and the tip falls back to a fixed text.
    const QString text = TableText(stringId);
    const qsizetype br = text.indexOf(QLatin1Char('\n'));
    prompt = br < 0 ? text : text.left(br);
    tip = br < 0 ? QString() : text.mid(br + 1);
    if (tip.isEmpty()) tip = QStringLiteral("NO TEXT");
}

}  // namespace

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent) {
    updateTimer_.setSingleShot(true);
    updateTimer_.setInterval(0);
    connect(&updateTimer_, &QTimer::timeout, this, &CCommandRouter::UpdateNow);
    connect(qApp, &QApplication::focusChanged, this, &CCommandRouter::RequestUpdate);

    const ImageStrip& icons = CommandIconImages();
    for (const CommandInfo& c : kCommands) {
        auto* action = new QAction(this);
        QString prompt, tip;
        SplitCommandString(c.stringId, prompt, tip);
        action->setText(tip);
        action->setToolTip(tip);
        action->setStatusTip(prompt);
        if (c.icon >= 0) {
            const QPixmap icon = icons.Image(c.icon);
            // A negative icon index or a null image leaves the action without an icon.
            if (!icon.isNull()) action->setIcon(QIcon(icon));
        }
        const int id = c.id;
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        actions_[id] = action;
    }
}

CCommandRouter::~CCommandRouter() { QObject::disconnect(viewWatch_); }

void CCommandRouter::SetView(CCommandTarget* view, QWidget* viewWidget) {
    view_ = view;
    // The old view's notification connection goes before a new one is made, so the old view's
    // signals no longer request updates.
    QObject::disconnect(viewWatch_);
    viewWidget_ = viewWidget;
    // A selection change or an edit in the view may change what its commands allow.
    if (auto* dialog = qobject_cast<CNewDialog*>(viewWidget))
        viewWatch_ = connect(dialog, &CNewDialog::notified, this, &CCommandRouter::RequestUpdate);
    RequestUpdate();
}

void CCommandRouter::SetChildFrame(CCommandTarget* frame) {
    childFrame_ = frame;
    RequestUpdate();
}

void CCommandRouter::SetMainFrame(CCommandTarget* frame) {
    mainFrame_ = frame;
    RequestUpdate();
}

QAction* CCommandRouter::Action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* CCommandRouter::AddItemAction(int id, const QString& text, QObject* owner, Run run) {
    QAction* own = Action(id);
    if (!own) return nullptr;
    auto* item = new QAction(text, owner);
    item->setIcon(own->icon());
    item->setStatusTip(own->statusTip());
    // A copy starts from the command's current state, so a menu built between update passes is
    // right at once.
    item->setEnabled(own->isEnabled());
    item->setCheckable(own->isCheckable());
    item->setChecked(own->isChecked());
    connect(item, &QAction::triggered, this, [this, id] { Execute(id); },
            run == Run::AfterPopupCloses ? Qt::QueuedConnection : Qt::AutoConnection);
    auto& list = items_[id];
    // Copies whose owner is gone are pruned here, whenever another copy of that id is added.
    std::erase_if(list, [](const QPointer<QAction>& a) { return a.isNull(); });
    list.push_back(item);
    return item;
}

std::vector<CCommandTarget*> CCommandRouter::Chain() const {
    std::vector<CCommandTarget*> chain;
    for (CCommandTarget* t : {view_, childFrame_, mainFrame_})
        if (t) chain.push_back(t);
    return chain;
}

bool CCommandRouter::Execute(int id) {
    for (CCommandTarget* target : Chain()) {
        if (target->ExecuteCommand(id)) {
            emit executed(id);
            RequestUpdate();
            return true;
        }
    }
    return false;
}

CommandState CCommandRouter::StateOf(int id) const {
    CommandState state;
    // The first target that declares the command decides its state, even through an update-only
    // entry.
    for (CCommandTarget* target : Chain())
        if (target->UpdateCommand(id, state)) return state;
    state.enabled = false;
    return state;
}

void CCommandRouter::RequestUpdate() {
    // Example: three focus changes in one turn start the timer once; the later calls find it
    // active and do nothing.
    if (!updateTimer_.isActive()) updateTimer_.start();
}

void CCommandRouter::UpdateNow() {
    // Stopping the timer lets a direct call cancel a pending pass.
    updateTimer_.stop();
    for (const CommandInfo& c : kCommands) Apply(c.id, StateOf(c.id));
}

void CCommandRouter::Apply(int id, const CommandState& state) {
    auto set = [&](QAction* a) {
        a->setEnabled(state.enabled);
        a->setCheckable(state.checkable);
        if (state.checkable) a->setChecked(state.checked);
    };
    if (QAction* own = Action(id)) set(own);
    if (auto it = items_.find(id); it != items_.end())
        for (const QPointer<QAction>& a : it->second)
            if (a) set(a);
}
