#pragma once
// A film as another collection program or a spreadsheet describes it, after
// its reader and before it is mapped onto the catalogue. Texts are
// Windows-1252; image paths are file-system paths (native bytes, never text).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/date.h"
#include "catalogue/category_lists.h"

struct CollectionFilm {
    std::string title;
    int year = 0;
    int runtime = 0;            // minutes
    std::string description;    // lines end in LF, CR LF or CR
    int rating = 0;             // 0-5, already scaled by the reader
    int fsk = 5;                // 0-5, 5 = "Keine Angabe"
    std::string barcode;
    std::vector<std::string> genres, languages, directors, actors;
    std::string medium, owner, location;
    std::string lentTo;
    CDatum lentOn;
    // The cover: a file (absolute, or relative to the collection file), or the
    // image itself when the source carries it (a .tc archive, base64 in XML).
    std::string coverFile;
    std::string coverBytes;
    std::string coverName;      // the name in the source, for the report
};

// What a take-over did (or, dry, would do).
struct CollectionReport {
    std::string format;                        // the reader's name ("Tellico", ...)
    int read = 0;                              // films read from the file
    int stored = 0;                            // taken over
    int untitled = 0;                          // films without a title, left out
    std::vector<std::string> duplicates;       // titles skipped as already stored
    std::set<std::string> unknownFields;       // fields of the file not understood
    std::vector<std::string> missingImages;    // image names that could not be read
    int coversCopied = 0;
    int castCreated = 0;
    int castDropped = 0;                       // names beyond a film's 50 places
    std::map<CategoryKind, std::vector<std::string>> created;  // new entries per list
    std::map<CategoryKind, std::vector<std::string>> dropped;  // names a full list could not take
    std::string error;                         // why the file could not be read (Windows-1252)
    bool storageFailed = false;                // a write failed: the run ended there
};
