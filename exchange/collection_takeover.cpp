/*
 * Maps CollectionFilms onto the catalogue. Add leaves out untitled films and duplicates and
 * gathers the rest into batches of kBatch. Flush first makes sure every category entry and cast
 * person the batch names exists (ResolveCategories, then ResolveCast), and only then stores each
 * film with Store, copying its cover. The constructor loads the stored title keys, the cast
 * register and the external number; stored_ and castNumbers_ grow during the run, so later batches
 * see earlier ones. On a dry run the five lists are copies and nothing is written, yet the report
 * counts the same way. Finish must follow the last Add.
 */
#include "exchange/collection_takeover.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/folders.h"
#include "app/global_daten.h"
#include "catalogue/cast.h"
#include "catalogue/cast_batch.h"
#include "catalogue/film.h"
#include "catalogue/name_rules.h"
#include "online/takeover.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"

namespace {

// Index k in lists_ and in every loop over k stands for kKinds[k]. The count 5 is written out in
// Lists and in those loops.
constexpr CategoryKind kKinds[] = {CategoryKind::Genre, CategoryKind::Language, CategoryKind::Medium,
                                   CategoryKind::Owner, CategoryKind::Location};
// What the record's fields can hold and show.
constexpr int kMaxLaufzeit = 32767;
// Years are clamped to 0-9999 both for the duplicate key and for storing, so a year of 12000 is
// compared and stored as 9999.
constexpr int kMaxJahrgang = 9999;
// A cover bigger than this is no cover but a mistake (or an attack).
constexpr std::uintmax_t kMaxCoverBytes = 16u << 20;

// English names other programs store for the default languages.
struct Alias {
    const char* from;
    const char* to;  // UTF-8
};
// Both sides are compared after NormalizeName. A hit replaces the name with the catalogue's German
// name, so "English" and "Englisch" end in one entry.
constexpr Alias kLanguageAliases[] = {
    {"german", "Deutsch"},     {"english", "Englisch"},     {"french", "Französisch"},
    {"turkish", "Türkisch"},   {"italian", "Italienisch"},  {"polish", "Polnisch"},
    {"spanish", "Spanisch"},   {"dutch", "Holländisch"},    {"danish", "Dänisch"},
    {"finnish", "Finnisch"},   {"norwegian", "Norwegisch"}, {"swedish", "Schwedisch"},
    {"niederländisch", "Holländisch"},
};

// The flag symbol of a new language entry (the strip's flags 14-28), else a film strip.
struct LanguageSymbol {
    const char* name;  // normalised, UTF-8
    int symbol;
};
// Compared with the normalised name after conversion to Windows-1252. A language that is not
// listed gets symbol 13.
constexpr LanguageSymbol kLanguageSymbols[] = {
    {"deutsch", 14},   {"österreichisch", 15}, {"schweizerdeutsch", 16}, {"englisch", 17},
    {"französisch", 18}, {"italienisch", 19},  {"polnisch", 20},         {"portugiesisch", 21},
    {"türkisch", 22},  {"holländisch", 23},    {"spanisch", 24},         {"dänisch", 25},
    {"finnisch", 26},  {"norwegisch", 27},     {"schwedisch", 28},
};

// Empty or blank-only input gives an empty string.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Only languages are mapped; every other kind keeps its name as given, case included.
std::string Canonical(CategoryKind kind, const std::string& name) {
    if (kind != CategoryKind::Language) return name;
    const std::string key = NormalizeName(name);
    for (const Alias& a : kLanguageAliases)
        if (key == NormalizeName(Utf8ToCp1252(a.from))) return Utf8ToCp1252(a.to);
    return name;
}

// A medium is chosen by substrings of its normalised name, tested in order, so a name containing
// both "blu" and "dvd" gets 36. The result is -1 only for a kind outside the five.
int DefaultSymbol(CategoryKind kind, const std::string& name) {
    const std::string key = NormalizeName(name);
    switch (kind) {
        case CategoryKind::Genre: return 11;      // clapperboard
        case CategoryKind::Owner: return 6;       // person
        case CategoryKind::Location: return 31;   // box
        case CategoryKind::Language:
            for (const LanguageSymbol& l : kLanguageSymbols)
                if (key == Utf8ToCp1252(l.name)) return l.symbol;
            return 13;  // film strip
        case CategoryKind::Medium:
            if (key.find("blu") != std::string::npos) return 36;
            if (key.find("dvd") != std::string::npos) return 37;
            if (key.find("vhs") != std::string::npos || key.find("video") != std::string::npos) return 33;
            return 32;  // disc
    }
    return -1;
}

// The slot of the entry named like `name` (NormalizeName: case, blanks,
// commas and dashes ignored), -1 when none.
int FindEntry(const CGruppen& list, const std::string& name) {
    // Slots are scanned in order up to the capacity, skipping free ones, so the first match wins.
    // A name that normalises to nothing never matches.
    const std::string key = NormalizeName(name);
    if (key.empty()) return -1;
    for (int slot = 0; slot < list.GetCapacity(); ++slot)
        if (!list.IsFree(slot) && NormalizeName(list.GetEntryName(slot)) == key) return slot;
    return -1;
}

// Single-valued kinds give a one-element list, which may hold an empty string. Callers skip names
// that are empty after trimming.
std::vector<std::string> NamesOf(const CollectionFilm& f, CategoryKind kind) {
    switch (kind) {
        case CategoryKind::Genre: return f.genres;
        case CategoryKind::Language: return f.languages;
        case CategoryKind::Medium: return {f.medium};
        case CategoryKind::Owner: return {f.owner};
        case CategoryKind::Location: return {f.location};
    }
    return {};
}

// The key is the title cut to kTitelSize - 1 bytes and upper-cased, then a newline, then the year.
// "Alien" 1979 and "ALIEN" 1979 collide; "Alien" 1986 does not.
std::string DuplicateKey(const std::string& title, int year) {
    return Cp1252ToUpper(title.substr(0, CFilm::kTitelSize - 1)) + '\n' + std::to_string(year);
}

// The key is the type digit followed by the normalised, cut name. An empty name gives a key of one
// character, which ResolveCast skips.
std::string CastKey(int typ, const std::string& name) {
    return std::to_string(typ) + NormalizeName(name.substr(0, CDataSet::kNameSize - 1));
}

// FNV-1a, for cover names that stay the same for the same picture.
unsigned Fingerprint(const std::string& bytes) {
    unsigned h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

// The content decides first. Only for other content does the file name's extension count, and
// anything not listed becomes ".jpg".
std::string Extension(const std::string& name, const std::string& bytes) {
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return ".png";
    if (bytes.compare(0, 3, "GIF") == 0) return ".gif";
    if (bytes.compare(0, 2, "\xFF\xD8") == 0) return ".jpg";
    std::string ext = std::filesystem::path(name).extension().string();
    std::string lower = Cp1252ToLower(ext);
    if (lower == ".png" || lower == ".gif" || lower == ".bmp") return lower;
    return ".jpg";
}

// Only the JPEG, PNG, GIF and BMP signatures pass. Empty bytes pass none of them.
bool IsPicture(const std::string& bytes) {
    return bytes.compare(0, 3, "\xFF\xD8\xFF") == 0 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 ||
           bytes.compare(0, 4, "GIF8") == 0 || bytes.compare(0, 2, "BM") == 0;
}

// Files that are empty, larger than kMaxCoverBytes, or whose size cannot be read are refused
// before anything is read.
bool ReadCapped(const std::string& path, std::string& bytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxCoverBytes || size == 0) return false;
    return ReadWholeFile(path, bytes);
}

// Splits at '/' or '\\', so Windows-style paths written by other programs give their last part
// too.
std::string FileName(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

// The five lists the films are mapped onto: the process-wide lists, or
// copies of them for a dry run.
struct CCollectionTakeOver::Lists {
    CGruppen* live[5] = {};
    std::unique_ptr<CGruppen> copies[5];
    // Of prefers the copy. A dry run therefore adds its entries to the copy and still finds them
    // in later batches.
    CGruppen& Of(int k) { return copies[k] ? *copies[k] : *live[k]; }
};

// Every stored film's duplicate key and every cast register entry are loaded once here. A cache
// entry of any type other than 0 is filed as an actor (type 1).
CCollectionTakeOver::CCollectionTakeOver(Options options, CollectionReport& report)
    : options_(std::move(options)), report_(report), lists_(std::make_unique<Lists>()) {
    for (int k = 0; k < 5; ++k) {
        lists_->live[k] = &CategoryList(kKinds[k]);
        if (options_.dryRun) lists_->copies[k] = std::make_unique<CGruppen>(*lists_->live[k]);
    }
    CFilm film;
    while (film.Next()) stored_.insert(DuplicateKey(film.GetTitel(), film.Jahrgang));
    const CastRegisterCache& cache = CastCache();
    for (int p = 0; p < cache.Count(); ++p)
        castNumbers_.emplace(CastKey(cache.TypeAt(p) == 0 ? 0 : 1, std::string(cache.NameAt(p))),
                             cache.NummerAt(p));
    // Read once here; Store assigns it to each film's Extern.
    nextExtern_ = CGlobalDaten().GetInt("Nummer", 0);
}

CCollectionTakeOver::~CCollectionTakeOver() = default;

// Every call counts as read, an untitled film included. Untitled films and duplicates return true,
// so the reader goes on. The key is inserted even when duplicates are skipped, so a film that
// appears twice in one file is a duplicate the second time: "Alien" 1979 twice gives one stored
// film and one listed duplicate.
bool CCollectionTakeOver::Add(CollectionFilm film) {
    // After a failed write, every further film is refused without being counted.
    if (failed_) return false;
    ++report_.read;
    film.title = Trim(film.title);
    if (film.title.empty()) {
        ++report_.untitled;
        return true;
    }
    std::string key = DuplicateKey(film.title, std::clamp(film.year, 0, kMaxJahrgang));
    if (!stored_.insert(key).second && !options_.keepDuplicates) {
        report_.duplicates.push_back(film.title);
        return true;
    }
    batch_.push_back(std::move(film));
    // A full batch is stored at once, and its false goes back through the sink to the reader.
    if (static_cast<int>(batch_.size()) >= kBatch) return Flush();
    return true;
}

// Stores the incomplete last batch; after a failure it only returns false.
bool CCollectionTakeOver::Finish() { return failed_ ? false : Flush(); }

// Entries and persons are created for the whole batch before any film of it is stored. When a
// Store fails, the films already stored stay, the rest of the batch is dropped, and done_ counts
// only the stored films.
bool CCollectionTakeOver::Flush() {
    if (batch_.empty()) return true;
    if (!ResolveCategories() || !ResolveCast()) {
        failed_ = true;
        report_.storageFailed = true;
        batch_.clear();
        return false;
    }
    for (const CollectionFilm& f : batch_) {
        if (!Store(f)) {
            failed_ = true;
            report_.storageFailed = true;
            break;
        }
        ++done_;
        if (Progress) Progress(done_);
    }
    batch_.clear();
    return !failed_;
}

// For each kind, the names the list lacks are collected once each by normalised form, and the
// first spelling wins. For example, with "Drama" stored, the names "Drama", "drama " and "Horror"
// want only "Horror". The names are then added in a single pass.
bool CCollectionTakeOver::ResolveCategories() {
    for (int k = 0; k < 5; ++k) {
        const CategoryKind kind = kKinds[k];
        CGruppen& list = lists_->Of(k);
        std::vector<std::string> wanted;
        for (CollectionFilm& f : batch_) {
            for (std::string name : NamesOf(f, kind)) {
                name = Canonical(kind, Trim(name));
                if (name.empty() || FindEntry(list, name) >= 0) continue;
                bool listed = false;
                for (const std::string& w : wanted) listed = listed || NormalizeName(w) == NormalizeName(name);
                if (!listed) wanted.push_back(name);
            }
        }
        if (wanted.empty()) continue;
        std::vector<std::string>& dropped = report_.dropped[kind];
        // Each name is looked up again in the list the lambda is handed, so a name already there
        // is not added a second time. Names are cut to 255 bytes.
        auto add = [&](CGruppen& current) {
            bool changed = false;
            for (const std::string& name : wanted) {
                if (FindEntry(current, name) >= 0) continue;
                const int slot = current.FindFreeSlot();
                if (slot < 0) {
                    // A name the full list cannot take is reported once per kind, however many
                    // films carry it; those films go without the entry.
                    if (std::find(dropped.begin(), dropped.end(), name) == dropped.end()) dropped.push_back(name);
                    continue;
                }
                current.SetEntry(slot, DefaultSymbol(kind, name), name.substr(0, 255));
                report_.created[kind].push_back(name);
                changed = true;
            }
            return changed;
        };
        // A dry run changes only the copy. Otherwise the live list's Update runs the lambda, and a
        // false from Update fails the batch before any of its films is stored.
        if (options_.dryRun) {
            add(list);
        } else if (!list.Update(add)) {
            // A film must never refer to an entry that is not in the file.
            return false;
        }
        // report_.dropped[kind] was created by operator[] above. An empty one is erased, so the
        // report lists only kinds that lost names.
        if (dropped.empty()) report_.dropped.erase(kind);
    }
    return true;
}

// Collects directors (type 0) and actors (type 1) whose keys are neither known nor already asked
// for in this batch. A person named as both is asked for under each type.
bool CCollectionTakeOver::ResolveCast() {
    std::vector<CastWanted> wanted;
    std::unordered_set<std::string> asked;
    for (const CollectionFilm& f : batch_) {
        for (int typ = 0; typ < 2; ++typ) {
            for (const std::string& raw : typ == 0 ? f.directors : f.actors) {
                std::string name = Trim(raw);
                std::string key = CastKey(typ, name);
                if (key.size() <= 1 || castNumbers_.count(key) || !asked.insert(key).second) continue;
                wanted.push_back({name, typ});
            }
        }
    }
    if (wanted.empty()) return true;
    if (options_.dryRun) {
        report_.castCreated += static_cast<int>(wanted.size());
        // The -1 keeps later batches from counting the same person again. Store's repeat check
        // only skips numbers above 0, so a dry-run person named twice takes two places.
        for (const CastWanted& w : wanted) castNumbers_.emplace(CastKey(w.typ, w.name), -1);
        return true;
    }
    int created = 0;
    std::vector<int> numbers = CastNumbersForNames(wanted, &created);
    report_.castCreated += created;
    for (size_t i = 0; i < wanted.size(); ++i) {
        // Any number of 0 or below fails the batch; numbers already recorded for earlier names
        // stay.
        if (numbers[i] <= 0) return false;  // the register could not be written
        castNumbers_.emplace(CastKey(wanted[i].typ, wanted[i].name), numbers[i]);
    }
    return true;
}

std::string FindCollectionImage(const std::string& path, const std::string& sourceFolder,
                                const std::string& imagesFolder) {
    std::error_code ec;
    // Errors go into ec, so a path that cannot be checked counts as absent.
    auto exists = [&](const std::string& p) { return !p.empty() && std::filesystem::is_regular_file(p, ec); };
    if (path.empty()) return {};
    std::string given = path;
    if (given.rfind("file://", 0) == 0) given = given.substr(7);
    if (!given.empty() && given[0] == '/') {
        if (exists(given)) return given;
    } else if (exists(sourceFolder + given)) {
        return sourceFolder + given;
    }
    if (!imagesFolder.empty()) {
        std::string folder = imagesFolder.back() == '/' ? imagesFolder : imagesFolder + "/";
        if (exists(folder + FileName(given))) return folder + FileName(given);
    }
    return {};
}

// Embedded bytes take precedence over a file name. Every failure puts the name as written in the
// source into missingImages and gives an empty cover name.
std::string CCollectionTakeOver::CopyCover(const CollectionFilm& film) {
    std::string bytes = film.coverBytes;
    const std::string shownName = film.coverName.empty() ? FileName(film.coverFile) : film.coverName;
    if (bytes.empty()) {
        if (film.coverFile.empty()) return {};
        std::string path = FindCollectionImage(film.coverFile, options_.sourceFolder, options_.imagesFolder);
        if (path.empty() || !ReadCapped(path, bytes)) {
            // Reported by the name in the file; shown as text, so in the code page.
            report_.missingImages.push_back(Utf8ToCp1252(shownName));
            return {};
        }
    }
    // A path from a file is outside input: only pictures are copied, never
    // whatever else it may name (a key file, a database).
    if (bytes.size() > kMaxCoverBytes || !IsPicture(bytes)) {
        report_.missingImages.push_back(Utf8ToCp1252(shownName));
        return {};
    }
    // Named after the picture: the same picture gets the same name again
    // (a rerun with duplicates kept copies nothing twice); another picture
    // that happens to share the fingerprint gets a suffix.
    char base[32];
    std::snprintf(base, sizeof base, "sammlung-%08x", Fingerprint(bytes));
    const std::string ext = Extension(shownName, bytes);
    // Tries the plain name, then the suffixes -2 up to -99. An existing file with the same bytes
    // is reused, and one with other bytes is passed over. When every name holds another picture,
    // the film gets no cover.
    for (int n = 1; n < 100; ++n) {
        std::string name = std::string(base) + (n > 1 ? "-" + std::to_string(n) : "") + ext;
        std::string target = PicturePath(name);
        std::string existing;
        std::error_code ec;
        if (std::filesystem::exists(target, ec)) {
            if (ReadWholeFile(target, existing) && existing == bytes) return name;
            continue;
        }
        // Counted before the write and taken back if the write fails, so a dry run counts what it
        // would copy.
        ++report_.coversCopied;
        if (options_.dryRun) return name;
        if (!WriteFileAtomically(target, bytes)) {
            --report_.coversCopied;
            report_.missingImages.push_back(Utf8ToCp1252(shownName));
            return {};
        }
        return name;
    }
    return {};
}

// Each value is clamped to what its field holds: a runtime of 40000 becomes 32767, and a rating of
// 7 becomes 5. The barcode keeps only its digits, so "4 006680-0123" becomes "40066800123", cut to
// kBarcodeMax.
bool CCollectionTakeOver::Store(const CollectionFilm& f) {
    CFilm film;
    film.Extern = nextExtern_;
    film.SetTitel(f.title);
    film.Jahrgang = std::clamp(f.year, 0, kMaxJahrgang);
    film.Laufzeit = std::clamp(f.runtime, 0, kMaxLaufzeit);
    film.SetBeschreibung(WindowsLineEnds(f.description, CFilm::kBeschreibungSize - 1));
    film.Bewertung = std::clamp(f.rating, 0, 5);
    film.FSK = std::clamp(f.fsk, 0, 5);
    std::string digits;
    for (char c : f.barcode)
        if (c >= '0' && c <= '9') digits += c;
    film.SetBarcode(digits.substr(0, CFilm::kBarcodeMax));

    for (int k = 0; k < 5; ++k) {
        const CategoryKind kind = kKinds[k];
        const CGruppen& list = lists_->Of(k);
        for (const std::string& raw : NamesOf(f, kind)) {
            const int slot = FindEntry(list, Canonical(kind, Trim(raw)));
            // Only entries in the first kCategorySlots slots can be set on a film; a name found
            // further on is passed over.
            if (slot < 0 || slot >= CFilm::kCategorySlots) continue;
            switch (kind) {
                case CategoryKind::Genre: film.SetGenre(slot, true); break;
                case CategoryKind::Language: film.SetSprache(slot, true); break;
                case CategoryKind::Medium: film.Medium = slot; break;
                case CategoryKind::Owner: film.Besitzer = slot; break;
                case CategoryKind::Location: film.Lagerort = slot; break;
            }
        }
    }

    // Directors take places first, then actors, each in source order. A number already placed is
    // skipped before the capacity check, and beyond kCastPlaces each further name only counts as
    // dropped.
    int place = 0;
    for (int typ = 0; typ < 2; ++typ) {
        for (const std::string& raw : typ == 0 ? f.directors : f.actors) {
            auto hit = castNumbers_.find(CastKey(typ, Trim(raw)));
            if (hit == castNumbers_.end()) continue;
            if (std::find(film.Darsteller, film.Darsteller + place, hit->second) != film.Darsteller + place &&
                hit->second > 0)
                continue;  // named twice in the source
            if (place >= CFilm::kCastPlaces) {
                ++report_.castDropped;
                continue;
            }
            film.SetDarsteller(place++, hit->second);
        }
    }

    // An empty borrower leaves the film's name field as it is.
    if (!f.lentTo.empty()) film.SetName(f.lentTo);
    film.VerliehenAm = f.lentOn;
    // The cover is copied (or, on a dry run, only counted) before the film is appended.
    film.SetCover(CopyCover(f));

    // A dry run counts the film as stored without appending it.
    if (options_.dryRun) {
        ++report_.stored;
        return true;
    }
    if (!film.Append()) return false;
    ++report_.stored;
    return true;
}

// A value or scale that is not above zero (NaN included) gives 0. A scale of 5 or less is taken as
// 0-5 already and rounded. Larger scales are mapped onto 0-5 with halves rounding up: 7 of 10
// gives floor(3.5 + 0.5) = 4, and 3 of 10 gives 2.
int RatingFromScale(double value, double scale) {
    if (!(value > 0) || !(scale > 0)) return 0;
    if (scale <= 5) return std::clamp(static_cast<int>(std::lround(value)), 0, 5);
    return std::clamp(static_cast<int>(std::floor(value * 5 / scale + 0.5)), 0, 5);
}

// The result 5 means no usable age. A text starting with "o.a" or "ohne alters" gives 0. Otherwise
// the listed words are removed wherever they occur, longer ones first where one contains another
// ("jahren" before "jahre", "deutschland" before "de"), so no stray letter is left. What remains
// may hold only digits, blanks, ':', '-', '.', '(' and ')'. "FSK ab 12 Jahren" leaves "  12 " and
// gives 2; "PG-13" keeps "pg" and gives 5.
int FskFromText(const std::string& text) {
    std::string t = Cp1252ToLower(Trim(text));
    if (t.empty()) return 5;
    for (const char* free : {"o.a", "ohne alters"})
        if (t.rfind(Utf8ToCp1252(free), 0) == 0) return 0;
    // Drop the words around the age; what remains must be the age alone.
    for (const char* word : {"freigegeben", "germany", "deutschland", "jahren", "jahre", "fsk", "ab", "de"}) {
        size_t at;
        while ((at = t.find(word)) != std::string::npos) t.erase(at, std::string(word).size());
    }
    std::string digits;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c != ' ' && c != ':' && c != '-' && c != '.' && c != '(' && c != ')') {
            return 5;
        }
    }
    // Only the exact ages 0, 6, 12, 16 and 18 map to 0-4; any other number gives 5.
    if (digits == "0") return 0;
    if (digits == "6") return 1;
    if (digits == "12") return 2;
    if (digits == "16") return 3;
    if (digits == "18") return 4;
    return 5;
}
