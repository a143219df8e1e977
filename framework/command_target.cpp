/*
 * Implements the command maps. Each target builds its map on its first lookup, and both execution
 * and state queries look the id up in that map.
 */
#include "framework/command_target.h"

CommandUpdate EnabledWhen(std::function<bool()> condition) {
    return [condition = std::move(condition)](CommandState& state) { state.Enable(condition()); };
}

CommandMap& CommandMap::On(int id, CommandHandler handler, CommandUpdate update) {
    entries_[id] = {std::move(handler), std::move(update)};
    return *this;
}

CommandMap& CommandMap::UpdateOnly(int id, CommandUpdate update) { return On(id, {}, std::move(update)); }

const CommandMap::Entry* CommandMap::Find(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

const CommandMap& CCommandTarget::Map() {
    if (!map_) {
        map_ = std::make_unique<CommandMap>();
        DeclareCommands(*map_);
    }
    return *map_;
}

bool CCommandTarget::ExecuteCommand(int id) {
    const CommandMap::Entry* e = Map().Find(id);
    // An update-only entry has no handler, so execution falls through to the next target, while
    // the state still comes from this one.
    if (!e || !e->handler) return false;
    // A handler may end its own target (a view that switches to another view): run a copy.
    const CommandHandler handler = e->handler;
    handler();
    return true;
}

bool CCommandTarget::UpdateCommand(int id, CommandState& state) {
    const CommandMap::Entry* e = Map().Find(id);
    // A declared entry without an update rule leaves the state as given, which is enabled by
    // default.
    if (!e) return false;
    if (e->update) e->update(state);
    return true;
}
