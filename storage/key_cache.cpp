/*
 * Answers key allocation from memory instead of a file walk. For each Extern value, uses_ counts
 * the slots that hold it, and runs_ keeps the held values as merged runs of consecutive numbers,
 * so finding the smallest free value at or above a start takes one map lookup. A free slot
 * remembers the Extern it still holds, and that value stays held until Occupy reuses the slot.
 */
#include "storage/key_cache.h"

#include <algorithm>
#include <iterator>

namespace {
// Numbers from this value on are not counted for the next Nummer.
constexpr int kNummerLimit = 30000000;
}  // namespace

void KeyCache::Clear() {
    slots_ = 0;
    nummerAbove_ = 0;
    free_.clear();
    uses_.clear();
    runs_.clear();
}

void KeyCache::NoteNummer(int nummer) {
    if (nummer < kNummerLimit && nummer >= nummerAbove_) nummerAbove_ = nummer + 1;
}

void KeyCache::AddSlot(int slot, bool occupied, int nummer, int externKey) {
    if (!occupied) free_.emplace(slot, externKey);
    NoteNummer(nummer);
    Use(externKey);
}

// A file of 10 slots whose largest Nummer is 4 still gives 11.
int KeyCache::NextNummer() const { return std::max(nummerAbove_, slots_ + 1); }

int KeyCache::FirstFreeSlot() const { return free_.empty() ? slots_ : free_.begin()->first; }

// Takes the run that starts at or below start; since adjacent runs are always merged, the first
// value after a run that reaches start is free. With runs 1-5 and 8-9, start 3 gives 6 and start 7
// gives 7.
int KeyCache::FreeExternFrom(int start) const {
    auto it = runs_.upper_bound(start);
    if (it == runs_.begin()) return start;
    --it;
    return it->second >= start ? it->second + 1 : start;
}

void KeyCache::Occupy(int slot, int nummer, int externKey, int slots) {
    auto it = free_.find(slot);
    if (it != free_.end()) {
        // The deleted record that held the slot no longer keeps its Extern.
        Release(it->second);
        free_.erase(it);
    }
    NoteNummer(nummer);
    Use(externKey);
    slots_ = std::max(slots_, slots);
}

void KeyCache::Use(int value) {
    // Only the first holder of a value changes the runs. long long keeps value + 1 from
    // overflowing at the int maximum.
    if (++uses_[value] > 1) return;
    // Join the runs that end just below and begin just above the value.
    long long first = value, last = value;
    // Adding 6 to runs 1-5 and 7-9 first absorbs 7-9 and then 1-5, leaving one run 1-9.
    auto after = runs_.upper_bound(value);
    if (after != runs_.end() && static_cast<long long>(after->first) == last + 1) {
        last = after->second;
        after = runs_.erase(after);
    }
    if (after != runs_.begin()) {
        auto before = std::prev(after);
        if (static_cast<long long>(before->second) + 1 == first) {
            first = before->first;
            runs_.erase(before);
        }
    }
    runs_.emplace(static_cast<int>(first), static_cast<int>(last));
}

// Only the release by the last holder frees the value; the run that holds it splits around it, so
// releasing 5 from 1-9 leaves 1-4 and 6-9.
void KeyCache::Release(int value) {
    auto used = uses_.find(value);
    if (used == uses_.end() || --used->second > 0) return;
    uses_.erase(used);
    auto it = std::prev(runs_.upper_bound(value));
    const int first = it->first, last = it->second;
    runs_.erase(it);
    if (first < value) runs_.emplace(first, value - 1);
    if (value < last) runs_.emplace(value + 1, last);
}
