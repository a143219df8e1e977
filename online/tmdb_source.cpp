/*
 * Talks to TMDb for title search and film details, turning its JSON bodies into COnlineFilm
 * records in Windows-1252. Requests are built from the base URL, with the key sent as api_key or
 * as a bearer header, and fetched through FetchSourceAnswer. Get asks for German details with
 * credits and release dates in one request. Only when the overview is empty does it ask again in
 * English, for the overview alone. A body reaches KeepAnswer only after it parsed.
 */
#include "online/tmdb_source.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "online/json_fields.h"
#include "online/response_parser.h"
#include "platform/codepage.h"

namespace {

// Caps handed to each SourceRequest: 2u << 20 is 2 MiB for searches, 4u << 20 is 4 MiB for
// details.
constexpr std::size_t kSearchCap = 2u << 20;
constexpr std::size_t kDetailsCap = 4u << 20;
// Only the first ten actors by billing order go into the record.
constexpr int kMaxActors = 10;

std::string WithoutTrailingSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

// A v3 key is 32 hexadecimal digits; anything else is taken as a v4 token.
bool IsV3Key(const std::string& key) {
    // Example: 32 characters, all in 0-9a-fA-F, make a v3 key. A 33-character key, or one holding
    // '.', is sent as a bearer token.
    return key.size() == 32 && key.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// A picture path as TMDb gives it ("/abc.jpg"); anything else links nothing.
bool IsPicturePath(const std::string& path) {
    // Needs 2 to 199 characters, a leading '/', no "..", and only letters, digits and "._-/". The
    // path then stays below the image URL and adds no query characters.
    return path.size() > 1 && path.size() < 200 && path[0] == '/' && path.find("..") == std::string::npos &&
           path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-/") ==
               std::string::npos;
}

int PositiveId(const nlohmann::json& object) {
    // An id that is missing, zero, negative or beyond int range gives 0, which callers treat as no
    // usable id.
    long long id = JsonInt(object, "id", 0);
    return id > 0 && id <= INT_MAX ? static_cast<int>(id) : 0;
}

// The text is converted to UTF-8 before percent-encoding, so a Windows-1252 'ä' becomes two UTF-8
// bytes, each written as %XX.
std::string Utf8Query(const std::string& cp1252) { return EncodeQueryValue(Cp1252ToUtf8(cp1252)); }

}  // namespace

CTmdbSource::CTmdbSource(std::string apiUrl, std::string imageUrl, std::string key)
    : api_(WithoutTrailingSlash(std::move(apiUrl))), images_(WithoutTrailingSlash(std::move(imageUrl))),
      key_(std::move(key)) {}

// An empty key, or one of 1024 or more characters, is refused too. Search and Get check this
// before any request is built.
bool CTmdbSource::HasUsableKey() const {
    // Header and query safe: a key with other characters is never sent.
    return !key_.empty() && key_.size() < 1024 &&
           key_.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") ==
               std::string::npos;
}

HttpRequest CTmdbSource::Request(std::string pathAndQuery) const {
    HttpRequest r;
    r.url = api_ + pathAndQuery;
    // Both callers pass a path that already holds '?', so the key is appended with '&'.
    if (IsV3Key(key_))
        r.url += "&api_key=" + key_;
    else
        r.headers.push_back("Authorization: Bearer " + key_);
    r.headers.push_back("Accept: application/json");
    return r;
}

HttpRequest CTmdbSource::SearchRequest(const std::string& text) const {
    return Request("/search/movie?query=" + Utf8Query(text) + "&language=de-DE&region=DE&include_adult=false");
}

HttpRequest CTmdbSource::DetailsRequest(int id, const char* language) const {
    std::string q = "/movie/" + std::to_string(id) + "?language=" + language;
    // Only the German request asks for credits and release dates. The English one serves the
    // overview fallback alone.
    if (std::string(language) == "de-DE") q += "&append_to_response=credits,release_dates";
    return Request(q);
}

SourceAnswer CTmdbSource::Search(const std::string& text, COnlineSuche& hits) {
    hits.Clear();
    if (!HasUsableKey()) return SourceAnswer::kKeyRefused;
    // The second member describes the request by the search text in UTF-8, without the key.
    SourceRequest request{SearchRequest(text), "tmdb search de-DE " + Cp1252ToUtf8(text), kSearchCap};
    std::string body;
    SourceAnswer answer = FetchSourceAnswer(request, *this, body);
    if (answer != SourceAnswer::kOk) return answer;
    if (!ParseTmdbSearch(body, hits)) return SourceAnswer::kGarbage;
    KeepAnswer(request, *this, body);
    return SourceAnswer::kOk;
}

SourceAnswer CTmdbSource::Get(int id, COnlineFilm& record) {
    // Clear, source and id come first, so even a refused key or a failed fetch leaves a record
    // tagged with the asked id.
    record.Clear();
    record.Quelle = kQuelleTmdb;
    record.Uid = id;
    if (!HasUsableKey()) return SourceAnswer::kKeyRefused;
    // A non-positive id is answered as not found without any request.
    if (id <= 0) return SourceAnswer::kNotFound;
    SourceRequest request{DetailsRequest(id, "de-DE"), "tmdb movie de-DE " + std::to_string(id), kDetailsCap};
    std::string body;
    SourceAnswer answer = FetchSourceAnswer(request, *this, body);
    if (answer != SourceAnswer::kOk) return answer;
    // A body that parses to no details (no positive id or no title) is reported as garbage.
    if (!ParseTmdbDetails(body, images_, record)) return SourceAnswer::kGarbage;
    KeepAnswer(request, *this, body);
    if (record.Beschreibung.empty()) {
        // No German overview: the English one is better than none.
        SourceRequest english{DetailsRequest(id, "en-US"), "tmdb movie en-US " + std::to_string(id), kDetailsCap};
        std::string text;
        // The German body is no longer needed, so body is reused. A failure of this second request
        // is ignored: the record still returns kOk with an empty description.
        if (FetchSourceAnswer(english, *this, body) == SourceAnswer::kOk && ParseTmdbOverview(body, text)) {
            record.Beschreibung = text;
            KeepAnswer(english, *this, body);
        }
    }
    return SourceAnswer::kOk;
}

bool ParseTmdbSearch(std::string_view body, COnlineSuche& hits) {
    hits.Clear();
    nlohmann::json doc = ParseJsonBody(body);
    // Anything but an object with a results array is no search answer. An empty array is a valid
    // answer with no hits.
    if (!doc.is_object() || !doc.contains("results") || !doc["results"].is_array()) return false;
    for (const nlohmann::json& r : doc["results"]) {
        if (hits.Count() >= COnlineSuche::kMaxResults) break;
        COnlineFilm hit;
        hit.Quelle = kQuelleTmdb;
        hit.Uid = PositiveId(r);
        hit.Titel = JsonText(r, "title");
        // Results without a positive id or a title are skipped and do not count toward
        // kMaxResults.
        if (hit.Uid == 0 || hit.Titel.empty()) continue;
        hit.Originaltitel = JsonText(r, "original_title");
        hit.Herstellungsjahr = YearOfDate(JsonUtf8(r, "release_date"));
        hits.Filme.push_back(std::move(hit));
    }
    return true;
}

bool ParseTmdbDetails(std::string_view body, const std::string& imageUrl, COnlineFilm& record) {
    nlohmann::json doc = ParseJsonBody(body);
    if (!doc.is_object() || PositiveId(doc) == 0) return false;
    record.Quelle = kQuelleTmdb;
    record.Uid = PositiveId(doc);
    record.Titel = JsonText(doc, "title");
    if (record.Titel.empty()) return false;
    record.Originaltitel = JsonText(doc, "original_title");
    record.Herstellungsjahr = YearOfDate(JsonUtf8(doc, "release_date"));
    long long runtime = JsonInt(doc, "runtime", 0);
    // A runtime outside 1 to 99999 minutes is stored as 0.
    record.Laufzeit = runtime > 0 && runtime < 100000 ? static_cast<int>(runtime) : 0;
    record.Beschreibung = JsonText(doc, "overview");
    for (const nlohmann::json& g : JsonArray(doc, "genres")) {
        std::string name = JsonText(g, "name");
        if (!name.empty()) record.Genres.push_back(name);
    }
    for (const nlohmann::json& l : JsonArray(doc, "spoken_languages")) {
        // The code table gives the German name first; the English name is used only when the code
        // is unknown.
        std::string name = GermanLanguageName(JsonUtf8(l, "iso_639_1"));
        if (name.empty()) name = JsonText(l, "english_name");
        if (!name.empty()) record.Tonformate.push_back(name);
    }
    const nlohmann::json& countries = JsonArray(doc, "production_countries");
    // Only the first production country's code is kept.
    if (!countries.empty()) record.Herstellungsland = JsonText(countries[0], "iso_3166_1");

    const nlohmann::json& credits = JsonObject(doc, "credits");
    for (const nlohmann::json& c : JsonArray(credits, "crew"))
        if (JsonUtf8(c, "job") == "Director") {
            std::string name = JsonText(c, "name");
            if (!name.empty() && std::find(record.Regie.begin(), record.Regie.end(), name) == record.Regie.end())
                record.Regie.push_back(name);
        }
    std::vector<std::pair<long long, std::string>> cast;
    for (const nlohmann::json& c : JsonArray(credits, "cast")) {
        std::string name = JsonText(c, "name");
        // An entry without "order" sorts as LLONG_MAX, after all numbered ones. stable_sort keeps
        // document order among equal keys. Example: orders 2, none, 0 give 0, 2, none.
        if (!name.empty()) cast.emplace_back(JsonInt(c, "order", LLONG_MAX), std::move(name));
    }
    std::stable_sort(cast.begin(), cast.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < cast.size() && i < kMaxActors; ++i) record.Darsteller.push_back(cast[i].second);

    // The German certification; none gives "Keine Angabe".
    record.FSK = 5;
    // Only the DE entries are read. The first release date there whose certification FskFromAge
    // maps to anything but 5 sets the rating, and the remaining dates of that entry are skipped.
    for (const nlohmann::json& country : JsonArray(JsonObject(doc, "release_dates"), "results")) {
        if (JsonUtf8(country, "iso_3166_1") != "DE") continue;
        for (const nlohmann::json& d : JsonArray(country, "release_dates")) {
            int fsk = FskFromAge(JsonUtf8(d, "certification"));
            if (fsk != 5) {
                record.FSK = fsk;
                break;
            }
        }
    }
    std::string poster = JsonUtf8(doc, "poster_path");
    // Both a valid path and an image base are needed. The small and large cover links are the w342
    // and w780 sizes of the same poster.
    if (IsPicturePath(poster) && !imageUrl.empty()) {
        record.Coverlink = imageUrl + "/w342" + poster;
        record.CoverlinkBig = imageUrl + "/w780" + poster;
    }
    return true;
}

// An object with a missing or empty overview also gives false, which Get treats like a failed
// fallback.
bool ParseTmdbOverview(std::string_view body, std::string& overview) {
    nlohmann::json doc = ParseJsonBody(body);
    if (!doc.is_object()) return false;
    overview = JsonText(doc, "overview");
    return !overview.empty();
}

std::string GermanLanguageName(const std::string& code) {
    // Names are written in UTF-8 here and converted to Windows-1252 on return. The lookup compares
    // the code with each entry in turn.
    static const std::pair<const char*, const char*> kNames[] = {
        {"de", "Deutsch"},      {"en", "Englisch"},     {"fr", "Französisch"},  {"it", "Italienisch"},
        {"es", "Spanisch"},     {"pt", "Portugiesisch"}, {"nl", "Niederländisch"}, {"sv", "Schwedisch"},
        {"da", "Dänisch"},      {"no", "Norwegisch"},   {"fi", "Finnisch"},     {"pl", "Polnisch"},
        {"cs", "Tschechisch"},  {"hu", "Ungarisch"},    {"ru", "Russisch"},     {"tr", "Türkisch"},
        {"el", "Griechisch"},   {"ja", "Japanisch"},    {"zh", "Chinesisch"},   {"cn", "Kantonesisch"},
        {"ko", "Koreanisch"},   {"hi", "Hindi"},        {"ar", "Arabisch"},     {"he", "Hebräisch"},
        {"la", "Latein"},       {"uk", "Ukrainisch"},   {"ro", "Rumänisch"},    {"sr", "Serbisch"},
        {"hr", "Kroatisch"},    {"is", "Isländisch"},   {"fa", "Persisch"},     {"th", "Thailändisch"},
    };
    for (const auto& [c, name] : kNames)
        if (code == c) return Utf8ToCp1252(name);
    return {};
}
