/*
 * Builds and maintains the film list behind the window. Its parts are the search condition in one
 * shared CFilmSuche, the choice of shown columns, the mode filter, and FilmList's rows of cell
 * text. FillList reads every stored film, passes each through FilmPassesMode, builds the cells of
 * those that pass through kFilmColumns, and counts the genres of all films for the genre choices.
 * Lending, returning and deleting load each film by Nummer, save or delete it inside one
 * CSyncBatch, then update or drop its row; their counts are 0 when the final flush fails.
 */
#include "catalogue/film_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "app/date.h"
#include "app/folders.h"
#include "app/global_daten.h"
#include "app/text_ids.h"
#include "app/ui_port.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/display_text.h"
#include "catalogue/film.h"
#include "catalogue/name_rules.h"
#include "platform/codepage.h"
#include "resources/string_table.h"
#include "platform/vanishing_file.h"
#include "storage/record_file.h"
#include "storage/sync_batch.h"

// --- search condition -----------------------------------------------------------

void CFilmSuche::SetTitleSearch(const std::string& text, bool alsoDescription) {
    // The text is kept as typed for the headline and lowered once here, so each film comparison
    // lowers only the film's side.
    title_ = text;
    titleLower_ = Cp1252ToLower(text);
    alsoDescription_ = alsoDescription;
    // Nine characters or more that begin with a number may be (part of) an EAN code.
    eanSearch_ = titleLower_.size() >= 9 && LeadingInt(titleLower_.substr(0, 6)) > 0;
}

void CFilmSuche::SetCastSearch(const std::string& name) {
    cast_ = name;
    // The same name is looked up twice, with 1 and with 0 as FindCastMember's second argument. An
    // empty name stores 0 for both, which MatchesSearch never matches.
    actor_ = name.empty() ? 0 : FindCastMember(name, 1);
    director_ = name.empty() ? 0 : FindCastMember(name, 0);
}

// Every field returns to its default by assigning a fresh search.
void CFilmSuche::Clear() { *this = CFilmSuche(); }

bool CFilmSuche::MatchesSearch(const CFilm& film) const {
    // A cast search takes precedence over any title text: only the 50 cast places decide, and a
    // name with neither reference above 0 passes no film.
    if (!cast_.empty()) {
        for (int ref : film.Darsteller)
            if ((director_ > 0 && ref == director_) || (actor_ > 0 && ref == actor_)) return true;
        return false;
    }
    // With no title text every film passes.
    if (titleLower_.empty()) return true;
    if (Cp1252ToLower(film.GetTitel()).find(titleLower_) != std::string::npos) return true;
    // The barcode is compared with the lowered text as it is; digits are unchanged by lowering.
    if (eanSearch_ && film.GetBarcode().find(titleLower_) != std::string::npos) return true;
    return alsoDescription_ &&
           Cp1252ToLower(film.GetBeschreibung()).find(titleLower_) != std::string::npos;
}

std::string CFilmSuche::SearchHeadline() const {
    if (!title_.empty()) return FormatText(kTextTitleSearch, title_);
    if (!cast_.empty()) return FormatText(kTextCastSearch, cast_);
    return std::string();
}

// One search for the whole program, created on first use; FillList and Headline read it.
CFilmSuche& FilmSearch() {
    static CFilmSuche search;
    return search;
}

// --- columns --------------------------------------------------------------------

std::vector<int> ShownColumns(const std::array<bool, kListColumnCount>& flags, int mode) {
    // The flags are copied so the caller's array is left unchanged.
    std::array<bool, kListColumnCount> shown = flags;
    // Without the plain title column, the combined title-and-director column is forced on so the
    // list always shows a title. For example, only Runtime set in a mode other than the lent mode
    // gives columns {0, 3}.
    if (!shown[ColumnNumber(FilmColumn::Title)]) shown[ColumnNumber(FilmColumn::TitleAndDirector)] = true;
    if (mode == kModeLent) shown[ColumnNumber(FilmColumn::LentOn)] = shown[ColumnNumber(FilmColumn::LentTo)] = true;
    std::vector<int> out;
    for (int c = 0; c < kListColumnCount; ++c)
        if (shown[c]) out.push_back(c);
    return out;
}

std::array<bool, kListColumnCount> DefaultColumnFlags() {
    std::array<bool, kListColumnCount> flags{};
    for (int c = 0; c < kListColumnCount; ++c) flags[c] = kFilmColumns[c].shownByDefault;
    return flags;
}

// A fresh settings object is read for every column, and unset keys take the table's defaults.
std::vector<int> ShownColumnsFromSettings(int mode) {
    CGlobalDaten settings;
    std::array<bool, kListColumnCount> flags{};
    for (int c = 0; c < kListColumnCount; ++c) flags[c] = ColumnShownSetting(settings, c);
    return ShownColumns(flags, mode);
}

// --- mode tests ---------------------------------------------------------------

namespace {

// A selection of a single slot: 0-99 names a slot, 200 and up all, others none.
enum class Pick { All, None, Slot };
// For example, 5 is a slot, while -1 or 150 select nothing when kSelectAll is above 150;
// kSelectAll and above select all.
Pick Classify(int value) {
    if (value >= kSelectAll) return Pick::All;
    if (value < 0 || value >= CFilm::kCategorySlots) return Pick::None;
    return Pick::Slot;
}

}  // namespace

// An unknown mode passes no film, which leaves the list empty.
bool FilmPassesMode(const CFilm& film, int mode, const ListSelection& sel, const CFilmSuche& search) {
    switch (mode) {
        case kModeAll: return true;
        case kModeGenre: {
            Pick p = Classify(sel.genre);
            return p == Pick::All || (p == Pick::Slot && film.HasGenre(sel.genre));
        }
        case kModeMedium: {
            Pick p = Classify(sel.medium);
            return p == Pick::All || (p == Pick::Slot && film.Medium == sel.medium);
        }
        case kModeOwner: {
            Pick p = Classify(sel.owner);
            return p == Pick::All || (p == Pick::Slot && film.Besitzer == sel.owner);
        }
        case kModeFsk: return AgeClassShows(sel.ageClass, film.FSK);
        case kModeLent: return film.IsLent();
        case kModeSearch: return search.MatchesSearch(film);
        default: return false;
    }
}

// --- rows -----------------------------------------------------------------------

FilmRow FilmList::MakeRow(const CFilm& film) const {
    FilmRow row;
    FillRow(film, row);
    return row;
}

void FilmList::FillRow(const CFilm& film, FilmRow& row) const {
    // Cells are rebuilt in place so that refilling the list reuses their buffers.
    row.nummer = film.Nummer;
    row.slot = film.Dnr;
    // Cover may fill its whole array without a terminator, so strnlen bounds the copy.
    row.cover.assign(film.Cover, strnlen(film.Cover, sizeof film.Cover));
    // resize keeps the existing cell strings, so their capacity is reused when the list is
    // refilled.
    row.cells.resize(columns.size());
    // The directors are looked up once even when two columns show them; the
    // scratch keeps its buffer from row to row.
    static thread_local RowCellScratch scratch;
    // Clearing haveDirectors for each film keeps the previous film's directors from being reused.
    scratch.haveDirectors = false;
    scratch.firstLineOnly = firstLinesOnly;
    for (size_t i = 0; i < columns.size(); ++i) {
        std::string& cell = row.cells[i];
        cell.clear();
        // A column number outside the table leaves its cell empty.
        if (IsFilmColumn(columns[i])) kFilmColumns[columns[i]].cell(film, scratch, cell);
    }
}

void FilmList::CountGenres(const CFilm& film, int delta) {
    // Only slots that both the genre list and the film's 100 flags have are counted. The delta is
    // +1 when a film is added and -1 when it is deleted.
    const int capacity = std::min(GenreList().GetCapacity(), CFilm::kCategorySlots);
    for (int slot = 0; slot < capacity; ++slot)
        if (film.Genres[slot]) genreCounts[slot] += delta;
}

int FilmList::FillList() {
    // Counts start at zero because every stored film is counted again below, including films the
    // mode filters out.
    genreCounts.fill(0);
    const CFilmSuche& search = FilmSearch();
    size_t used = 0;
    CFilm film;
    // The reserve uses the file's record count, with a negative count taken as 0.
    if (CBase* file = film.GetFile()) rows.reserve(static_cast<size_t>(std::max(file->RecordCount(), 0)));
    while (film.Next()) {
        if (FilmPassesMode(film, mode, selection, search)) {
            // Rows from an earlier fill are reused in order, and new ones are added only when the
            // old ones run out.
            if (used == rows.size()) rows.emplace_back();
            FillRow(film, rows[used++]);
        }
        CountGenres(film, 1);
    }
    // Rows left over from a longer earlier fill are dropped before sorting by the first shown
    // column.
    rows.resize(used);
    SortBy(0);
    return static_cast<int>(rows.size());
}

SortKey MakeSortKey(const std::string& cell, SortKind kind) {
    SortKey key;
    // Tags are stripped first, so only the shown text is used as the key.
    std::string shown = FilmListDisplayText(cell);
    switch (kind) {
        case SortKind::Text:
            // Uppercasing each byte as Windows-1252 makes text order ignore case.
            for (char& c : shown) c = static_cast<char>(Cp1252ToUpperChar(static_cast<unsigned char>(c)));
            key.text = std::move(shown);
            break;
        case SortKind::Number: key.number = LeadingNumber(shown); break;
        case SortKind::Date: {
            CDatum date;
            if (!shown.empty() && date.Parse(shown) && !date.IsEmpty())
                key.date = date.Year * 10000 + date.Month * 100 + date.Day;
            break;
        }
    }
    return key;
}

bool SortKeyLess(const SortKey& a, int nummerA, const SortKey& b, int nummerB, SortKind kind) {
    switch (kind) {
        case SortKind::Text:
            if (a.text != b.text) return a.text < b.text;  // std::string compares unsigned bytes
            break;
        case SortKind::Number:
            if (a.number != b.number) return a.number < b.number;
            break;
        case SortKind::Date:
            if (a.date != b.date) return a.date < b.date;
            break;
    }
    // Equal keys fall back to the film number, so the order is total and repeatable between fills.
    return nummerA < nummerB;
}

void FilmList::SortBy(int index) {
    // An index outside the shown columns changes nothing, not even sortIndex_.
    if (index < 0 || index >= static_cast<int>(columns.size())) return;
    sortIndex_ = index;
    const SortKind kind = ColumnSortKind(columns[index]);
    // Text keys go into one buffer rather than a string per row, and what is
    // sorted is small: the key's first 16 bytes (or the number or date in an
    // order-keeping form) and the row. A list of thousands of rows would
    // otherwise allocate, fault in and move far more memory than its rows.
    struct Keyed {
        uint64_t prefix, prefix2;  // big-endian: most compares end here
        int nummer;
        uint32_t row;
    };
    std::vector<Keyed> keys;
    keys.reserve(rows.size());
    std::vector<uint32_t> textAt(rows.size() + 1, 0);  // row i's text key: [textAt[i], textAt[i + 1])
    std::string texts;
    if (kind == SortKind::Text) {
        size_t bound = 0;
        for (const FilmRow& row : rows) bound += row.cells[index].size();
        texts.reserve(bound);  // a key is never longer than its cell
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string& cell = rows[i].cells[index];
        Keyed k{0, 0, rows[i].nummer, static_cast<uint32_t>(i)};
        const size_t at = texts.size();
        switch (kind) {
            case SortKind::Text: {
                // The key of MakeSortKey, built straight into the buffer: most
                // cells carry no tag, and the others need no string of their own.
                if (IsPlainFilmListText(cell))
                    texts += cell;
                else
                    AppendFilmListDisplayText(texts, cell);
                // Only the bytes just appended for this row are uppercased.
                for (size_t b = at; b < texts.size(); ++b)
                    texts[b] = static_cast<char>(Cp1252ToUpperChar(static_cast<unsigned char>(texts[b])));
                // Bytes past the key's end read as 0, so "AB" packs to 0x4142000000000000 and
                // "ABC" to 0x4142430000000000, and the shorter key sorts first.
                auto byte = [&](size_t b) -> uint64_t {
                    return at + b < texts.size() ? static_cast<unsigned char>(texts[at + b]) : 0u;
                };
                // Bytes 0-7 fill prefix and bytes 8-15 fill prefix2, each most significant first,
                // so unsigned compares follow byte order.
                for (size_t b = 0; b < 8; ++b) {
                    k.prefix = k.prefix << 8 | byte(b);
                    k.prefix2 = k.prefix2 << 8 | byte(b + 8);
                }
                break;
            }
            case SortKind::Number: {
                // The double's bits, flipped so that unsigned order is numeric order
                // (-0 and 0 are one value, as they compare).
                double number = MakeSortKey(cell, kind).number;
                if (number == 0) number = 0;
                uint64_t bits;
                std::memcpy(&bits, &number, sizeof bits);
                // Positive values get the sign bit set so they sit above all negatives, and
                // negative values are fully inverted so larger magnitudes sort lower. For example,
                // 1.0 (0x3FF0000000000000) becomes 0xBFF0000000000000, and -1.0 becomes
                // 0x400FFFFFFFFFFFFF.
                k.prefix = bits >> 63 ? ~bits : bits | uint64_t(1) << 63;
                break;
            }
            case SortKind::Date: k.prefix = static_cast<uint64_t>(MakeSortKey(cell, kind).date + 1); break;
        }
        // Every row records its end offset; for number and date columns nothing is appended, so
        // the range stays empty.
        textAt[i + 1] = static_cast<uint32_t>(texts.size());
        keys.push_back(k);
    }
    const std::string_view all(texts);
    std::sort(keys.begin(), keys.end(), [&](const Keyed& x, const Keyed& y) {
        // The order of SortKeyLess, on the packed keys: text (or number, or
        // date), then the lower film number.
        if (x.prefix != y.prefix) return x.prefix < y.prefix;
        if (x.prefix2 != y.prefix2) return x.prefix2 < y.prefix2;
        // Full text is compared only when the first 16 bytes match. string_view compares chars as
        // unsigned bytes, which agrees with the packed prefixes and with SortKeyLess.
        if (kind == SortKind::Text) {
            const std::string_view a = all.substr(textAt[x.row], textAt[x.row + 1] - textAt[x.row]);
            const std::string_view b = all.substr(textAt[y.row], textAt[y.row + 1] - textAt[y.row]);
            if (int c = a.compare(b)) return c < 0;
        }
        return x.nummer < y.nummer;
    });
    // Put the rows into that order in place, cycle by cycle.
    std::vector<size_t> from(keys.size());
    // from[i] is the old index of the row that belongs at position i.
    for (size_t i = 0; i < keys.size(); ++i) from[i] = keys[i].row;
    // Each permutation cycle is walked once, and setting from[at] to at makes later starts skip
    // finished positions. For example, from = {2, 0, 1} holds row 0, moves old 2 to 0 and old 1 to
    // 2, then puts the held row at 1, giving {old2, old0, old1}.
    for (size_t start = 0; start < from.size(); ++start) {
        if (from[start] == start) continue;
        FilmRow held = std::move(rows[start]);
        size_t at = start;
        while (from[at] != start) {
            size_t next = from[at];
            rows[at] = std::move(rows[next]);
            from[at] = at;
            at = next;
        }
        rows[at] = std::move(held);
        from[at] = at;
    }
}

std::vector<std::string> FilmList::Headers() const {
    std::vector<std::string> out;
    for (int column : columns) out.push_back(ColumnHeader(column));
    return out;
}

std::string FilmList::Headline() const {
    auto named = [](TextFormat<const char*> withName, int without, int value, const CGruppen& list) {
        // A value below 0 or at kSelectAll and above gives the plain headline without a name.
        if (value < 0 || value >= kSelectAll) return LoadString(without);
        return FormatText(withName, list.GetEntryName(value));
    };
    switch (mode) {
        case kModeAll: return LoadString(31010);
        case kModeGenre: return named(kTextGenreHeadline, 31012, selection.genre, GenreList());
        case kModeMedium: return named(kTextMediumHeadline, 31014, selection.medium, MediumList());
        case kModeOwner: return named(kTextOwnerHeadline, 31016, selection.owner, OwnerList());
        case kModeFsk:
            // An age class outside 0-9 gives the plain headline; otherwise its text is string 2140
            // plus the class, so class 3 loads 2143.
            if (selection.ageClass < 0 || selection.ageClass > 9) return LoadString(31018);
            return FormatText(kTextFskHeadline, LoadString(2140 + selection.ageClass));
        case kModeLent: return LoadString(31019);
        case kModeSearch:
            return FormatText(kTextSearchHeadline, FilmSearch().SearchHeadline());
        default: return std::string();
    }
}

std::string FilmList::SelectionLabel() const {
    // The label's id is 31023 plus the mode's distance from kModeGenre.
    if (mode >= kModeGenre && mode <= kModeFsk) return LoadString(31023 + mode - kModeGenre);
    return std::string();
}

std::string FilmList::CountText() const {
    return FormatText(kTextFilmCount, static_cast<int>(rows.size()));
}

std::vector<std::pair<std::string, int>> FilmList::GenreChoices() const {
    std::vector<std::pair<std::string, int>> items;
    // The first choice selects all genres; each used slot follows with its name and its count from
    // the last fill, such as "name (12)".
    items.emplace_back(LoadString(31046), kSelectAll);
    const CGruppen& genres = GenreList();
    for (int slot = 0; slot < genres.GetCapacity(); ++slot)
        if (!genres.IsFree(slot))
            items.emplace_back(
                FormatText("%s (%d)", genres.GetEntryName(slot), genreCounts[slot]), slot);
    return items;
}

int FilmList::FindRow(int nummer) const {
    // A linear search that returns the first row with the number, or -1.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].nummer == nummer) return static_cast<int>(i);
    return -1;
}

std::vector<int> FilmList::FindRows(const std::vector<int>& nummers) const {
    // One pass over the rows finds the first row of every requested number. A number given twice
    // gets the same index, and a number not shown gets -1.
    std::unordered_map<int, int> first;
    first.reserve(nummers.size());
    for (int nummer : nummers) first.emplace(nummer, -1);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto it = first.find(rows[i].nummer);
        if (it != first.end() && it->second < 0) it->second = static_cast<int>(i);
    }
    std::vector<int> found;
    found.reserve(nummers.size());
    for (int nummer : nummers) found.push_back(first[nummer]);
    return found;
}

namespace {

// Drops the marked rows in one pass: erasing them one by one would move the
// rows behind each of them again.
void EraseMarked(std::vector<FilmRow>& rows, const std::vector<bool>& erase) {
    // `erase` must have one entry per row; kept rows keep their order.
    size_t kept = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!erase[i]) {
            if (kept != i) rows[kept] = std::move(rows[i]);
            ++kept;
        }
    rows.resize(kept);
}

}  // namespace

// --- lending, returning, deleting ------------------------------------------------

int FilmList::LendFilms(const std::vector<int>& ids, const std::string& name) {
    // An empty selection only shows message 31005.
    if (ids.empty()) {
        NewMessageBox(31005, MB_OK);
        return 0;
    }
    int changed = 0;
    const std::vector<int> shown = FindRows(ids);
    CSyncBatch batch;  // one sync for all of them, before the count is given
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i], row = shown[i];
        CFilm film;
        // Ids of 0 or below and films that fail to load are skipped. A film that fails to save is
        // not counted, and only films shown in the list get their row rebuilt.
        if (id <= 0 || !film.LoadByNummer(id, SlotHint(row))) continue;
        film.Lend(name);
        if (!film.Save()) continue;
        ++changed;
        if (row >= 0) rows[row] = MakeRow(film);
    }
    // A failed flush makes the result 0, whatever was saved.
    return batch.Flush() ? changed : 0;
}

int FilmList::ReturnFilms(const std::vector<int>& ids) {
    if (ids.empty()) {
        NewMessageBox(31006, MB_OK);
        return 0;
    }
    // Any answer but OK cancels before a film is touched.
    if (NewMessageBox(31007, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return 0;
    int changed = 0;
    const std::vector<int> shown = FindRows(ids);
    std::vector<bool> erase(rows.size(), false);
    CSyncBatch batch;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i], row = shown[i];
        CFilm film;
        if (id <= 0 || !film.LoadByNummer(id, SlotHint(row))) continue;
        film.Return();
        if (!film.Save()) continue;
        ++changed;
        if (row < 0) continue;
        // In the lent list a returned film no longer belongs, so its row is dropped; elsewhere its
        // row is rebuilt to show it as not lent.
        if (mode == kModeLent)
            erase[row] = true;
        else
            rows[row] = MakeRow(film);
    }
    // Rows are erased only after the loop, because the indices in `shown` refer to positions
    // before any erase.
    EraseMarked(rows, erase);
    return batch.Flush() ? changed : 0;
}

namespace {

// Cover names come from imports and online records: only a plain file name
// inside the picture folder may be deleted.
bool IsPlainFileName(const std::string& name) {
    // "a.jpg" passes, while "", "..", "sub/a.jpg" or "..\a.jpg" do not.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

int FilmList::DeleteFilms(const std::vector<int>& ids) {
    if (ids.empty()) return 0;
    const int count = static_cast<int>(ids.size());
    // The count goes into the question, and the second button is the default, so pressing Enter
    // does not delete.
    if (NewMessageBox(FormatText(kTextDeleteFilms, count), MB_OKCANCEL | MB_DEFBUTTON2) !=
        IDOK)
        return 0;

    std::vector<std::string> covers;
    int deleted = 0;
    const std::vector<int> shown = FindRows(ids);
    std::vector<bool> erase(rows.size(), false);
    CSyncBatch batch;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i], row = shown[i];
        CFilm film;
        if (id <= 0 || !film.LoadByNummer(id, SlotHint(row))) continue;
        // The cover name is read before Delete, while the film is still loaded.
        const std::string cover = film.GetCover();
        if (!film.Delete()) continue;
        ++deleted;
        // The deleted film's genres are taken off the counts shown in the genre choices.
        CountGenres(film, -1);
        if (!cover.empty()) covers.push_back(cover);
        if (row >= 0) erase[row] = true;
    }
    EraseMarked(rows, erase);
    // When the flush fails, no cover file is removed and the result is 0.
    if (!batch.Flush()) return 0;
    if (covers.empty()) return deleted;

    // A cover another film still uses stays (names compare without case).
    std::unordered_set<std::string> unused;
    // Names are uppercased, so "A.JPG" and "a.jpg" count as one cover.
    for (const std::string& cover : covers) unused.insert(Cp1252ToUpper(cover));
    CFilm film;
    // Every remaining stored film is read once, and any cover it still uses is taken out of the
    // set of files to delete.
    while (film.Next())
        if (!unused.empty() && film.Cover[0]) unused.erase(Cp1252ToUpper(film.GetCover()));
    bool removed = false;
    for (const std::string& cover : covers)
        if (unused.count(Cp1252ToUpper(cover)) && IsPlainFileName(cover) &&
            std::remove(PicturePath(cover).c_str()) == 0)  // failure ignored
            removed = true;
    // The picture folder is synced once, and only if a file was actually removed.
    if (removed) SyncFolder(PicturePath(""));
    return deleted;
}

int FilmList::AddStoredFilm(const CFilm& film) {
    // A film already listed has its row rebuilt without counting its genres again; otherwise it is
    // appended and counted whatever the mode. The result is the row's index.
    const int row = FindRow(film.Nummer);
    if (row >= 0) {
        rows[row] = MakeRow(film);
        return row;
    }
    rows.push_back(MakeRow(film));
    CountGenres(film, 1);
    return static_cast<int>(rows.size()) - 1;
}

int FilmList::AddFilm(CFilm& film) {
    // A film with Belegt 1 is saved in place: -1 when saving fails, otherwise its row index, which
    // is -1 when it is not shown. Genre counts are left unchanged.
    if (film.Belegt == 1) {
        if (!film.Save()) return -1;
        int row = FindRow(film.Nummer);
        if (row >= 0) rows[row] = MakeRow(film);
        return row;
    }
    // In the owner mode with one owner chosen, a new film gets that owner so it belongs in the
    // current list.
    if (mode == kModeOwner && selection.owner >= 0 && selection.owner < kSelectAll)
        film.Besitzer = selection.owner;
    if (!film.Append()) return -1;
    // The new row goes at the end, not into its sorted place.
    rows.push_back(MakeRow(film));
    CountGenres(film, 1);
    return static_cast<int>(rows.size()) - 1;
}
