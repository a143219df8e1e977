#pragma once
// The product database that turns a scanned EAN code into a product title
// (a keyless trial lookup in UPCitemdb's shape), and the cleaning of that
// title into a film title and the medium it names.
#include <string>
#include <string_view>

#include "online/film_source.h"

inline constexpr const char* kDefaultEanUrl = "https://api.upcitemdb.com/prod/trial/lookup";

// A product title cleaned for a film search.
struct ProductTitle {
    std::string title;   // Windows-1252, without medium and edition words
    int mediaType = 0;   // 4 when the product names Blu-ray (or UHD), else 0
    bool namesMedium = false;
};
ProductTitle CleanProductTitle(const std::string& productTitle);

// Only 8 to 14 digits are a code worth asking about.
bool IsEanCode(const std::string& code);

// The request of a code (the code must pass IsEanCode).
HttpRequest EanRequest(const std::string& lookupUrl, const std::string& code);
// The first item's title (Windows-1252); false when the body is no lookup
// answer. An answer without items gives true with an empty title.
bool ParseEanLookup(std::string_view body, std::string& productTitle);

// Asks the product database (through the cache, like the film sources).
// kOk with an empty title when the database does not know the code.
SourceAnswer LookUpEan(const std::string& lookupUrl, const std::string& code, const CFilmSource& limits,
                       std::string& productTitle);
