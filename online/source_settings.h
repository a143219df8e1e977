#pragma once
// Where the film databases are and in which order they are asked: section
// GLOBAL of daten/cinaro.ini, keys OnlineSources, TmdbKey, TmdbUrl,
// TmdbImageUrl, WikidataUrl, EanUrl (and OnlineDB for the original protocol).
#include <string>
#include <vector>

struct OnlineSourceSettings {
    std::vector<int> order;  // OnlineQuelle values, each at most once
    std::string tmdbKey;     // never printed or logged
    std::string tmdbUrl;
    std::string tmdbImageUrl;
    std::string wikidataUrl;
    std::string eanUrl;
    std::string cinaroUrl;

    // Read from the settings file. Without OnlineSources: "tmdb,wikidata" with
    // a key, else "wikidata"; a folder whose settings name an own OnlineDB
    // server keeps asking only that one.
    static OnlineSourceSettings Load();
};

// "tmdb, Wikidata ,cinaro" -> the sources in that order; unknown names and
// repeats are left out.
std::vector<int> ParseSourceList(const std::string& text);
std::string SourceListText(const std::vector<int>& order);

// Writes the order and the key. The settings file is made owner-only before
// the key goes in; an empty key removes it. False when a write failed.
bool SaveSourceOrder(const std::vector<int>& order);
bool SaveTmdbKey(const std::string& key);
