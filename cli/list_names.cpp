/*
 * Turns the words users type for list modes, columns and selections into the numbers the film list
 * uses. Every parser first tries a plain decimal number and then falls back to names compared
 * case-insensitively in Windows-1252. Column names are taken from the column dialog and the list
 * headings. Selection names come from the genre, medium and owner lists or the age class texts.
 */
#include "cli/list_names.h"

#include <charconv>

#include "catalogue/category_lists.h"
#include "catalogue/film_list.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

constexpr const char* kModeNames[] = {"all", "genre", "medium", "owner", "fsk", "lent", "search"};

constexpr int kAgeClassTexts = 2140;  // "Alle Filme" ... "Filme ohne Angaben"
// The age classes are the ten string-table texts starting at kAgeClassTexts.
constexpr int kAgeClasses = 10;

bool ParseNumber(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, value);
    // The whole text must be digits: "", " 3" and "3a" fail, "+3" fails because from_chars takes
    // no plus sign, and "-1" parses but is then rejected by the callers' range checks.
    return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

}  // namespace

bool ParseListMode(const std::string& text, int& mode) {
    // A number decides the result on its own: "7" fails and does not fall back to the names.
    if (ParseNumber(text, mode)) return mode >= kModeAll && mode <= kModeSearch;
    for (int m = kModeAll; m <= kModeSearch; ++m)
        if (Cp1252EqualNoCase(text, kModeNames[m])) {
            mode = m;
            return true;
        }
    return false;
}

const char* ListColumnName(int column) {
    return ColumnChoiceName(column);
}

std::string ListModeNames() {
    std::string names;
    for (const char* n : kModeNames) names += (names.empty() ? "" : ", ") + std::string(n);
    return names;
}

bool ParseListColumn(const std::string& text, int& column) {
    // Numbers are valid only if IsFilmColumn accepts them. Names are converted from UTF-8 first so
    // umlauts compare in the catalogue's encoding.
    if (ParseNumber(text, column)) return IsFilmColumn(column);
    std::string name = Utf8ToCp1252(text);
    // Dialog names are tried before headings, and the first matching column wins.
    for (int c = 0; c < kListColumnCount; ++c)
        if (Cp1252EqualNoCase(name, ColumnChoiceName(c))) {
            column = c;
            return true;
        }
    // Headings as the list shows them ("Verliehen am"); "Filmtitel" is the title column above.
    for (int c = 0; c < kListColumnCount; ++c)
        if (Cp1252EqualNoCase(name, ColumnHeader(c))) {
            column = c;
            return true;
        }
    return false;
}

bool ParseListSelection(const std::string& text, int mode, int& value) {
    // Any non-negative number is accepted in every mode; there is no upper bound check here.
    if (ParseNumber(text, value)) return value >= 0;
    std::string name = Utf8ToCp1252(text);
    if (mode == kModeFsk) {
        // In fsk mode "alle" gives 0, the same value as the first age class text.
        if (Cp1252EqualNoCase(name, "alle")) {
            value = 0;
            return true;
        }
        for (int c = 0; c < kAgeClasses; ++c)
            if (Cp1252EqualNoCase(name, LoadString(kAgeClassTexts + c))) {
                value = c;
                return true;
            }
        return false;
    }
    // For the group lists, "alle" maps to kSelectAll rather than to a slot number.
    if (Cp1252EqualNoCase(name, "alle")) {
        value = kSelectAll;
        return true;
    }
    CGruppen* list = mode == kModeGenre    ? &GenreList()
                     : mode == kModeMedium ? static_cast<CGruppen*>(&MediumList())
                     : mode == kModeOwner  ? &OwnerList()
                                           : nullptr;
    if (!list) return false;
    // Only occupied slots can match, so a name left in a freed slot is not found.
    for (int slot = 0; slot < CGruppen::kSlots; ++slot)
        if (!list->IsFree(slot) && Cp1252EqualNoCase(name, list->GetEntryName(slot))) {
            value = slot;
            return true;
        }
    return false;
}
