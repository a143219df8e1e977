#pragma once
// The keys of a record file as its key allocation sees them, kept between
// appends so that an append need not read the whole file again: the slot
// count, the largest Nummer, the free slots and the Extern values that slots
// hold (deleted records' included). Filled by one walk over the file, then
// kept current with each record this process appends.
#include <map>
#include <unordered_map>

class KeyCache {
public:
    void Clear();
    // One slot as the walk meets it (a partial last slot is not added).
    void AddSlot(int slot, bool occupied, int nummer, int externKey);
    void SetSlotCount(int slots) { slots_ = slots; }

    // The largest Nummer below the limit plus one, at least slot count + 1.
    int NextNummer() const;
    // The first free slot, else the slot count (append at the end).
    int FirstFreeSlot() const;
    // The smallest value >= start that no slot holds as its Extern.
    int FreeExternFrom(int start) const;
    // A record was written into `slot`, a free one or the one at the end;
    // the file now has `slots` slots.
    void Occupy(int slot, int nummer, int externKey, int slots);

private:
    void Use(int value);
    void Release(int value);
    void NoteNummer(int nummer);

    int slots_ = 0;
    int nummerAbove_ = 0;               // largest Nummer below the limit + 1
    std::map<int, int> free_;           // free slot -> the Extern it still holds
    std::unordered_map<int, int> uses_; // Extern -> how many slots hold it
    std::map<int, int> runs_;           // first -> last of each run of held Extern values
};
