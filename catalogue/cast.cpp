/*
 * Keeps the person records and one process-wide in-memory copy of the cast register, and answers
 * name look-ups by number from that copy. Rebuild walks "darsteller.dat" and passes each person it
 * yields to Add, which packs number, type and name into parallel tables and indexes the number in
 * a flat table or a hash map. CastCacheKnowing and CastCacheAppended decide when the copy is read
 * again or only extended. The name helpers read a film's 50 references through the copy, while the
 * editing functions show messages, write the file and then reload the copy.
 */
#include "catalogue/cast.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/text_ids.h"
#include "app/ui_port.h"
#include "catalogue/name_rules.h"
#include "catalogue/record_files.h"
#include "resources/string_table.h"

CDarsteller::CDarsteller() { CDarsteller::Clear(); }

// Also zeroes the 11 reserved bytes, so a record written from a fresh object carries no leftover
// bytes there.
void CDarsteller::Clear() {
    CDataSet::Clear();
    std::memset(reserved_, 0, sizeof reserved_);
}

// The reserved bytes follow the base fields in the archive, so reading and writing keep the same
// record layout.
void CDarsteller::Serialize(CArchive& ar) {
    CDataSet::Serialize(ar);
    ar.Bytes(reserved_, sizeof reserved_);
}

CBase* CDarsteller::GetFile() const { return &CDarstellerBase::For<CDarsteller>(); }

// Type 0 gives string 2100; every other value gives 2101.
const std::string& CastTypeText(int typ) { return LoadString(typ == 0 ? 2100 : 2101); }

// --- the cache ----------------------------------------------------------------

void CastRegisterCache::Clear() {
    nummers_.clear();
    directors_.clear();
    sameNumber_.clear();
    types_.clear();
    arena_.clear();
    // nameStart_ always holds one entry more than there are people, because NameAt reads the
    // starts of position and position + 1. The leading 0 must therefore survive a Clear.
    nameStart_.assign(1, 0);
    dense_.clear();
    sparse_.clear();
}

void CastRegisterCache::Add(int nummer, int typ, std::string_view name) {
    // Count() before the push_back is the index the new person gets in every table.
    int position = Count();
    nummers_.push_back(nummer);
    sameNumber_.push_back(-1);
    types_.push_back(typ);
    arena_ += name;
    // The end of this name is also the start of the next one.
    nameStart_.push_back(static_cast<unsigned>(arena_.size()));
    if (typ == 0) directors_.push_back(position);
    // A number already indexed keeps its entry pointing at its first person. The newcomer is
    // chained behind the last person holding that number, so a walk along NextWithSameNumber meets
    // them in slot order.
    if (NumberEntry* known = const_cast<NumberEntry*>(EntryOf(nummer))) {
        known->sharedNumber = true;
        // Keep slot order among people sharing a number.
        int first = known->position;
        while (sameNumber_[first] >= 0) first = sameNumber_[first];
        sameNumber_[first] = position;
        return;
    }
    // nameStart_[position] is where this name begins, since the end was pushed just above.
    const NumberEntry entry{position, nameStart_[position], static_cast<unsigned>(name.size()), typ, false};
    // The flat table stays small against the register even for odd numbers.
    if (nummer >= 0 && (nummer < 65536 || nummer / 16 < Count())) {
        // resize fills the gap with default entries whose position is -1, which means nobody.
        if (nummer >= static_cast<int>(dense_.size())) dense_.resize(nummer + 1);
        dense_[nummer] = entry;
    } else {
        sparse_.emplace(nummer, entry);
    }
}

void CastRegisterCache::Rebuild() {
    Clear();
    CDarsteller person;
    // Sized once from the file: growing tables of many thousand people
    // would copy them over and over.
    if (CBase* file = person.GetFile()) {
        // Records the file's slot count, clamped at 0. CastCacheKnowing and CastCacheAppended
        // later compare this count with the file.
        builtFromSlots_ = std::max(file->RecordCount(), 0);
        const size_t slots = static_cast<size_t>(builtFromSlots_);
        nummers_.reserve(slots);
        sameNumber_.reserve(slots);
        types_.reserve(slots);
        nameStart_.reserve(slots + 1);
        // 24 bytes per name is only a reserve estimate; the arena grows past it when names are
        // longer.
        arena_.reserve(slots * 24);
    }
    // strnlen stops at kNameSize, so a name field without a terminator is cut at the field's size.
    while (person.Next())
        Add(person.Nummer, person.Typ,
            std::string_view(person.Name, strnlen(person.Name, CDarsteller::kNameSize)));
}

void CastRegisterCache::AddAppended(const std::vector<CDarsteller>& people) {
    for (const CDarsteller& person : people) {
        // As a walk would meet the slot: only occupied people count.
        if (person.Belegt != 0)
            Add(person.Nummer, person.Typ,
                std::string_view(person.Name, strnlen(person.Name, CDarsteller::kNameSize)));
    }
    // Counts every slot written, free ones too, so BuiltFromSlots keeps matching the file. For
    // example, built from 1000 slots with 3 appended, it becomes 1003.
    builtFromSlots_ += static_cast<int>(people.size());
}

const CastRegisterCache::NumberEntry* CastRegisterCache::EntryOf(int nummer) const {
    // Numbers inside the flat table are answered from it alone; position -1 there gives nullptr.
    if (nummer >= 0 && nummer < static_cast<int>(dense_.size()))
        return dense_[nummer].position >= 0 ? &dense_[nummer] : nullptr;
    // Skips hashing when no number ever went to the map.
    if (sparse_.empty()) return nullptr;
    auto it = sparse_.find(nummer);
    return it == sparse_.end() ? nullptr : &it->second;
}

int CastRegisterCache::PositionOf(int nummer) const {
    const NumberEntry* e = EntryOf(nummer);
    return e ? e->position : -1;
}

namespace {

// A function-local static, created on the first call and shared by every caller in the process.
std::unique_ptr<CastRegisterCache>& CacheSlot() {
    static std::unique_ptr<CastRegisterCache> cache;
    return cache;
}

}  // namespace

// A reload rebuilds the same object in place. References handed out earlier stay valid but show
// the new content.
const CastRegisterCache& CastCache(bool reload) {
    auto& cache = CacheSlot();
    if (!cache) {
        cache = std::make_unique<CastRegisterCache>();
        cache->Rebuild();
    } else if (reload) {
        cache->Rebuild();
    }
    return *cache;
}

// Destroys the object, so references from earlier CastCache calls must not be used afterwards.
void ResetCastCache() { CacheSlot().reset(); }

void CastCacheAppended(const std::vector<CDarsteller>& people, int firstSlot, bool inStep) {
    auto& cache = CacheSlot();
    // Not built yet: its first use reads the register as it is then.
    if (!cache) return;
    // For example, a cache built from 1000 slots, with this process appending 3 people from slot
    // 1000 in step, is extended to 1003. If firstSlot is 1002 because someone else wrote 2 slots,
    // or the process was not in step, the cache is read whole again.
    if (inStep && cache->BuiltFromSlots() == firstSlot) cache->AddAppended(people);
    else cache->Rebuild();
}

const CastRegisterCache& CastCacheKnowing(const int* refs, int count) {
    const CastRegisterCache& cache = CastCache();
    for (int i = 0; i < count; ++i) {
        // References below 1 are empty places, and known numbers need nothing.
        if (refs[i] < 1 || cache.PositionOf(refs[i]) >= 0) continue;
        // Unknown: a damaged reference, or someone new. Only a changed file
        // can hold someone new, and asking it costs one look at its size.
        CDarsteller person;
        CBase* file = person.GetFile();
        if (file && file->RecordCount() != cache.BuiltFromSlots()) return CastCache(true);
        // Stops at the first unknown reference: a single size check answers for all of them.
        break;
    }
    return cache;
}

std::string CastName(int nummer, int& typ) {
    const CastRegisterCache& cache = CastCacheKnowing(&nummer, 1);
    int p = cache.PositionOf(nummer);
    // An unknown number gives type 0 and an empty name.
    typ = p < 0 ? 0 : cache.TypeAt(p);
    return p < 0 ? std::string() : std::string(cache.NameAt(p));
}

std::string CastName(int nummer) {
    int typ;
    return CastName(nummer, typ);
}

void AppendDirectorNames(const int refs[50], std::string& out) {
    const CastRegisterCache& cache = CastCacheKnowing(refs, 50);
    // Every director record whose number occurs among the references, in the
    // register's order: gather their positions, then sort.
    struct Found {
        int position;
        std::string_view name;
        bool operator<(const Found& o) const { return position < o.position; }
        bool operator==(const Found& o) const { return position == o.position; }
    };
    // 50 references, each possibly chained to several people sharing a number. Entries past 100
    // are dropped.
    Found found[100];
    int n = 0;
    for (int i = 0; i < 50; ++i) {
        if (refs[i] < 1) continue;
        const CastRegisterCache::NumberEntry* e = cache.EntryOf(refs[i]);
        if (!e) continue;
        if (!e->sharedNumber) {
            if (e->typ == 0 && n < 100) found[n++] = {e->position, cache.NameOf(*e)};
            continue;
        }
        // A shared number walks its whole chain and collects every director on it, not only the
        // first person.
        for (int p = e->position; p >= 0 && n < 100; p = cache.NextWithSameNumber(p))
            if (cache.TypeAt(p) == 0) found[n++] = {p, cache.NameAt(p)};
    }
    // Sorting by position gives register order. unique then drops repeats, which arise when a
    // number occurs twice among the references. For example, refs {7, 7, 3}, with 3 at position 2
    // and 7 at position 10, gives "name of 3, name of 7".
    std::sort(found, found + n);
    n = static_cast<int>(std::unique(found, found + n) - found);
    bool first = true;
    for (int i = 0; i < n; ++i) {
        std::string_view name = found[i].name;
        // Empty names are skipped without leaving a separator behind.
        if (name.empty()) continue;
        if (!first) out += ", ";
        out += name;
        first = false;
    }
}

// Unlike the directors, this reads only the first person of each number, in reference order. A
// number occurring twice is listed twice. max counts names actually appended.
void AppendActorNames(const int refs[50], int max, std::string& out) {
    const CastRegisterCache& cache = CastCacheKnowing(refs, 50);
    int shown = 0;
    for (int i = 0; i < 50 && shown < max; ++i) {
        if (refs[i] < 1) continue;
        const CastRegisterCache::NumberEntry* e = cache.EntryOf(refs[i]);
        if (!e || e->typ != 1) continue;
        std::string_view name = cache.NameOf(*e);
        if (name.empty()) continue;
        if (shown) out += ", ";
        out += name;
        ++shown;
    }
}

std::string DirectorNames(const int refs[50]) {
    std::string out;
    AppendDirectorNames(refs, out);
    return out;
}

std::string ActorNames(const int refs[50], int max) {
    std::string out;
    AppendActorNames(refs, max, out);
    return out;
}

// A linear scan that normalises every stored name on each call. The first match in slot order
// wins.
int FindCastMember(const std::string& name, int typ) {
    const std::string key = NormalizeName(name);
    const CastRegisterCache& cache = CastCache();
    for (int p = 0; p < cache.Count(); ++p)
        if (cache.TypeAt(p) == typ && NormalizeName(cache.NameAt(p)) == key) return cache.NummerAt(p);
    return 0;
}

// --- editing a film's cast ---------------------------------------------------

namespace {

// The cache may be older than the file: another instance may have added the
// person meanwhile. Looks in the file and appends only when the name is not
// there, both under the append lock. Gives the Nummer, 0 on failure.
int AddCastMemberOnce(const std::string& name, int typ) {
    const std::string key = NormalizeName(name);
    CDarsteller person;
    int nummer = 0;
    // The lambda runs under the file's append lock, so the search and the append cannot interleave
    // with another instance's append.
    person.GetFile()->WithAppendLock([&] {
        CDarsteller stored;
        while (stored.Next()) {
            if (stored.Typ == typ && NormalizeName(stored.GetName()) == key) {
                nummer = stored.Nummer;
                stored.StopIteration();
            }
        }
        // Already stored: the existing Nummer is used and nothing is written.
        if (nummer != 0) return true;
        person.SetName(name);
        person.Typ = typ;
        // A failed append leaves nummer at 0, which the caller treats as failure.
        if (!person.Append()) return false;
        nummer = person.Nummer;
        return true;
    });
    return nummer;
}

}  // namespace

int AddCastToFilm(const std::string& name, int typ, int refs[50]) {
    // Names of three bytes or fewer are refused with message 31001.
    if (name.size() <= 3) {
        NewMessageBox(31001, MB_ICONINFORMATION);
        return -1;
    }
    const std::string key = NormalizeName(name);
    int freePlace = -1;
    bool duplicate = false;
    // One pass over the references finds the first free place (a value below 1) and whether a
    // person of the same type with the same normalised name is already referenced.
    for (int i = 0; i < 50; ++i) {
        if (refs[i] < 1) {
            if (freePlace < 0) freePlace = i;
            continue;
        }
        int refTyp;
        std::string refName = CastName(refs[i], refTyp);
        if (refTyp == typ && NormalizeName(refName) == key) duplicate = true;
    }
    if (freePlace < 0) {
        NewMessageBox(151, MB_ICONINFORMATION);
        return -1;
    }
    if (duplicate) {
        NewMessageBox(FormatText(kTextCastExists, name), MB_ICONINFORMATION);
        return -1;
    }
    // The cache is searched first. Only an unknown name reaches the file, and the cache is
    // reloaded afterwards even when the append failed.
    int nummer = FindCastMember(name, typ);
    if (nummer == 0) {
        nummer = AddCastMemberOnce(name, typ);
        CastCache(true);
        if (nummer == 0) return -1;
    }
    refs[freePlace] = nummer;
    return freePlace;
}

bool RemoveCastFromFilm(const std::vector<int>& selected, int refs[50]) {
    if (selected.empty()) {
        NewMessageBox(31003, MB_ICONINFORMATION);
        return false;
    }
    // Abbrechen is the default: Enter must not remove people.
    if (NewMessageBox(31004, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) return false;
    for (int nummer : selected) {
        // Only the first place holding each number is cleared. Selected numbers not among the
        // references are ignored.
        int* place = std::find(refs, refs + 50, nummer);
        if (place != refs + 50) *place = 0;
    }
    return true;
}

int DeleteCastMembers(const std::vector<int>& selected) {
    if (selected.empty()) return 0;
    if (NewMessageBox(136, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) return 0;
    int deleted = 0;
    for (int nummer : selected) {
        CDarsteller person;
        // Numbers below 1 are skipped, and only successful deletes are counted.
        if (nummer > 0 && person.Delete(nummer)) ++deleted;
    }
    // Reloaded after the confirmation even when nothing was deleted.
    CastCache(true);
    return deleted;
}
