#pragma once
// One interface over the film databases the program can ask: the original
// line protocol ("cinaro"), TMDb and Wikidata. A source builds its requests,
// sends them through the one HTTP client and parses the answers from memory;
// it never downloads pictures (the source list does, for all of them).
#include <string>
#include <vector>

#include "online/http_transfer.h"
#include "online/online_film.h"

class CAnswerCache;

// How a source answered; everything but kOk and kNotFound lets the next
// source be tried.
enum class SourceAnswer {
    kOk,           // answered (a search may still have no hits)
    kNotFound,     // answered: no such film
    kUnreachable,  // no complete answer: no connection, time limit, size cap
    kKeyRefused,   // 401/403, or no key configured
    kRateLimited,  // 429 beyond the time it may wait
    kGarbage,      // an answer that is no answer of this source
};

const char* SourceName(int quelle);   // "cinaro", "tmdb", "wikidata"
const char* SourceLabel(int quelle);  // "Cinaro", "TMDb", "Wikidata"
// -1 for an unknown name (letter case ignored).
int SourceFromName(const std::string& name);

class CFilmSource {
public:
    virtual ~CFilmSource() = default;
    virtual int Quelle() const = 0;
    // Text in Windows-1252. Hits carry this source in Quelle.
    virtual SourceAnswer Search(const std::string& text, COnlineSuche& hits) = 0;
    // The full record without pictures; Coverlink/CoverlinkBig name them.
    virtual SourceAnswer Get(int id, COnlineFilm& record) = 0;

    // Limits of every request of this source; maxBytes is set per request.
    HttpOptions Options;
    // Answers of this source are kept here when set (not owned).
    CAnswerCache* Cache = nullptr;
};

// One request of a source. A fresh cached answer under cacheKey is used
// without asking; otherwise the request is sent, and a 429 whose Retry-After
// still fits into the source's total time is waited out and asked again.
// Only a 2xx body comes back; the caller keeps it with KeepAnswer once it
// parsed, so garbage is never cached.
struct SourceRequest {
    HttpRequest http;
    std::string cacheKey;  // empty: never cached (must not hold the key)
    std::size_t maxBytes = 4u << 20;
    bool cached = false;  // set by FetchSourceAnswer: the answer came from the cache
};
SourceAnswer FetchSourceAnswer(SourceRequest& request, const CFilmSource& source, std::string& body);
void KeepAnswer(const SourceRequest& request, const CFilmSource& source, const std::string& body);

// The program's FSK value (0-4) of a German age rating "0", "6", "12", "16"
// or "18"; 5 ("Keine Angabe") for anything else.
int FskFromAge(const std::string& age);

// A database's genre name and the forms the genre list may know it by
// ("Actionfilm" also as "Action", "Krimi" also as "Kriminalfilm").
std::vector<std::string> GenreNameVariants(const std::string& name);
