#pragma once
// Process-wide presentation tables read by the owner-drawn controls, menus,
// toolbars and the navigation bar: the control bitmap slots, the control
// drawing style and the command icon table. They are used from the
// user-interface thread only.
#include <string>

inline constexpr int kControlBitmapSlots = 11;
inline constexpr int kCommandIconEntries = 200;

// Slots 0-10; setting another slot is ignored, reading one gives 0.
void SetControlBitmap(int slot, int resource);
int ControlBitmap(int slot);

// Sets the drawing level and returns the level in force; 0 or less only reads it.
int SetControlStyle(int level);

// Entry index of the command, or 200 when nothing was stored (table full, or a
// negative icon for a command without an entry). A negative icon frees the
// command's entry.
int SetCommandIcon(int command, int icon);
// Icon index of the command; -1 for command 0 or a command without an entry.
int CommandIcon(int command);

// The pairs every start-up puts into the command icon table, in order.
struct StartupCommandIcon {
    int command;
    int nameId;  // string table id of the command's short name
    int icon;
};
inline constexpr int kStartupCommandIcons = 32;
extern const StartupCommandIcon kStartupCommandIconTable[kStartupCommandIcons];
void FillStartupCommandIcons();
// Short name of a start-up command ("Neu", "Suchen" ...), empty for others.
const std::string& CommandShortName(int command);

// Back to the initial contents (for tests).
void ResetControlTables();
