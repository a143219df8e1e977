#pragma once
// The film databases in the order the user set: a search asks them one after
// the other until one has hits, skipping a database that cannot be reached,
// refuses the key, is over its rate limit or answers garbage. A record is
// fetched from the database its hit came from. Blocking, on the calling
// thread; build it on the user-interface thread (it reads the settings).
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/film_source.h"
#include "online/online_film.h"
#include "online/source_settings.h"

class CAnswerCache;

class COnlineSources {
public:
    COnlineSources();  // from the settings, with the cache in the program folder
    explicit COnlineSources(const OnlineSourceSettings& settings, bool withCache = true);
    ~COnlineSources();

    // Stall and total time of each database's requests (default 20 s / 60 s).
    void SetTimeLimits(int stallSeconds, int totalSeconds);
    // Asks only this database (cinaro-cli --source).
    void UseOnly(int quelle) { order_ = {quelle}; }
    const std::vector<int>& Order() const { return order_; }

    // True when a database answered (also with 0 hits). Hits of the answering
    // database in Suche; which one in Answered.
    bool Search(const std::string& text);
    // A scanned code: the original protocol searches the code itself, the
    // others the product title the EAN database gives for it. The hits carry
    // the code and the medium the product names. False when no database
    // answered; true with 0 hits when none knows the code.
    bool SearchEan(const std::string& code);
    // The full record from its database, with the cover stored in the picture
    // folder when asked (a cover that cannot be fetched empties the link).
    bool Get(int quelle, int id, COnlineFilm& record, bool withCover);
    // Stores the large cover in the large-cover folder; false only when a
    // link was there and could not be fetched (the link is then emptied).
    bool DownloadLargeCover(COnlineFilm& record);

    COnlineSuche Suche;
    int Answered = -1;  // database of the last answer, -1 when none answered
    // Each database asked by the last operation and how it answered.
    std::vector<std::pair<int, SourceAnswer>> Tried;
    std::string ProductName;  // of the last SearchEan, as the EAN database gives it

    // "TMDb (Schlüssel abgelehnt), Wikidata (nicht erreichbar)" for messages (Windows-1252).
    std::string TriedText() const;
    CFilmSource& Source(int quelle) { return *sources_[static_cast<size_t>(quelle)]; }

private:
    bool SearchIn(const std::vector<int>& order, const std::string& text, const std::string& cinaroText);
    std::array<std::unique_ptr<CFilmSource>, kQuelleCount> sources_;
    std::unique_ptr<CAnswerCache> cache_;
    std::vector<int> order_;
    std::string eanUrl_;
};

// What an answer means to the user (Windows-1252).
std::string SourceAnswerText(SourceAnswer answer);

// A hit of a scan carries the code and the medium; the full record fetched
// for it takes them over where it has none of its own.
void CarryScanData(const COnlineFilm& hit, COnlineFilm& record);

// One small request to one database, never answered from the cache: how the
// connection test of the settings dialog finds a database.
SourceAnswer ProbeSource(const OnlineSourceSettings& settings, int quelle);
