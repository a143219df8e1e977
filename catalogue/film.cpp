#include "catalogue/film.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "app/global_daten.h"
#include "app/text_ids.h"
#include "app/ui_port.h"
#include "catalogue/cast.h"
#include "catalogue/cast_index.h"
#include "catalogue/category_lists.h"
#include "catalogue/name_rules.h"
#include "catalogue/record_files.h"
#include "resources/string_table.h"

namespace {

void CopyText(char* field, size_t size, const std::string& text) {
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, size - n);
}

std::string FieldString(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

// Names of the flagged, named slots of a list in slot order.
void AppendFlaggedNames(const CGruppen& list, const int* flags, size_t cut, std::string& out) {
    bool first = true;
    for (int slot = 0; slot < CFilm::kCategorySlots; ++slot) {
        if (!flags[slot]) continue;
        const std::string& name = list.GetEntryName(slot);
        if (name.empty()) continue;
        if (!first) out += ", ";
        out.append(name, 0, cut ? cut : std::string::npos);
        first = false;
    }
}

std::string Trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Flags from names against one category list; unknown names are added when
// `add` is set. Gives whether the list changed.
bool FlagsFromNames(CGruppen& list, const std::vector<std::string>& names, int* flags, bool add) {
    std::fill(flags, flags + CFilm::kCategorySlots, 0);
    std::vector<std::string> slotNames(list.GetCapacity());
    for (int slot = 0; slot < list.GetCapacity(); ++slot)
        slotNames[slot] = NormalizeName(list.GetEntryName(slot));
    bool added = false;
    for (const std::string& name : names) {
        std::string key = NormalizeName(name);
        if (key.empty()) continue;
        auto hit = std::find(slotNames.begin(), slotNames.end(), key);
        int slot = hit == slotNames.end() ? -1 : static_cast<int>(hit - slotNames.begin());
        if (slot < 0 && add) {
            slot = list.FindFreeSlot();
            if (slot < 0) continue;
            list.SetEntryName(slot, Trimmed(name));
            slotNames[slot] = NormalizeName(list.GetEntryName(slot));
            added = true;
        }
        if (slot >= 0 && slot < CFilm::kCategorySlots) flags[slot] = 1;
    }
    return added;
}

}  // namespace

CFilm::CFilm() { CFilm::Clear(); }

void CFilm::Clear() {
    CDataSet::Clear();
    Jahrgang = 0;
    std::memset(Titel, 0, sizeof Titel);
    std::memset(Beschreibung, 0, sizeof Beschreibung);
    std::memset(Cover, 0, sizeof Cover);
    std::fill(std::begin(Genres), std::end(Genres), 0);
    std::fill(std::begin(Sprachen), std::end(Sprachen), 0);
    FSK = 0;
    Besitzer = 0;
    std::fill(std::begin(Darsteller), std::end(Darsteller), 0);
    Laufzeit = 0;
    VerliehenAm.Clear();
    Lagerort = 0;
    Bewertung = 0;
    OnlineId = 0;
    Medium = 0;
    Erfasst.Today();
    std::memset(Barcode, 0, sizeof Barcode);
    OnlineQuelle = 0;
    std::fill(std::begin(reservedFlags_), std::end(reservedFlags_), 0);
    std::memset(reserved_, 0, sizeof reserved_);
}

void CFilm::Serialize(CArchive& ar) {
    CDataSet::Serialize(ar);
    ar.Int(Jahrgang);
    ar.Bytes(Titel, sizeof Titel);
    ar.Bytes(Beschreibung, sizeof Beschreibung);
    ar.Bytes(Cover, sizeof Cover);
    ar.Flags(Genres, kCategorySlots);
    ar.Flags(Sprachen, kCategorySlots);
    ar.Byte(FSK);
    ar.Byte(Besitzer);
    ar.Ints(Darsteller, kCastPlaces);
    ar.Short(Laufzeit);
    ar.Date(VerliehenAm);
    ar.Byte(Lagerort);
    ar.Byte(Bewertung);
    ar.Int(OnlineId);
    ar.Byte(Medium);
    ar.Date(Erfasst);
    ar.Bytes(Barcode, sizeof Barcode);
    int* f = reservedFlags_;
    ar.EightFlags(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    // The first byte of what used to be reserved (always 0 there): older files read the original protocol.
    ar.Byte(OnlineQuelle);
    ar.Bytes(reserved_, sizeof reserved_);
}

CBase* CFilm::GetFile() const { return &CFilmBase::For<CFilm>(); }

std::string CFilm::GetTitel() const { return FieldString(Titel, sizeof Titel); }
std::string CFilm::GetBeschreibung() const { return FieldString(Beschreibung, sizeof Beschreibung); }
std::string CFilm::GetCover() const { return FieldString(Cover, sizeof Cover); }
std::string CFilm::GetBarcode() const { return FieldString(Barcode, sizeof Barcode); }
void CFilm::SetTitel(const std::string& t) { CopyText(Titel, sizeof Titel, t); }
void CFilm::SetBeschreibung(const std::string& t) { CopyText(Beschreibung, sizeof Beschreibung, t); }
void CFilm::SetCover(const std::string& t) { CopyText(Cover, sizeof Cover, t); }
void CFilm::SetBarcode(const std::string& t) { CopyText(Barcode, kBarcodeMax + 1, t); }

void CFilm::SetGenre(int slot, bool on) {
    if (slot >= 0 && slot < kCategorySlots) Genres[slot] = on ? 1 : 0;
}
bool CFilm::HasGenre(int slot) const { return slot >= 0 && slot < kCategorySlots && Genres[slot]; }
void CFilm::SetSprache(int slot, bool on) {
    if (slot >= 0 && slot < kCategorySlots) Sprachen[slot] = on ? 1 : 0;
}
bool CFilm::HasSprache(int slot) const {
    return slot >= 0 && slot < kCategorySlots && Sprachen[slot];
}
void CFilm::SetDarsteller(int place, int nummer) {
    if (place >= 0 && place < kCastPlaces) Darsteller[place] = nummer;
}
int CFilm::GetDarsteller(int place) const {
    return place >= 0 && place < kCastPlaces ? Darsteller[place] : 0;
}

void CFilm::Lend(const std::string& borrower) {
    VerliehenAm.Today();
    SetName(borrower);
}

void CFilm::Return() {
    VerliehenAm.Clear();
    SetName(std::string());
}

std::string CFilm::FieldText(int kind) const {
    std::string out;
    AppendFieldText(kind, out);
    return out;
}

void CFilm::AppendFieldText(int kind, std::string& out) const {
    switch (kind) {
        case kFieldTitel: out.append(Titel, strnlen(Titel, sizeof Titel)); break;
        case kFieldSprachen: AppendFlaggedNames(LanguageList(), Sprachen, 0, out); break;
        case kFieldGenres: AppendFlaggedNames(GenreList(), Genres, 0, out); break;
        case kFieldRegie: AppendDirectorNames(Darsteller, out); break;
        case kFieldDarsteller: AppendActorNames(Darsteller, kCastPlaces, out); break;
        case kFieldFskLang:
            if (FSK >= 0 && FSK <= 5) out += LoadString(2080 + FSK);
            break;
        case kFieldFskKurz:
            if (FSK >= 0 && FSK <= 5) out += LoadString(2132 + FSK);
            break;
        case kFieldLaufzeit:
            if (Laufzeit == 0) {
                out += LoadString(135);
            } else {
                out += std::to_string(Laufzeit);
                out += " min.";
            }
            break;
        case kFieldJahrgang: out += std::to_string(Jahrgang); break;
        case kFieldSprachenKurz: AppendFlaggedNames(LanguageList(), Sprachen, 3, out); break;
        case kFieldDarstellerKurz: AppendActorNames(Darsteller, 3, out); break;
        case kFieldMedium: out += MediumList().GetEntryName(Medium); break;
        case kFieldBesitzer: out += OwnerList().GetEntryName(Besitzer); break;
        case kFieldLagerort: out += LocationList().GetEntryName(Lagerort); break;
        default: break;
    }
}

// --- film numbers -------------------------------------------------------------

void PrepareNewFilm(CFilm& film) {
    film.Extern = CGlobalDaten().GetInt("Nummer", 0);
    film.AssignFreeExtern();
    CDatum today;
    today.Today();
    film.Jahrgang = today.Year;
}

bool CheckFilmNumber(const CFilm& edited, int number) {
    CFilm other;
    if (!other.LoadByExtern(number)) return true;
    if (edited.Belegt == 1 && other.Nummer == edited.Nummer) return true;
    NewMessageBox(FormatText(kTextFilmNumberTaken, other.GetTitel()), MB_ICONINFORMATION);
    return false;
}

void RememberFilmNumber(int number) { CGlobalDaten().WriteInt("Nummer", number); }

// --- names to references -----------------------------------------------------

void GenreFlagsFromNames(const std::vector<std::string>& names, int flags[CFilm::kCategorySlots]) {
    FlagsFromNames(GenreList(), names, flags, false);
}

void LanguageFlagsFromNames(const std::vector<std::string>& names,
                            int flags[CFilm::kCategorySlots]) {
    CGruppen& languages = LanguageList();
    if (!FlagsFromNames(languages, names, flags, true)) return;
    // Names were added to this process's copy: add them to the file as it is
    // now instead, so that entries of other instances are matched, not lost.
    languages.Update([&](CGruppen& current) { return FlagsFromNames(current, names, flags, true); });
}

namespace {

struct WantedCast {
    std::string name;  // as given, at most 39 characters
    std::string key;   // normalised; empty once used
};

std::mutex& CastIndexMutex() {
    static std::mutex mutex;
    return mutex;
}

// Guarded by CastIndexMutex: the import's worker and the windows both take people over.
CastNameIndex& TheCastIndex() {
    static CastNameIndex index;
    return index;
}

// Fills refs as a walk of the register in slot order would: every occupied
// person takes the first unused wanted name of its type that is equal to its
// own, and the people so matched fill the places in slot order, at most 50.
// Gives the number filled; the wanted names matched are cleared.
int MatchIndex(const CastNameIndex& index, std::vector<WantedCast> (&wanted)[2],
               int refs[CFilm::kCastPlaces]) {
    std::fill(refs, refs + CFilm::kCastPlaces, 0);
    std::vector<CastNameIndex::Person> hits;
    for (int typ = 0; typ < 2; ++typ) {
        // Twins in the register answer a name given twice, one each.
        std::unordered_map<std::string, size_t> taken;
        for (WantedCast& w : wanted[typ]) {
            if (w.key.empty()) continue;
            const std::vector<CastNameIndex::Person>* people = index.Find(typ, w.key);
            size_t& n = taken[w.key];
            if (!people || n >= people->size()) continue;
            hits.push_back((*people)[n++]);
            w.key.clear();
        }
    }
    std::sort(hits.begin(), hits.end(),
              [](const CastNameIndex::Person& a, const CastNameIndex::Person& b) { return a.slot < b.slot; });
    const int filled = std::min(static_cast<int>(hits.size()), CFilm::kCastPlaces);
    for (int i = 0; i < filled; ++i) refs[i] = hits[i].nummer;
    return filled;
}

bool AllMatched(const std::vector<WantedCast> (&wanted)[2], int filled) {
    if (filled >= CFilm::kCastPlaces) return true;
    for (const auto& list : wanted)
        for (const WantedCast& w : list)
            if (!w.key.empty()) return false;
    return true;
}

}  // namespace

int CastRefsFromNames(const std::vector<std::string>& directors,
                      const std::vector<std::string>& actors, int refs[CFilm::kCastPlaces]) {
    auto prepare = [](const std::vector<std::string>& names) {
        std::vector<WantedCast> out;
        for (const std::string& n : names) {
            std::string cut = n.substr(0, CDataSet::kNameSize - 1);
            out.push_back({cut, NormalizeName(cut)});
        }
        return out;
    };
    const std::vector<WantedCast> given[2] = {prepare(directors), prepare(actors)};
    std::vector<WantedCast> wanted[2] = {given[0], given[1]};
    CDarsteller probe;
    CBase* file = probe.GetFile();
    std::lock_guard<std::mutex> guard(CastIndexMutex());
    CastNameIndex& index = TheCastIndex();
    // Usually everybody is known already: no lock needed for that.
    if (!index.Current(*file)) index.Read(*file);
    if (AllMatched(wanted, MatchIndex(index, wanted, refs))) return 0;

    // Another instance may add the same people at the same moment: match again
    // and number the new ones from the file, all under the append lock.
    std::vector<CDarsteller> added;
    bool cacheCurrent = false;
    int firstSlot = 0;
    file->WithAppendLock([&] {
        wanted[0] = given[0];
        wanted[1] = given[1];
        // Nobody else has written the register since this process last did:
        // the index and the cache kept with it still describe it.
        cacheCurrent = index.Current(*file);
        const bool complete = cacheCurrent || index.Read(*file);
        int filled = MatchIndex(index, wanted, refs);
        // Numbers from a partial walk could repeat stored ones; a damaged
        // register may hold a number with no room above it.
        int highest = index.Highest();
        if (!complete || highest > INT_MAX - CFilm::kCastPlaces) return false;
        int slot = file->RecordCount();
        firstSlot = slot;
        bool ok = true;
        for (int typ = 0; typ < 2 && ok; ++typ) {
            for (const WantedCast& w : wanted[typ]) {
                if (filled >= CFilm::kCastPlaces) break;
                if (w.key.empty()) continue;
                CDarsteller fresh;
                fresh.Belegt = 1;
                fresh.Typ = typ;
                fresh.SetName(w.name);
                fresh.Nummer = highest + 1;
                fresh.Dnr = slot;
                // A film refers only to people that exist: stop at a failed write.
                if (!fresh.Save()) {
                    ok = false;
                    break;
                }
                ++highest;
                ++slot;
                refs[filled++] = fresh.Nummer;
                index.Add(typ, NormalizeName(fresh.GetName()), fresh.Nummer, fresh.Dnr);
                added.push_back(fresh);
            }
        }
        // After a failed write the file may hold more than the index knows.
        if (!ok) index.Forget();
        else if (!added.empty()) index.Mark(*file);
        return ok;
    });
    if (!added.empty()) CastCacheAppended(added, firstSlot, cacheCurrent);
    return static_cast<int>(added.size());
}
