#pragma once
// CCommandTarget: something that handles commands of resources/commands.h (a view, the
// child frame, the main frame). It declares, in one place, which commands it handles
// and how each one's enabled and checked state is worked out:
//
//   void DeclareCommands(CommandMap& map) override {
//       map.On(cmd::EditFilm, [this] { EditFilm(); }, EnabledWhen([this] { return HasSelection(); }))
//          .On(cmd::NewFilm, [this] { NewFilm(); })                    // always enabled
//          .On(cmd::ToggleToolBar, [this] { ToggleToolBar(); },
//              [this](CommandState& s) { s.SetCheck(ToolBarShown()); });
//   }
//
// The command router (framework/command_router.h) asks the targets of its chain in turn; the
// first that declares a command runs it and decides its state. A command nobody
// declares is disabled.
#include <functional>
#include <map>
#include <memory>

struct CommandState {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    void Enable(bool on) { enabled = on; }
    void SetCheck(bool on) {
        checkable = true;
        checked = on;
    }
};

using CommandHandler = std::function<void()>;
using CommandUpdate = std::function<void(CommandState&)>;

// The update rule "enabled while the condition holds".
CommandUpdate EnabledWhen(std::function<bool()> condition);

class CommandMap {
public:
    // A command this target handles; without an update rule it is always enabled.
    CommandMap& On(int id, CommandHandler handler, CommandUpdate update = {});
    // Only a state: the command is handled further down the chain, but this target
    // decides whether it is enabled or checked (handler left empty).
    CommandMap& UpdateOnly(int id, CommandUpdate update);

    struct Entry {
        CommandHandler handler;
        CommandUpdate update;
    };
    const Entry* Find(int id) const;

private:
    std::map<int, Entry> entries_;
};

class CCommandTarget {
public:
    virtual ~CCommandTarget() = default;
    // Runs the command; false when this target has no handler for it.
    bool ExecuteCommand(int id);
    // Fills the state; false when this target does not declare the command.
    bool UpdateCommand(int id, CommandState& state);

protected:
    // Called once, on first use.
    virtual void DeclareCommands(CommandMap& map) = 0;

private:
    const CommandMap& Map();
    std::unique_ptr<CommandMap> map_;
};
