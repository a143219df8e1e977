#pragma once
// The film list's six remembered choices. The main frame reads them from the settings
// when it is created and writes them back when it is destroyed; the list view works on
// the program-wide copy in between.
#include <string>

struct ListSettings {
    int page = 0;        // "ListePage": the list mode shown last
    int normalPage = 0;  // "ListeNormalPage": the tab page "&Filmliste" returns to
    int genre = 0;       // "ListeGenre"
    int medium = 0;      // "ListeMedium"
    int owner = 0;       // "ListeBesitzer"
    int fsk = 0;         // "ListeFSK"
};

// The program-wide copy.
ListSettings& CurrentListSettings();

// From and to "cinaro.ini"; writing reports whether every key was written.
ListSettings ReadListSettings();
bool WriteListSettings(const ListSettings& settings);
