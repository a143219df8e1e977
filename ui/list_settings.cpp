/*
 * Reads and writes ListSettings through one table that pairs each ini key with a member pointer,
 * so both directions always cover the same six keys. CurrentListSettings holds the single
 * function-local static copy that the rest of the program shares.
 */
#include "ui/list_settings.h"

#include "app/global_daten.h"
#include "catalogue/film_list.h"

namespace {
struct Key {
    const char* name;
    int ListSettings::*field;
};
constexpr Key kKeys[] = {
    {"ListeBesitzer", &ListSettings::owner}, {"ListeFSK", &ListSettings::fsk},
    {"ListeGenre", &ListSettings::genre},    {"ListeMedium", &ListSettings::medium},
    {"ListePage", &ListSettings::page},      {"ListeNormalPage", &ListSettings::normalPage},
};
}  // namespace

ListSettings& CurrentListSettings() {
    static ListSettings settings;
    return settings;
}

ListSettings ReadListSettings() {
    const CGlobalDaten ini;
    ListSettings s;
    // A missing key reads as 0.
    for (const Key& k : kKeys) s.*k.field = ini.GetInt(k.name, 0);
    // A hand-edited or damaged value would keep every list view on one page:
    // out of range means the first.
    if (s.page < kModeAll || s.page > kModeSearch) s.page = kModeAll;
    // normalPage is limited to the tab modes, up to kModeFsk, while page may go up to kModeSearch.
    if (s.normalPage < kModeAll || s.normalPage > kModeFsk) s.normalPage = kModeAll;
    return s;
}

bool WriteListSettings(const ListSettings& settings) {
    CGlobalDaten ini;
    bool ok = true;
    // The write comes before `&& ok`, so every key is still written after an earlier one has
    // failed.
    for (const Key& k : kKeys) ok = ini.WriteInt(k.name, settings.*k.field) && ok;
    return ok;
}
