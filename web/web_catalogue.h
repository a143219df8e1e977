#pragma once
// The collection as the web catalogue shows it: every film with its texts in
// UTF-8, read whole from the record files and kept until one of the files
// changes. Requests only read a snapshot, so any number of them may run while
// the next one is built.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct WebFilm {
    int nummer = 0;       // internal number: what links carry
    int extern_ = 0;      // the film number the user sees
    int year = 0;
    int runtime = 0;      // minutes, 0 unknown
    int rating = 0;       // 0-5
    int onlineId = 0;
    std::string title, directors, actors, genres, languages, medium, owner, location;
    std::string fskShort, fskLong, runtimeText, description, barcode, lentTo, lentOn, added;
    std::string cover;    // file name in the picture folder, Windows-1252 as stored
    std::string searchKey;  // lower-case Windows-1252: title, directors, actors, barcode
    std::string titleKey;   // lower-case Windows-1252 title alone
    std::vector<int> genreSlots;
    int mediumSlot = 0, ownerSlot = 0, locationSlot = 0;
    bool lent = false;
};

struct WebCategory {
    int slot = 0;
    std::string name;  // UTF-8
    int count = 0;     // films with this entry
};

// What a list request asks for; -1 leaves a category open.
struct WebFilter {
    std::string query;  // UTF-8 search text: title, director, actor or EAN
    int genre = -1, medium = -1, owner = -1, location = -1;
    bool lentOnly = false;
};

struct WebSnapshot {
    std::vector<WebFilm> films;  // by title, then number
    std::vector<WebCategory> genres, media, owners, locations;
    int lentCount = 0;

    const WebFilm* Find(int nummer) const;
    std::vector<const WebFilm*> Select(const WebFilter& filter) const;
    // "Habe ich?": films whose barcode is the code (digits only), else whose
    // title equals the text or starts with it (case ignored).
    std::vector<const WebFilm*> HaveI(const std::string& utf8) const;
};

// Reads the whole collection now (record files under their locks).
std::shared_ptr<const WebSnapshot> ReadWebSnapshot();

// Lower-case Windows-1252 of a UTF-8 search text, with blanks at both ends removed.
std::string WebSearchKey(const std::string& utf8);

class WebCatalogue {
public:
    // The snapshot of the files as they are now: the last one while no record
    // file or category list changed since it was read, else a new one.
    std::shared_ptr<const WebSnapshot> Current();

private:
    struct Stamp {
        std::int64_t size = -1, mtime = 0, inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::vector<Stamp> FileStamps();

    std::mutex mutex_;
    std::vector<Stamp> stamps_;
    std::shared_ptr<const WebSnapshot> snapshot_;
};
