// Drives the parsers of the film databases' JSON answers (TMDb search and
// details, Wikidata SPARQL results, the EAN lookup) and the product-title
// cleaning with arbitrary bodies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "online/ean_lookup.h"
#include "online/tmdb_source.h"
#include "online/wikidata_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    COnlineSuche hits;
    ParseTmdbSearch(body, hits);
    if (hits.Count() > COnlineSuche::kMaxResults) __builtin_trap();
    ParseWikidataSearch(body, hits);
    if (hits.Count() > COnlineSuche::kMaxResults) __builtin_trap();
    COnlineFilm film;
    ParseTmdbDetails(body, "http://bilder", film);
    if (film.FSK < 0 || film.FSK > 5 || film.Darsteller.size() > 10) __builtin_trap();
    COnlineFilm item;
    ParseWikidataItem(body, item);
    if (item.FSK < 0 || item.FSK > 5) __builtin_trap();
    std::string overview, product;
    ParseTmdbOverview(body, overview);
    ParseEanLookup(body, product);
    ProductTitle cleaned = CleanProductTitle(std::string(body));
    if (cleaned.title.size() > size) __builtin_trap();
    return 0;
}
