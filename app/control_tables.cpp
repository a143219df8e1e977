/*
 * Keeps three process-wide presentation tables in file-scope variables: eleven control bitmap
 * slots, a drawing style level, and 200 command-to-icon entries packed into 32-bit words.
 * SetCommandIcon keeps at most one entry per command, and FillStartupCommandIcons loads the
 * constant start-up pairs through it in table order. CommandShortName searches that constant
 * table, not the live entries. ResetControlTables returns all three tables to their starting
 * contents.
 */
#include "app/control_tables.h"

#include <cstdint>

#include "resources/string_table.h"

namespace {

// ResetControlTables restores g_bitmaps from this copy of its initializer, so the two lists must
// stay equal.
constexpr int kInitialBitmaps[kControlBitmapSlots] = {101, 104, 107, 102, 108, 103, 102, 0, 0, 0, 0};

int g_bitmaps[kControlBitmapSlots] = {101, 104, 107, 102, 108, 103, 102, 0, 0, 0, 0};
int g_style = 1;
// Command in the high half, icon in the low half; command 0 marks a free entry.
uint32_t g_icons[kCommandIconEntries] = {};

int CommandOf(uint32_t entry) { return static_cast<int>(entry >> 16); }

}  // namespace

const StartupCommandIcon kStartupCommandIconTable[kStartupCommandIcons] = {
    {57664, 30000, 4},  {40004, 30001, 13}, {57665, 30002, 43}, {32778, 30003, 63},
    {32794, 30004, 64}, {32796, 30005, 65}, {32790, 30006, 66}, {32774, 30007, 36},
    {32786, 30008, 62}, {32776, 30009, 27}, {32814, 30010, 0},  {32808, 30011, 0},
    {32810, 30012, 12}, {32817, 30013, 20}, {32805, 30014, 20}, {32823, 30015, 46},
    {32812, 30016, 60}, {32833, 30017, 3},  {32835, 30018, 3},  {32839, 30019, 26},
    {32781, 30020, 0},  {32827, 30021, 62}, {32825, 30022, 33}, {32829, 30023, 67},
    {32831, 30024, 68}, {32787, 30025, 49}, {32837, 30026, 40}, {32844, 30027, 66},
    {32854, 30028, 70}, {32856, 30029, 21}, {32848, 30030, 46}, {32852, 30031, 69},
};

void SetControlBitmap(int slot, int resource) {
    if (slot >= 0 && slot < kControlBitmapSlots) g_bitmaps[slot] = resource;
}

int ControlBitmap(int slot) {
    return (slot >= 0 && slot < kControlBitmapSlots) ? g_bitmaps[slot] : 0;
}

int SetControlStyle(int level) {
    if (level > 0) g_style = level;
    return g_style;
}

// One pass looks for the command's entry and also remembers the first free one, so a command is
// added only after the whole table shows it has no entry. On an empty table, SetCommandIcon(57664,
// 4) stores (57664 << 16) | 4 at index 0 and returns 0.
int SetCommandIcon(int command, int icon) {
    const uint32_t cmd = static_cast<uint16_t>(command);
    int firstFree = -1;
    for (int i = 0; i < kCommandIconEntries; ++i) {
        uint32_t& e = g_icons[i];
        // The cmd != 0 test keeps command 0 from matching free entries, whose high half is 0.
        if (cmd != 0 && (e >> 16) == cmd) {
            e = icon < 0 ? 0 : (cmd << 16) | static_cast<uint16_t>(icon);
            return i;
        }
        if (firstFree < 0 && CommandOf(e) == 0) firstFree = i;
    }
    // Command 0 would read as a free entry, so it is never stored.
    if (icon < 0 || firstFree < 0 || cmd == 0) return kCommandIconEntries;
    g_icons[firstFree] = (cmd << 16) | static_cast<uint16_t>(icon);
    return firstFree;
}

// The scan returns the first match, which is the only one, since SetCommandIcon never stores a
// command twice.
int CommandIcon(int command) {
    const uint32_t cmd = static_cast<uint16_t>(command);
    if (cmd == 0) return -1;
    for (uint32_t e : g_icons)
        if ((e >> 16) == cmd) return static_cast<int>(e & 0xFFFF);
    return -1;
}

// The 32 start-up commands are distinct, so on an empty table they take entries 0 to 31 in table
// order.
void FillStartupCommandIcons() {
    for (const auto& p : kStartupCommandIconTable) SetCommandIcon(p.command, p.icon);
}

const std::string& CommandShortName(int command) {
    static const std::string empty;
    for (const auto& p : kStartupCommandIconTable)
        if (p.command == command) return LoadString(p.nameId);
    return empty;
}

void ResetControlTables() {
    for (int i = 0; i < kControlBitmapSlots; ++i) g_bitmaps[i] = kInitialBitmaps[i];
    g_style = 1;
    for (auto& e : g_icons) e = 0;
}
