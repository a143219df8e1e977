#pragma once
// Toolbars as data over the command ids of resources/commands.h. Buttons are 22 × 20
// pixels; a 0 is a separator. A button that opens a menu names it in dropDownMenu.
#include <span>

#include "resources/commands.h"

struct ToolbarButton {
    int command;           // 0: separator
    int dropDownMenu = 0;  // resources/menus.h id of the menu its arrow opens
};

struct ToolbarTable {
    int id;
    std::span<const ToolbarButton> buttons;
};

namespace toolbar135 {
inline constexpr ToolbarButton kButtons[] = {
    {cmd::NewFilm}, {0}, {cmd::EditFilm}, {cmd::DeleteFilms}, {0}, {cmd::ScanBarcode}, {0},
    {cmd::LendFilms}, {cmd::ReturnFilms}, {0}, {cmd::Output, 159}, {0}, {cmd::About}};
}
inline constexpr ToolbarTable kToolbar135 = {135, toolbar135::kButtons};  // the film list

namespace toolbar136 {
inline constexpr ToolbarButton kButtons[] = {{cmd::BackToList}, {0}, {cmd::NewFilm}, {0}, {cmd::EditFilm}, {0},
                                             {cmd::PrintCover}, {0}, {cmd::About}};
}
inline constexpr ToolbarTable kToolbar136 = {136, toolbar136::kButtons};  // the detail view

namespace toolbar128 {
inline constexpr ToolbarButton kButtons[] = {{cmd::BackToList}, {0}, {cmd::About}};
}
inline constexpr ToolbarTable kToolbar128 = {128, toolbar128::kButtons};  // the options view

constexpr bool ToolbarUsesKnownCommands(const ToolbarTable& bar) {
    for (const ToolbarButton& b : bar.buttons)
        if (b.command != 0 && !IsCommand(b.command)) return false;
    return true;
}
static_assert(ToolbarUsesKnownCommands(kToolbar135) && ToolbarUsesKnownCommands(kToolbar136) &&
              ToolbarUsesKnownCommands(kToolbar128));
