/*
 * Keeps the makers in a function-local static map, built on first use; registering a type again
 * replaces its maker.
 */
#include "framework/view_registry.h"

#include <map>

namespace {
std::map<int, ViewMaker>& Makers() {
    static std::map<int, ViewMaker> makers;
    return makers;
}
}  // namespace

void RegisterView(int type, ViewMaker maker) { Makers()[type] = std::move(maker); }
void UnregisterView(int type) { Makers().erase(type); }
bool IsViewRegistered(int type) { return Makers().count(type) != 0; }

CMainChildDlg* MakeView(int type, QWidget* parent, int argument) {
    const auto it = Makers().find(type);
    // An empty maker counts as absent.
    return it == Makers().end() || !it->second ? nullptr : it->second(parent, argument);
}
