#include "ui/list_settings.h"

#include "app/global_daten.h"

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
    for (const Key& k : kKeys) s.*k.field = ini.GetInt(k.name, 0);
    return s;
}

bool WriteListSettings(const ListSettings& settings) {
    CGlobalDaten ini;
    bool ok = true;
    for (const Key& k : kKeys) ok = ini.WriteInt(k.name, settings.*k.field) && ok;
    return ok;
}
