// Drives the online response parser (search and get) with arbitrary bodies.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/response_parser.h"

// Runs both response parsers, the text decoder and the query encoder on the same arbitrary body.
// It traps when a search holds more than kMaxResults hits, a record's FSK leaves 0 to 4, or
// encoding makes the text shorter.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    COnlineSuche result;
    ParseSearchResponse(body, result);
    if (result.Count() > COnlineSuche::kMaxResults) __builtin_trap();
    COnlineFilm film;
    ParseGetResponse(body, film);
    if (film.FSK < 0 || film.FSK > 4) __builtin_trap();
    std::string decoded = DecodeOnlineText(body);
    std::string encoded = EncodeQueryValue(body);
    if (encoded.size() < size) __builtin_trap();
    return 0;
}
