#pragma once
// TMDb (API v3): title search and details in German, with a v3 key (sent as
// api_key) or a v4 read token (sent as a bearer token). Builders and parsers
// work on strings, so they can be driven without a network.
#include <string>
#include <string_view>

#include "online/film_source.h"

inline constexpr const char* kDefaultTmdbUrl = "https://api.themoviedb.org/3";
inline constexpr const char* kDefaultTmdbImageUrl = "https://image.tmdb.org/t/p";

class CTmdbSource : public CFilmSource {
public:
    CTmdbSource(std::string apiUrl, std::string imageUrl, std::string key);
    int Quelle() const override { return kQuelleTmdb; }
    SourceAnswer Search(const std::string& text, COnlineSuche& hits) override;
    SourceAnswer Get(int id, COnlineFilm& record) override;

    // The requests (the key goes into them, never into a cache key).
    HttpRequest SearchRequest(const std::string& text) const;
    HttpRequest DetailsRequest(int id, const char* language) const;
    bool HasUsableKey() const;

private:
    HttpRequest Request(std::string pathAndQuery) const;
    std::string api_;
    std::string images_;
    std::string key_;
};

// Search results (Windows-1252 text). False when the body is no search answer.
bool ParseTmdbSearch(std::string_view body, COnlineSuche& hits);
// Details with credits and release dates; pictures are linked below imageUrl.
// False when the body is no details answer.
bool ParseTmdbDetails(std::string_view body, const std::string& imageUrl, COnlineFilm& record);
// Only the overview of a details answer (the English fallback).
bool ParseTmdbOverview(std::string_view body, std::string& overview);
// German name of an ISO 639-1 language code; empty when not known.
std::string GermanLanguageName(const std::string& code);
