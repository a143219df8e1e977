#pragma once
// What the film list remembers between its view windows: the mode, the last tab, the
// four selections and the current film. The main frame owns one instance, reads it from
// the settings when it is created and writes it back when it goes.
#include <functional>
#include <string>

#include "catalogue/film_list.h"

class CFilm;
class CGlobalDaten;

struct ListViewState {
    int mode = kModeAll;        // "ListePage", 0-6
    int normalMode = kModeAll;  // "ListeNormalPage", the last tab 0-4
    ListSelection selection;    // "ListeGenre", "ListeMedium", "ListeBesitzer", "ListeFSK"
    int currentFilm = 0;        // Nummer of the film last opened or added; not stored

    void Load(const CGlobalDaten& settings);
    void Save(CGlobalDaten& settings) const;
};

// The flows other windows provide to the list. A command whose flow is missing stays
// disabled; the view does the list's part (rows, counters) around each one.
struct ListViewFlows {
    // New-film flow: fills `film` and gives true when a film was taken over; the view
    // stores it (appended when new, saved when it was already in the file).
    std::function<bool(CFilm& film)> newFilm;
    // Film editor on a loaded film: true when the user confirmed and the film was saved.
    std::function<bool(CFilm& film)> editFilm;
    // Shows the detail view of the film with this Nummer.
    std::function<void(int nummer)> showDetails;
    // One scan run: fills `film` like newFilm; the runs go on while they give true.
    std::function<bool(CFilm& film)> scanFilm;
    // A code the scanner delivered while the list is shown.
    std::function<void(const std::string& code)> scannedCode;
};
