#pragma once
// The online database's line-oriented response format, parsed from memory
// buffers so that the parser can be driven without a network.
#include <string>
#include <string_view>

#include "online/online_film.h"

// Replaces the entities and typographic bytes the service sends, in its fixed order.
std::string DecodeOnlineText(std::string_view text);

// Encodes a text (Windows-1252) as a query value: blank -> '+', letters, digits
// and "-_.~" stay, every other byte becomes %XX (upper-case hex).
std::string EncodeQueryValue(std::string_view text);

// Fills the search result (cleared first) from a search body; stops after
// COnlineSuche::kMaxResults films. False when the body holds no envelope.
bool ParseSearchResponse(std::string_view body, COnlineSuche& result);

// Fills one record from a get body. The record is not cleared here, so the
// caller decides what it holds before (the uid asked for).
void ParseGetResponse(std::string_view body, COnlineFilm& record);
