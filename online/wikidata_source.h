#pragma once
// Wikidata through its SPARQL endpoint (no key): films (instances of film or
// of a subclass) found by their German label, and an item's year, running
// time, FSK, directors, cast and genres. Items link no covers: film posters
// are rarely free enough to be on Wikimedia Commons, and a cover the terms do
// not allow is not fetched at all.
#include <string>
#include <string_view>

#include "online/film_source.h"

inline constexpr const char* kDefaultWikidataUrl = "https://query.wikidata.org/sparql";
// Wikimedia asks every client to name itself and a way to reach its makers:
// "Cinaro/<version> (<the maker's web address>) libcurl".
std::string WikimediaUserAgent();

class CWikidataSource : public CFilmSource {
public:
    explicit CWikidataSource(std::string endpoint);
    int Quelle() const override { return kQuelleWikidata; }
    SourceAnswer Search(const std::string& text, COnlineSuche& hits) override;
    SourceAnswer Get(int id, COnlineFilm& record) override;

    HttpRequest QueryRequest(const std::string& sparql) const;

private:
    std::string endpoint_;
};

// The SPARQL texts. The search text (Windows-1252) is written as an escaped
// string literal, so no text can change the query.
std::string WikidataSearchQuery(const std::string& text);
std::string WikidataItemQuery(int id);
std::string SparqlStringLiteral(const std::string& utf8);

// SPARQL JSON results of the two queries. False when the body is no such answer.
bool ParseWikidataSearch(std::string_view body, COnlineSuche& hits);
// False also when the item is no film or has no German label.
bool ParseWikidataItem(std::string_view body, COnlineFilm& record);
