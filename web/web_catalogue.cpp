/*
 * Turns the film records into an in-memory snapshot that holds UTF-8 texts plus lower-case
 * Windows-1252 keys, and answers list filters and the have-I search from it. ReadWebSnapshot reads
 * every record, counts films per category slot and sorts the films by title. WebCatalogue::Current
 * compares size, time and inode stamps of the data files under its mutex and rebuilds only on a
 * change. Callers keep the shared snapshot alive while they use the pointers it hands out.
 */
#include "web/web_catalogue.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "app/folders.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/film.h"
#include "platform/codepage.h"
#include "storage/record_file.h"

namespace {

const char* const kWatchedFiles[] = {"film.dat",     "darsteller.dat", "genre.txt",   "medium.txt",
                                     "besitzer.txt", "lagerort.txt",   "sprachen.txt", "cinaro.ini"};

std::string Utf8(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Keys are built from the Windows-1252 text before conversion, because WebSearchKey turns queries
// back into Windows-1252. Loan name and date are filled only for lent films, and the rating is
// clamped, so a stored 7 shows as 5.
WebFilm FromRecord(const CFilm& f) {
    WebFilm w;
    w.nummer = f.Nummer;
    w.extern_ = f.Extern;
    w.year = f.Jahrgang;
    w.runtime = f.Laufzeit;
    w.rating = std::clamp(f.Bewertung, 0, 5);
    w.onlineId = f.OnlineId;
    std::string title = f.GetTitel();
    w.title = Utf8(title);
    std::string directors = f.FieldText(kFieldRegie);
    std::string actors = f.FieldText(kFieldDarsteller);
    w.directors = Utf8(directors);
    w.actors = Utf8(actors);
    w.genres = Utf8(f.FieldText(kFieldGenres));
    w.languages = Utf8(f.FieldText(kFieldSprachen));
    w.medium = Utf8(f.FieldText(kFieldMedium));
    w.owner = Utf8(f.FieldText(kFieldBesitzer));
    w.location = Utf8(f.FieldText(kFieldLagerort));
    w.fskShort = Utf8(f.FieldText(kFieldFskKurz));
    w.fskLong = Utf8(f.FieldText(kFieldFskLang));
    w.runtimeText = Utf8(f.FieldText(kFieldLaufzeit));
    w.description = Utf8(f.GetBeschreibung());
    w.barcode = f.GetBarcode();
    w.lent = f.IsLent();
    if (w.lent) {
        w.lentTo = Utf8(f.GetName());
        w.lentOn = f.VerliehenAm.Format();
    }
    w.added = f.Erfasst.Format();
    w.cover = f.GetCover();
    for (int slot = 0; slot < CFilm::kCategorySlots; ++slot)
        if (f.HasGenre(slot)) w.genreSlots.push_back(slot);
    w.mediumSlot = f.Medium;
    w.ownerSlot = f.Besitzer;
    w.locationSlot = f.Lagerort;
    w.titleKey = Cp1252ToLower(title);
    // Newlines between fields keep a match from spanning two of them: title ab and director cd
    // give ab, newline, cd, in which the trimmed key bc is not found.
    w.searchKey = w.titleKey + '\n' + Cp1252ToLower(directors) + '\n' + Cp1252ToLower(actors) + '\n' + w.barcode;
    return w;
}

// One entry per list item, in the list's order; a slot that no film uses still appears, with a
// count of 0.
std::vector<WebCategory> Entries(const CGruppen& list, const std::map<int, int>& counts) {
    std::vector<WebCategory> out;
    for (const CategoryItem& item : CategoryItems(list)) {
        auto it = counts.find(item.slot);
        out.push_back({item.slot, Utf8(item.name), it == counts.end() ? 0 : it->second});
    }
    return out;
}

}  // namespace

// Trims space, tab, CR and LF after lower-casing: "  Alien" followed by a newline gives "alien",
// and text made only of blanks gives an empty key.
std::string WebSearchKey(const std::string& utf8) {
    std::string key = Cp1252ToLower(Utf8ToCp1252(utf8));
    size_t first = key.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    size_t last = key.find_last_not_of(" \t\r\n");
    return key.substr(first, last - first + 1);
}

const WebFilm* WebSnapshot::Find(int nummer) const {
    for (const WebFilm& f : films)
        if (f.nummer == nummer) return &f;
    return nullptr;
}

// Every set criterion must hold, and an empty key adds no text condition, so an empty filter
// returns all films. Results keep the snapshot's title order and point into films.
std::vector<const WebFilm*> WebSnapshot::Select(const WebFilter& filter) const {
    const std::string key = WebSearchKey(filter.query);
    std::vector<const WebFilm*> out;
    for (const WebFilm& f : films) {
        if (filter.lentOnly && !f.lent) continue;
        if (filter.genre >= 0 &&
            std::find(f.genreSlots.begin(), f.genreSlots.end(), filter.genre) == f.genreSlots.end())
            continue;
        if (filter.medium >= 0 && f.mediumSlot != filter.medium) continue;
        if (filter.owner >= 0 && f.ownerSlot != filter.owner) continue;
        if (filter.location >= 0 && f.locationSlot != filter.location) continue;
        if (!key.empty() && f.searchKey.find(key) == std::string::npos) continue;
        out.push_back(&f);
    }
    return out;
}

// A digits-only key may be a barcode or the start of a title: 1917 finds both a film whose barcode
// is exactly 1917 and a film titled 1917. Any other text compares title prefixes only.
std::vector<const WebFilm*> WebSnapshot::HaveI(const std::string& utf8) const {
    const std::string key = WebSearchKey(utf8);
    std::vector<const WebFilm*> out;
    if (key.empty()) return out;
    const bool code = AllDigits(key);
    for (const WebFilm& f : films) {
        bool hit = code ? f.barcode == key || f.titleKey.rfind(key, 0) == 0 : f.titleKey.rfind(key, 0) == 0;
        if (hit) out.push_back(&f);
    }
    return out;
}

// Films are counted per slot as they are read. Sorting by title key, then number, gives equal
// titles a fixed order. Category entries are built from the freshly reset lists.
std::shared_ptr<const WebSnapshot> ReadWebSnapshot() {
    // Lists and the cast register may have changed since the last snapshot.
    ResetCategoryLists();
    ResetCastCache();
    auto snap = std::make_shared<WebSnapshot>();
    CFilm film;
    if (CBase* file = film.GetFile()) snap->films.reserve(static_cast<size_t>(std::max(file->RecordCount(), 0)));
    std::map<int, int> genreCounts, mediumCounts, ownerCounts, locationCounts;
    while (film.Next()) {
        snap->films.push_back(FromRecord(film));
        const WebFilm& w = snap->films.back();
        for (int g : w.genreSlots) ++genreCounts[g];
        ++mediumCounts[w.mediumSlot];
        ++ownerCounts[w.ownerSlot];
        ++locationCounts[w.locationSlot];
        if (w.lent) ++snap->lentCount;
    }
    std::sort(snap->films.begin(), snap->films.end(), [](const WebFilm& a, const WebFilm& b) {
        return a.titleKey != b.titleKey ? a.titleKey < b.titleKey : a.nummer < b.nummer;
    });
    snap->genres = Entries(GenreList(), genreCounts);
    snap->media = Entries(MediumList(), mediumCounts);
    snap->owners = Entries(OwnerList(), ownerCounts);
    snap->locations = Entries(LocationList(), locationCounts);
    return snap;
}

// A missing file keeps the default size -1, so a file that appears or vanishes changes the stamps.
// The inode catches a file replaced by rename with the same size and time.
std::vector<WebCatalogue::Stamp> WebCatalogue::FileStamps() {
    std::vector<Stamp> stamps;
    for (const char* name : kWatchedFiles) {
        Stamp s;
        struct stat st;
        if (stat(DataPath(name).c_str(), &st) == 0) {
            s.size = st.st_size;
            s.mtime = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
            s.inode = static_cast<std::int64_t>(st.st_ino);
        }
        stamps.push_back(s);
    }
    return stamps;
}

// The mutex stays held through the rebuild, so a second caller waits and then gets the new
// snapshot; holders of the old one keep it alive.
std::shared_ptr<const WebSnapshot> WebCatalogue::Current() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Stamp> stamps = FileStamps();
    if (!snapshot_ || stamps != stamps_) {
        snapshot_ = ReadWebSnapshot();
        // Stamps taken before the read: a change during it is seen next time.
        stamps_ = std::move(stamps);
    }
    return snapshot_;
}
