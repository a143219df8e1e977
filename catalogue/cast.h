#pragma once
// The cast register: directors and actors kept once in "darsteller.dat",
// referred to by films through their Nummer. Name look-ups go through an
// in-memory cache of the whole register, built on first use.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/records.h"

class CDarsteller : public CDataSet {
public:
    static constexpr int kRecordSize = 64;
    enum { kRegisseur = 0, kDarsteller = 1 };

    CDarsteller();
    void Clear() override;
    void Serialize(CArchive& ar) override;
    CBase* GetFile() const override;

private:
    char reserved_[11];
};

// Type text: 2100 "Regisseur" / 2101 "Darsteller".
const std::string& CastTypeText(int typ);

// The cache: every occupied record in slot order, and the directors among
// them. Look-ups by number go through an index, so a list row costs the same
// whatever the size of the register; results are those of a scan in slot order.
class CastRegisterCache {
public:
    void Rebuild();  // walks "darsteller.dat"
    void Clear();
    void Add(int nummer, int typ, std::string_view name);

    // People by position, in slot order. Kept as packed tables rather than
    // one object per person: the register is read whole for every list.
    int Count() const { return static_cast<int>(nummers_.size()); }
    int NummerAt(int position) const { return nummers_[position]; }
    int TypeAt(int position) const { return types_[position]; }
    // Windows-1252.
    std::string_view NameAt(int position) const {
        return std::string_view(arena_).substr(nameStart_[position],
                                               nameStart_[position + 1] - nameStart_[position]);
    }
    // Positions of the directors, in slot order.
    const std::vector<int>& Directors() const { return directors_; }
    // The first person with a number, as a film's reference reads it: one
    // look instead of one per table (a list of many thousand films reads
    // ten references each, scattered over the register).
    struct NumberEntry {
        int position = -1;
        unsigned nameStart = 0;
        unsigned nameSize = 0;
        int typ = 0;
        bool sharedNumber = false;  // others hold the number too (NextWithSameNumber)
    };
    const NumberEntry* EntryOf(int nummer) const;
    std::string_view NameOf(const NumberEntry& e) const { return std::string_view(arena_).substr(e.nameStart, e.nameSize); }
    // Position of the first person with that number, -1 when none.
    int PositionOf(int nummer) const;
    // Further positions holding the same number (only for damaged registers).
    int NextWithSameNumber(int position) const { return sameNumber_[position]; }
    // Slots of "darsteller.dat" when the cache was built (-1: not built from the file).
    int BuiltFromSlots() const { return builtFromSlots_; }
    // People appended at the end of the register since it was built.
    void AddAppended(const std::vector<CDarsteller>& people);

private:
    int builtFromSlots_ = -1;
    std::vector<int> nummers_;
    std::vector<int> types_;
    std::vector<int> directors_;
    std::vector<int> sameNumber_;
    std::string arena_;                // all names back to back
    std::vector<unsigned> nameStart_ = {0};
    // Number -> its first person: a flat table for the usual small numbers
    // (position -1: nobody), a hash map for the rest.
    std::vector<NumberEntry> dense_;
    std::unordered_map<int, NumberEntry> sparse_;
};

// The process-wide cache; built on first use and when reload is true.
const CastRegisterCache& CastCache(bool reload = false);
// Drops the cache; the next use builds it again.
void ResetCastCache();
// People this process has just appended at the end of the register from
// `firstSlot` on: added to a built cache when `inStep` (nobody else has written
// the register since this process last did) and the cache ends at firstSlot;
// otherwise the cache is read again.
void CastCacheAppended(const std::vector<CDarsteller>& people, int firstSlot, bool inStep);
// The cache, rebuilt first when one of the references is a person it does not
// know and "darsteller.dat" has changed size since it was built: another
// instance has added people meanwhile (an import, its editor).
const CastRegisterCache& CastCacheKnowing(const int* refs, int count);

// Name and type of the person with that number; unknown: empty and Typ 0.
std::string CastName(int nummer, int& typ);
std::string CastName(int nummer);
// Names of the directors among the references, in register order, each once.
std::string DirectorNames(const int refs[50]);
// Names of the actors among the references, in reference order (at most max).
std::string ActorNames(const int refs[50], int max = 50);
// The same, appended to `out` (list rows reuse their buffers).
void AppendDirectorNames(const int refs[50], std::string& out);
void AppendActorNames(const int refs[50], int max, std::string& out);
// Nummer of the first person of that type whose name equals `name` without
// blanks, dashes and commas and ignoring case; 0 when none.
int FindCastMember(const std::string& name, int typ);

// The film editor's "Hinzufügen": checks, finds or creates the person and
// puts its number into the first free place. Gives the place, or -1 after a
// message (too short, list full, already there) or a failed append.
int AddCastToFilm(const std::string& name, int typ, int refs[50]);
// The editor's "Löschen": message without selection, else asks; on OK sets
// the first place holding each selected number to 0. False when nothing changed.
bool RemoveCastFromFilm(const std::vector<int>& selected, int refs[50]);
// The register's "Löschen": asks (136); on OK deletes each selected person
// and reloads the cache. Gives the number deleted.
int DeleteCastMembers(const std::vector<int>& selected);
