/*
 * Turns a scanned code into a film title in two steps. LookUpEan checks the code, fetches the
 * product database's JSON through FetchSourceAnswer and takes the first item that has a title.
 * CleanProductTitle then strips medium and edition wording from that title. Before removing
 * anything, the cleaning notes which medium the title names; it then drops bracketed edition
 * parts, loose edition words and stray separators.
 */
#include "online/ean_lookup.h"

#include <cctype>
#include <vector>

#include "online/json_fields.h"
#include "online/response_parser.h"
#include "platform/codepage.h"

namespace {

// Caps a lookup body at 1 MiB, a quarter of SourceRequest's default cap.
constexpr std::size_t kLookupCap = 1u << 20;

// Words of a product title that say how a film is sold, not what it is called.
const char* const kEditionWords[] = {
    "Limited Collector's Edition", "Collector's Edition", "Limited Edition", "Special Edition",
    "Deluxe Edition", "Extended Edition", "Extended Cut", "Director's Cut", "Ultimate Edition",
    "Anniversary Edition", "Steelbook", "SteelBook", "Mediabook", "4K Ultra HD", "Ultra HD", "UHD",
    "Blu-ray 3D", "Blu-ray", "BluRay", "Blu ray", "DVD", "2 Discs", "2-Disc", "2 Disc", "Uncut",
    "Digipak", "Widescreen", "Remastered", "Edition",
};

// Both sides are upper-cased in Windows-1252 first, so "dvd" matches "DVD".
bool ContainsNoCase(const std::string& text, const std::string& word) {
    return Cp1252ToUpper(text).find(Cp1252ToUpper(word)) != std::string::npos;
}

// Erases matches until none is left, rescanning the upper-cased text after each erase. A removal
// that joins two halves into a new match is therefore removed too: "DDVDVD" loses "DVD" at 1 and
// then the "DVD" that forms.
void RemoveNoCase(std::string& text, const std::string& word) {
    const std::string upperWord = Cp1252ToUpper(word);
    for (;;) {
        size_t at = Cp1252ToUpper(text).find(upperWord);
        if (at == std::string::npos) return;
        text.erase(at, word.size());
    }
}

// Removes bracketed parts that hold only edition words, digits and separators:
// "(DVD)", "[Blu-ray]", "(2 DVDs)", "[Special Edition]".
void RemoveEditionBrackets(std::string& text) {
    // After an erase, open stays where it was, so the text that slid into place is checked next.
    // After a kept part, the search resumes from its closing bracket.
    for (size_t open = text.find_first_of("([");; open = text.find_first_of("([", open)) {
        if (open == std::string::npos) return;
        char closeChar = text[open] == '(' ? ')' : ']';
        // Pairs the bracket with the first matching closer, without tracking nesting; an unclosed
        // bracket ends the scan.
        size_t close = text.find(closeChar, open);
        if (close == std::string::npos) return;
        std::string inside = text.substr(open + 1, close - open - 1);
        std::string rest = inside;
        // Works on a copy of the bracket's contents. If only digits and separators remain once
        // edition words and every "s" are gone, the whole bracket goes: "2 DVDs" becomes "2 " and
        // is dropped, and an empty "()" is dropped too. "(Teil 2)" keeps letters and stays.
        for (const char* w : kEditionWords) RemoveNoCase(rest, w);
        RemoveNoCase(rest, "s");  // "DVDs"
        bool onlyEdition = rest.find_first_not_of(" 0123456789+-/&,.") == std::string::npos;
        if (onlyEdition)
            text.erase(open, close - open + 1);
        else
            open = close;
    }
}

}  // namespace

// For example, "Alien (DVD) Director's Cut" loses "(DVD)", then "Director's Cut", then the
// leftover spaces. The result is "Alien", with namesMedium true and mediaType 0.
ProductTitle CleanProductTitle(const std::string& productTitle) {
    ProductTitle out;
    std::string text = productTitle;
    // The medium is read before any words are removed. Blu-ray and UHD spellings win over DVD, so
    // "DVD + Blu-ray" gives mediaType 4.
    if (ContainsNoCase(text, "Blu-ray") || ContainsNoCase(text, "BluRay") || ContainsNoCase(text, "Blu ray") ||
        ContainsNoCase(text, "UHD") || ContainsNoCase(text, "Ultra HD")) {
        out.mediaType = 4;
        out.namesMedium = true;
    } else if (ContainsNoCase(text, "DVD")) {
        out.namesMedium = true;
    }
    RemoveEditionBrackets(text);
    // Loose edition words are removed after the brackets. Longer phrases in the list come before
    // shorter words they contain, e.g. "Blu-ray 3D" before "Blu-ray", so a phrase is removed
    // whole.
    for (const char* w : kEditionWords) RemoveNoCase(text, w);
    // Separators left at the ends or doubled where words were taken out.
    std::string cleaned;
    // Collapses runs of spaces into one and drops leading spaces.
    for (char c : text) {
        if (c == ' ' && (cleaned.empty() || cleaned.back() == ' ')) continue;
        cleaned += c;
    }
    // Only separators at the two ends are trimmed; inner ones, such as the hyphen in "Spider-Man",
    // stay.
    auto junk = [](char c) { return c == ' ' || c == '-' || c == ',' || c == ':' || c == '/' || c == '+' || c == '('
                                    || c == ')' || c == '[' || c == ']'; };
    while (!cleaned.empty() && junk(cleaned.back())) cleaned.pop_back();
    size_t start = 0;
    while (start < cleaned.size() && junk(cleaned[start])) ++start;
    out.title = cleaned.substr(start);
    return out;
}

// Letters, spaces, signs or a wrong length fail this test, and LookUpEan then sends no request.
bool IsEanCode(const std::string& code) {
    return code.size() >= 8 && code.size() <= 14 && code.find_first_not_of("0123456789") == std::string::npos;
}

HttpRequest EanRequest(const std::string& lookupUrl, const std::string& code) {
    HttpRequest r;
    r.url = lookupUrl + "?upc=" + EncodeQueryValue(code);
    r.headers.push_back("Accept: application/json");
    return r;
}

bool ParseEanLookup(std::string_view body, std::string& productTitle) {
    productTitle.clear();
    nlohmann::json doc = ParseJsonBody(body);
    // Anything but an object holding an "items" array is no lookup answer. An empty array still
    // counts and leaves the title empty.
    if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) return false;
    // Untitled items are skipped; if no item has a title, the title stays empty.
    for (const nlohmann::json& item : doc["items"]) {
        productTitle = JsonText(item, "title");
        if (!productTitle.empty()) break;
    }
    return true;
}

SourceAnswer LookUpEan(const std::string& lookupUrl, const std::string& code, const CFilmSource& limits,
                       std::string& productTitle) {
    productTitle.clear();
    // A code not worth asking about is answered like an unknown one, with no request sent.
    if (!IsEanCode(code)) return SourceAnswer::kOk;
    // The cache key is "ean " followed by the code, e.g. "ean 4006680056289".
    SourceRequest request{EanRequest(lookupUrl, code), "ean " + code, kLookupCap};
    std::string body;
    SourceAnswer answer = FetchSourceAnswer(request, limits, body);
    // The trial answers an unknown or malformed code with 404 or 400 and a JSON error.
    if (answer == SourceAnswer::kNotFound) return SourceAnswer::kOk;
    if (answer != SourceAnswer::kOk) return answer;
    if (!ParseEanLookup(body, productTitle)) return SourceAnswer::kGarbage;
    // Only a body that parsed is cached, and KeepAnswer skips one that already came from the
    // cache.
    KeepAnswer(request, limits, body);
    return SourceAnswer::kOk;
}
