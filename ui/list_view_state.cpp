/*
 * Loads and saves ListViewState under the same six ini keys, checking the two modes and the age
 * class on loading. currentFilm is neither read nor written.
 */
#include "ui/list_view_state.h"

#include <algorithm>

#include "app/global_daten.h"

namespace {
int Clamp(int value, int low, int high) { return std::clamp(value, low, high); }
}  // namespace

void ListViewState::Load(const CGlobalDaten& settings) {
    // Out-of-range values from a hand-edited file fall back to the first mode.
    mode = settings.GetInt("ListePage", kModeAll);
    // An out-of-range mode falls back to kModeAll; normalMode accepts only the tab modes up to
    // kModeFsk.
    if (mode < kModeAll || mode > kModeSearch) mode = kModeAll;
    normalMode = settings.GetInt("ListeNormalPage", kModeAll);
    if (normalMode < kModeAll || normalMode > kModeFsk) normalMode = kModeAll;
    selection.genre = settings.GetInt("ListeGenre", 0);
    selection.medium = settings.GetInt("ListeMedium", 0);
    selection.owner = settings.GetInt("ListeBesitzer", 0);
    // The age class is clamped to 0-9, so 12 becomes 9 and -1 becomes 0; genre, medium and owner
    // are taken as stored.
    selection.ageClass = Clamp(settings.GetInt("ListeFSK", 0), 0, 9);
}

void ListViewState::Save(CGlobalDaten& settings) const {
    // Values are written as held, without any range check.
    settings.WriteInt("ListePage", mode);
    settings.WriteInt("ListeNormalPage", normalMode);
    settings.WriteInt("ListeGenre", selection.genre);
    settings.WriteInt("ListeMedium", selection.medium);
    settings.WriteInt("ListeBesitzer", selection.owner);
    settings.WriteInt("ListeFSK", selection.ageClass);
}
