/*
 * Keeps the five category lists, each a text file in the data folder holding one "symbol;name"
 * line per slot. CGruppen holds the slots in memory, loads them from the file or from defaults
 * when the file is missing, and writes them back atomically. Update first takes a lock file shared
 * by all five lists, re-reads the file, applies a change and saves, so two instances editing at
 * once do not drop each other's entries. The process-wide instances load lazily, and the editing
 * flows ask the user through an EntryEditor or message boxes before storing through Update.
 */
#include "catalogue/category_lists.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/folders.h"
#include "app/global_daten.h"
#include "app/ui_port.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/lock_wait.h"
#include "resources/string_table.h"

namespace {

// A file that exists but cannot be opened, for any error other than ENOENT, still counts as
// existing. LoadList then fails on reading instead of replacing the stored list with defaults.
bool FileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        std::fclose(f);
        return true;
    }
    return errno != ENOENT;
}

// All five lists share one lock file in the data folder; its bytes are never
// written, so it stays empty. A change holds the lock for a few milliseconds.
constexpr const char* kLockFileName = "kategorien.lck";
constexpr auto kLockStep = std::chrono::milliseconds(5);
// Retries every 5 ms for up to 5 s before the change goes ahead without the lock.
constexpr auto kLockTimeout = std::chrono::milliseconds(5000);

class ListLock {
public:
    ListLock() {
        std::unique_ptr<File> f;
        if (!CurrentFileSystem().Open(DataPath(kLockFileName), true, &f).ok()) return;
        // Locks byte 0 of the lock file. On failure the file is closed and Held() stays false.
        if (LockWithRetry(*f, 0, 1, kLockStep, kLockTimeout).ok()) file_ = std::move(f);
        else f->Close();
    }
    // Unlocks only a lock actually taken.
    ~ListLock() {
        if (!file_) return;
        file_->Unlock(0, 1);
        file_->Close();
    }
    // Copying is deleted so that the unlock and close happen exactly once.
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    bool Held() const { return file_ != nullptr; }

private:
    std::unique_ptr<File> file_;
};

}  // namespace

CGruppen::CGruppen(std::string fileName, int capacity)
    : fileName_(std::move(fileName)), capacity_(capacity) {
    ClearSlots();
}

void CGruppen::ClearSlots() {
    // Every slot becomes symbol -1 with an empty name, as if nothing were loaded.
    symbols_.fill(-1);
    for (auto& n : names_) n.clear();
}

void CGruppen::SetDefault(int slot, const char* utf8Name, int symbol) {
    // The defaults are written as UTF-8 literals, and stored names are Windows-1252.
    SetEntryName(slot, Utf8ToCp1252(utf8Name));
    SetEntrySymbol(slot, symbol);
}

bool CGruppen::LoadList() {
    ClearSlots();
    if (fileName_.empty()) return false;
    const std::string path = DataPath(fileName_);
    // A missing file gives the defaults in memory only; nothing is written until a later save.
    if (!FileExists(path)) {
        FillDefaults();
        return true;
    }
    std::string bytes;
    // An unreadable file leaves every slot empty and returns false, which makes Update refuse to
    // write.
    if (!ReadWholeFile(path, bytes)) {
        ClearSlots();
        return false;
    }
    LoadFromBytes(bytes);
    return true;
}

void CGruppen::LoadFromBytes(const std::string& bytes) {
    ClearSlots();
    size_t pos = 0;
    // Reads at most kSlots lines. Extra lines are ignored, and a short file leaves the remaining
    // slots free.
    for (int line = 0; line < kSlots && pos < bytes.size(); ++line) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string text = bytes.substr(pos, end - pos);
        pos = end + 1;
        // Accepts CRLF and LF line ends alike.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        size_t first = text.find_first_not_of(' ');
        size_t last = text.find_last_not_of(' ');
        // A line of blanks becomes empty, giving symbol LeadingInt("") and an empty name.
        text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
        size_t semi = text.find(';');
        // The symbol comes from the text before the first ';', or from the whole line when it has
        // none; the name then stays empty.
        symbols_[line] = LeadingInt(text.substr(0, semi));
        if (semi != std::string::npos) {
            size_t next = text.find(';', semi + 1);
            // The name is the text between the first and second ';'. For example, " 12;Drama;x\r"
            // gives symbol 12 and name "Drama".
            names_[line] = text.substr(semi + 1, next == std::string::npos ? std::string::npos
                                                                            : next - semi - 1);
        }
    }
}

std::string CGruppen::ToBytes() const {
    std::string out;
    // Writes capacity_ lines, free slots included, so each slot keeps its line number.
    for (int slot = 0; slot < capacity_; ++slot) {
        out += std::to_string(symbols_[slot]);
        out += ';';
        // The separator and line breaks would shift every later slot.
        for (char c : names_[slot])
            if (c != ';' && c != '\r' && c != '\n') out += c;
        out += "\r\n";
    }
    return out;
}

bool CGruppen::Update(const std::function<bool(CGruppen&)>& change) {
    ListLock lock;
    // Without the lock or with an unreadable file, writing could drop what
    // another instance stored: the change stays here.
    if (!lock.Held() || !LoadList()) {
        // The change still applies to the in-memory copy, and false reports that it was not
        // stored.
        change(*this);
        return false;
    }
    // LoadList has already replaced the in-memory slots with the file's, so the change applies to
    // current data. A change returning false means nothing to store, which still counts as
    // success.
    if (!change(*this)) return true;
    return SaveList();
}

bool CGruppen::SaveList() const {
    if (fileName_.empty()) return false;
    return WriteFileAtomically(DataPath(fileName_), ToBytes());
}

const std::string& CGruppen::GetEntryName(int slot) const {
    static const std::string empty;
    // Out-of-range slots get a reference to a static empty string; the range is kSlots, not
    // capacity_.
    return slot >= 0 && slot < kSlots ? names_[slot] : empty;
}

int CGruppen::GetEntrySymbol(int slot) const {
    return slot >= 0 && slot < kSlots ? symbols_[slot] : -1;
}

void CGruppen::SetEntryName(int slot, const std::string& name) {
    if (slot >= 0 && slot < kSlots) names_[slot] = name;
}

void CGruppen::SetEntrySymbol(int slot, int symbol) {
    if (slot >= 0 && slot < kSlots) symbols_[slot] = symbol;
}

int CGruppen::FindFreeSlot() const {
    // The first slot within capacity whose name is empty counts as free; -1 when none is free.
    for (int slot = 0; slot < capacity_; ++slot)
        if (names_[slot].empty()) return slot;
    return -1;
}

void CGruppen::SetEntry(int slot, int symbol, const std::string& name) {
    SetEntrySymbol(slot, symbol);
    SetEntryName(slot, name);
}

bool CGruppen::EditEntry(int slot, EntryEditor& editor) {
    if (slot < 0 || slot >= kSlots) return false;
    int symbol = symbols_[slot];
    std::string name = names_[slot];
    // The editor works on copies, and the slot changes only when Edit returns true.
    if (!editor.Edit(symbol, name)) return false;
    symbols_[slot] = symbol;
    names_[slot] = name;
    return true;
}

// --- the five lists -------------------------------------------------------

CGenre::CGenre() : CGruppen("genre.txt", 100) {}
void CGenre::FillDefaults() {
    static const char* const kNames[] = {
        "Abenteuer", "Action", "Animation", "Comedy", "Dokumentation", "Drama", "Erotik",
        "Familie", "Fantasy", "Filmoperette", "Historienfilm", "Horror", "Kinderfilm",
        "Klassiker", "Komödie", "Kriegsfilm", "Kriminalfilm", "Monumentalfilm", "Musik",
        "Mystery", "Ratgeber", "Revuefilm", "Romanze", "Satire", "Science Fiction", "Serie",
        "Sport", "Thriller", "Tragikomödie", "TV-Serie", "Unterhaltung", "Western",
        "Zeichentrick"};
    int slot = 0;
    for (const char* name : kNames) {
        // Symbols alternate by slot: even slots get 11 and odd slots get 12. So "Abenteuer" gets
        // 11 and "Action" gets 12.
        SetDefault(slot, name, slot % 2 == 0 ? 11 : 12);
        ++slot;
    }
}

CBesitzer::CBesitzer() : CGruppen("besitzer.txt", 100) {}
void CBesitzer::FillDefaults() {
    SetEntryName(0, LoadString(133));
    SetEntrySymbol(0, 6);
}

CLagerort::CLagerort() : CGruppen("lagerort.txt", 100) {}
void CLagerort::FillDefaults() {
    SetEntryName(0, LoadString(134));
    SetEntrySymbol(0, 30);
}

CSprachen::CSprachen() : CGruppen("sprachen.txt", 100) {}
void CSprachen::FillDefaults() {
    struct Default {
        const char* name;
        int symbol;
    };
    static const Default kDefaults[] = {
        {"Deutsch", 14},    {"Englisch", 17},   {"Französisch", 18}, {"Türkisch", 22},
        {"Italienisch", 19}, {"Polnisch", 20},  {"Spanisch", 24},    {"Holländisch", 23},
        {"Dänisch", 25},    {"Finnisch", 26},   {"Norwegisch", 27},  {"Schwedisch", 28}};
    int slot = 0;
    for (const Default& d : kDefaults) SetDefault(slot++, d.name, d.symbol);
}

CMedium::CMedium() : CGruppen("medium.txt", 100) {}
void CMedium::FillDefaults() {
    SetDefault(0, "DVD", 37);
    SetDefault(1, "Video", 33);
    SetDefault(2, "VCD", 32);
    SetDefault(3, "CD", 32);
    SetDefault(4, "Blu-ray", 36);
}

namespace {
int FindBluRayName(const CGruppen& list) {
    for (int i = 0; i < list.GetCapacity(); ++i) {
        const std::string& name = list.GetEntryName(i);
        if (Cp1252EqualNoCase(name, "bluray") || Cp1252EqualNoCase(name, "blu-ray")) return i;
    }
    return -1;
}
}  // namespace

int CMedium::FindBluRaySlot() {
    CGlobalDaten settings;
    // A slot stored in the global settings wins. A negative value means none is stored yet.
    int slot = settings.GetBluRaySlot();
    if (slot < 0) {
        // Compares names case-insensitively with "bluray" and "blu-ray" in the in-memory list.
        slot = FindBluRayName(*this);
        if (slot < 0) {
            // Another instance may have created it meanwhile: look again in the file.
            Update([&](CGruppen& list) {
                slot = FindBluRayName(list);
                // Found in the file: returning false leaves the file unwritten.
                if (slot >= 0) return false;
                slot = list.FindFreeSlot();
                if (slot < 0) return false;
                // Creates the entry in the first free slot, with symbol 36 and string 160.
                list.SetEntry(slot, 36, LoadString(160));
                return true;
            });
            // A full list gives slot 0, and nothing is stored in the settings.
            if (slot < 0) return 0;
        }
        settings.SetBluRaySlot(slot);
    }
    // A stored slot at or beyond the capacity falls back to slot 0.
    return slot < GetCapacity() ? slot : 0;
}

// --- process-wide instances -----------------------------------------------

namespace {

struct Lists {
    std::unique_ptr<CGruppen> genre, owner, location, language;
    std::unique_ptr<CMedium> medium;
};

Lists& AllLists() {
    static Lists lists;
    return lists;
}

template <class T, class Ptr>
T& Loaded(Ptr& p) {
    // Created and loaded on first access. A failed load still keeps the object, with empty slots.
    if (!p) {
        auto list = std::make_unique<T>();
        list->LoadList();
        p = std::move(list);
    }
    return static_cast<T&>(*p);
}

}  // namespace

CGruppen& GenreList() { return Loaded<CGenre>(AllLists().genre); }
CGruppen& OwnerList() { return Loaded<CBesitzer>(AllLists().owner); }
CGruppen& LocationList() { return Loaded<CLagerort>(AllLists().location); }
CGruppen& LanguageList() { return Loaded<CSprachen>(AllLists().language); }
CMedium& MediumList() { return Loaded<CMedium>(AllLists().medium); }

// Destroys all five lists, so references from earlier calls must not be used afterwards. The next
// access loads them again.
void ResetCategoryLists() { AllLists() = Lists{}; }

CGruppen& CategoryList(CategoryKind kind) {
    switch (kind) {
        case CategoryKind::Genre: return GenreList();
        case CategoryKind::Owner: return OwnerList();
        case CategoryKind::Location: return LocationList();
        case CategoryKind::Language: return LanguageList();
        // Medium, and any value not listed above, gives the medium list.
        case CategoryKind::Medium: break;
    }
    return MediumList();
}

int CategoryTitleId(CategoryKind kind) {
    switch (kind) {
        case CategoryKind::Genre: return 130;
        case CategoryKind::Owner: return 152;
        case CategoryKind::Location: return 153;
        case CategoryKind::Language: return 146;
        case CategoryKind::Medium: break;
    }
    return 156;
}

std::vector<CategoryItem> CategoryItems(const CGruppen& list, bool includeFree) {
    std::vector<CategoryItem> items;
    for (int slot = 0; slot < list.GetCapacity(); ++slot)
        if (includeFree || !list.IsFree(slot))
            items.push_back({list.GetEntryName(slot), list.GetEntrySymbol(slot), slot});
    return items;
}

// --- editing flows ----------------------------------------------------------

int AddCategoryEntry(CGruppen& list, CGruppen::EntryEditor& editor) {
    // The slot picked here only seeds the editor; the stored slot is decided again inside Update.
    int slot = list.FindFreeSlot();
    if (slot < 0) {
        NewMessageBox(149, MB_OK);
        return -1;
    }
    int symbol = list.GetEntrySymbol(slot);
    std::string name = list.GetEntryName(slot);
    if (!editor.Edit(symbol, name)) return -1;
    // An entry confirmed without a name leaves the slot free: nothing to store.
    if (name.empty()) return -1;
    bool full = false;
    list.Update([&](CGruppen& current) {
        // When another instance filled this slot meanwhile, the next free slot in the file is
        // used.
        if (!current.IsFree(slot)) slot = current.FindFreeSlot();
        full = slot < 0;
        if (full) return false;
        current.SetEntry(slot, symbol, name);
        return true;
    });
    // Shown after the lists' lock is given back.
    if (full) {
        NewMessageBox(149, MB_OK);
        return -1;
    }
    // When the lock or the read fails, Update applies the change in memory only, and the slot is
    // still returned.
    return slot;
}

bool ChangeCategoryEntry(CGruppen& list, int slot, CGruppen::EntryEditor& editor) {
    if (slot < 0 || slot >= CGruppen::kSlots) return false;
    int symbol = list.GetEntrySymbol(slot);
    std::string name = list.GetEntryName(slot);
    if (!editor.Edit(symbol, name)) return false;
    // Overwrites this slot in the file with the edited values, whatever another instance stored
    // there meanwhile. Update's result is not checked.
    list.Update([&](CGruppen& current) {
        current.SetEntry(slot, symbol, name);
        return true;
    });
    return true;
}

bool DeleteCategoryEntry(CGruppen& list, int slot) {
    if (slot < 0 || slot >= list.GetCapacity()) return false;
    if (NewMessageBox(150, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) return false;
    list.Update([&](CGruppen& current) {
        // Clearing the name frees the slot, and the symbol stays as it was.
        current.SetEntryName(slot, std::string());
        return true;
    });
    return true;
}
