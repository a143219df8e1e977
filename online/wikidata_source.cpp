/*
 * Asks the Wikidata SPARQL endpoint for film search and details and folds the result bindings into
 * COnlineFilm records in Windows-1252. Query texts are built as strings and sent as GET requests
 * with a JSON Accept header and a user agent. Search gets one row per combination of item, date
 * and director and merges rows by item. Get gets one row per property value, each tagged with ?p,
 * and fills the fields from them. A body reaches KeepAnswer only after it parsed.
 */
#include "online/wikidata_source.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "online/json_fields.h"
#include "online/response_parser.h"
#include "platform/codepage.h"

namespace {

// The cap given to every request of this source: 4u << 20, or 4 MiB.
constexpr std::size_t kAnswerCap = 4u << 20;
// Actors are limited to twenty distinct names per record.
constexpr int kMaxActors = 20;
constexpr const char* kEntityPrefix = "http://www.wikidata.org/entity/Q";

// The number of an entity address ".../entity/Q123"; 0 for anything else.
int EntityNumber(const std::string& uri) {
    const std::string prefix = kEntityPrefix;
    if (uri.compare(0, prefix.size(), prefix) != 0) return 0;
    std::string digits = uri.substr(prefix.size());
    // At most nine digits, so stoll cannot overflow. ".../Q0" and ".../Q12a" both give 0.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    long long n = std::stoll(digits);
    return n > 0 && n <= INT_MAX ? static_cast<int>(n) : 0;
}

// The value of a binding variable, UTF-8; empty when unbound.
std::string Value(const nlohmann::json& binding, const char* name) {
    return JsonUtf8(JsonObject(binding, name), "value");
}

const nlohmann::json* Bindings(const nlohmann::json& doc) {
    const nlohmann::json& results = JsonObject(doc, "results");
    // Null when results.bindings is missing or not an array. Callers treat that as no query answer
    // at all.
    if (!doc.is_object() || !results.contains("bindings") || !results["bindings"].is_array()) return nullptr;
    return &results["bindings"];
}

void AddOnce(std::vector<std::string>& list, const std::string& value) {
    // Empty values and repeats are not added, and names keep the order in which they first appear.
    if (!value.empty() && std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// A label the service could not find comes back as the item's id ("Q123").
bool IsRealLabel(const std::string& label) {
    // Examples: "Q123" is no real label, while "Q" and "Queen" are.
    return !label.empty() && !(label[0] == 'Q' && label.size() > 1 &&
                               label.find_first_not_of("0123456789", 1) == std::string::npos);
}

// "FSK 12", "FSK ab 16": the age in the rating item's label.
int FskOfLabel(const std::string& label) {
    size_t d = label.find_first_of("0123456789");
    // With no digit, a label holding "ohne" counts as 0 and anything else as 5, the no-information
    // value. Example: "FSK ab 16" passes "16" to FskFromAge.
    if (d == std::string::npos) return label.find("ohne") != std::string::npos ? 0 : 5;
    size_t end = label.find_first_not_of("0123456789", d);
    return FskFromAge(label.substr(d, end == std::string::npos ? std::string::npos : end - d));
}

int Minutes(const std::string& amount, const std::string& unit) {
    char* end = nullptr;
    double v = std::strtod(amount.c_str(), &end);
    // Non-numbers, infinities, zero and negative amounts give 0.
    if (end == amount.c_str() || !std::isfinite(v) || v <= 0) return 0;
    const std::string unitPrefix = kEntityPrefix;
    if (unit == unitPrefix + "11574") v /= 60;    // second
    else if (unit == unitPrefix + "25235") v *= 60;  // hour
    else if (unit != unitPrefix + "7727") return 0;  // not a minute either
    // Example: 5400 seconds give 90 and 1.5 hours give 90. lround rounds to the nearest minute,
    // and 100000 or more gives 0.
    return v < 100000 ? static_cast<int>(std::lround(v)) : 0;
}

}  // namespace

std::string WikimediaUserAgent() {
    // Built from the program's version and contact macros, so every query carries the same
    // identifying agent.
    return std::string("Cinaro/") + CINARO_VERSION + " (" + CINARO_CONTACT_URL + ") libcurl";
}

CWikidataSource::CWikidataSource(std::string endpoint) : endpoint_(std::move(endpoint)) {}

HttpRequest CWikidataSource::QueryRequest(const std::string& sparql) const {
    HttpRequest r;
    // The whole query text is percent-encoded into one query value.
    r.url = endpoint_ + "?format=json&query=" + EncodeQueryValue(sparql);
    r.headers.push_back("Accept: application/sparql-results+json");
    r.userAgent = WikimediaUserAgent();
    return r;
}

std::string SparqlStringLiteral(const std::string& utf8) {
    std::string out = "\"";
    // Bytes at or above 0x80 pass unchanged, so UTF-8 sequences stay intact.
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c >= 0x20) out += static_cast<char>(c);  // other control characters are dropped
        }
    }
    return out + "\"";
}

// The search text enters only as an escaped literal. ORDER BY ?num keeps the ranking of the entity
// search. LIMIT 300 counts rows, not films, since an item with several dates or directors yields
// several rows.
std::string WikidataSearchQuery(const std::string& text) {
    return "SELECT ?item ?itemLabel ?date ?directorLabel WHERE {\n"
           "  SERVICE wikibase:mwapi {\n"
           "    bd:serviceParam wikibase:endpoint \"www.wikidata.org\"; wikibase:api \"EntitySearch\";\n"
           "                    mwapi:search " +
           SparqlStringLiteral(Cp1252ToUtf8(text)) +
           "; mwapi:language \"de\".\n"
           "    ?item wikibase:apiOutputItem mwapi:item. ?num wikibase:apiOrdinal true.\n"
           "  }\n"
           "  ?item wdt:P31/wdt:P279* wd:Q11424.\n"
           "  OPTIONAL { ?item wdt:P577 ?date. }\n"
           "  OPTIONAL { ?item wdt:P57 ?director. }\n"
           "  SERVICE wikibase:label { bd:serviceParam wikibase:language \"de,en\". }\n"
           "} ORDER BY ?num LIMIT 300\n";
}

std::string WikidataItemQuery(int id) {
    // The id is an int formatted by to_string, so only digits enter the query. Each UNION branch
    // binds ?p to a tag that ParseWikidataItem dispatches on. The film branch yields a row only
    // when the item passes the same class test as the search query.
    const std::string item = "wd:Q" + std::to_string(id);
    return "SELECT ?p ?v ?vLabel ?unit WHERE {\n"
           "  VALUES ?film { " + item + " }\n"
           "  { BIND(\"film\" AS ?p) ?film wdt:P31/wdt:P279* wd:Q11424. BIND(wd:Q11424 AS ?v) }\n"
           "  UNION { BIND(\"label\" AS ?p) ?film rdfs:label ?v. FILTER(LANG(?v) = \"de\") }\n"
           "  UNION { BIND(\"description\" AS ?p) ?film schema:description ?v. FILTER(LANG(?v) = \"de\") }\n"
           "  UNION { BIND(\"P577\" AS ?p) ?film wdt:P577 ?v. }\n"
           "  UNION { BIND(\"P2047\" AS ?p) ?film p:P2047/psv:P2047 ?q. ?q wikibase:quantityAmount ?v;"
           " wikibase:quantityUnit ?unit. }\n"
           "  UNION { BIND(\"P1981\" AS ?p) ?film wdt:P1981 ?v. }\n"
           "  UNION { BIND(\"P57\" AS ?p) ?film wdt:P57 ?v. }\n"
           "  UNION { BIND(\"P161\" AS ?p) ?film wdt:P161 ?v. }\n"
           "  UNION { BIND(\"P136\" AS ?p) ?film wdt:P136 ?v. }\n"
           "  SERVICE wikibase:label { bd:serviceParam wikibase:language \"de,en\". }\n"
           "}\n";
}

SourceAnswer CWikidataSource::Search(const std::string& text, COnlineSuche& hits) {
    hits.Clear();
    SourceRequest request{QueryRequest(WikidataSearchQuery(text)), "wikidata search " + Cp1252ToUtf8(text),
                          kAnswerCap};
    std::string body;
    SourceAnswer answer = FetchSourceAnswer(request, *this, body);
    if (answer != SourceAnswer::kOk) return answer;
    if (!ParseWikidataSearch(body, hits)) return SourceAnswer::kGarbage;
    KeepAnswer(request, *this, body);
    return SourceAnswer::kOk;
}

SourceAnswer CWikidataSource::Get(int id, COnlineFilm& record) {
    // Clear, source and id come first, so every outcome leaves the record tagged with the asked
    // id.
    record.Clear();
    record.Quelle = kQuelleWikidata;
    record.Uid = id;
    if (id <= 0) return SourceAnswer::kNotFound;
    SourceRequest request{QueryRequest(WikidataItemQuery(id)), "wikidata item " + std::to_string(id), kAnswerCap};
    std::string body;
    SourceAnswer answer = FetchSourceAnswer(request, *this, body);
    if (answer != SourceAnswer::kOk) return answer;
    nlohmann::json doc = ParseJsonBody(body);
    // Bindings are checked here to tell two failures apart. A body without bindings is garbage,
    // while a valid answer that is no film or has no German label is not found.
    if (!Bindings(doc)) return SourceAnswer::kGarbage;
    if (!ParseWikidataItem(body, record)) return SourceAnswer::kNotFound;
    KeepAnswer(request, *this, body);
    return SourceAnswer::kOk;
}

bool ParseWikidataSearch(std::string_view body, COnlineSuche& hits) {
    hits.Clear();
    nlohmann::json doc = ParseJsonBody(body);
    const nlohmann::json* rows = Bindings(doc);
    if (!rows) return false;
    // One row per item, date and director: the first row of an item makes the hit.
    for (const nlohmann::json& row : *rows) {
        // Rows without a valid item number, or whose label is only an id, are skipped.
        int id = EntityNumber(Value(row, "item"));
        std::string title = Value(row, "itemLabel");
        if (id == 0 || !IsRealLabel(title)) continue;
        auto it = std::find_if(hits.Filme.begin(), hits.Filme.end(), [id](const COnlineFilm& f) { return f.Uid == id; });
        int year = YearOfDate(Value(row, "date"));
        std::string director = Value(row, "directorLabel");
        if (it == hits.Filme.end()) {
            // Once kMaxResults hits exist, new items are skipped. Rows of items already held still
            // merge their dates and directors.
            if (hits.Count() >= COnlineSuche::kMaxResults) continue;
            COnlineFilm hit;
            hit.Quelle = kQuelleWikidata;
            hit.Uid = id;
            hit.Titel = Utf8ToCp1252(title);
            hit.Herstellungsjahr = year;
            if (IsRealLabel(director)) hit.Regie.push_back(Utf8ToCp1252(director));
            hits.Filme.push_back(std::move(hit));
        } else {
            // The earliest positive year among an item's rows wins. Example: rows with 2003 and
            // 2001 give 2001.
            if (year > 0 && (it->Herstellungsjahr == 0 || year < it->Herstellungsjahr)) it->Herstellungsjahr = year;
            if (IsRealLabel(director)) AddOnce(it->Regie, Utf8ToCp1252(director));
        }
    }
    return true;
}

bool ParseWikidataItem(std::string_view body, COnlineFilm& record) {
    nlohmann::json doc = ParseJsonBody(body);
    const nlohmann::json* rows = Bindings(doc);
    if (!rows) return false;
    bool film = false;
    // 5 stands for no information until a rating row says otherwise.
    record.FSK = 5;
    int actors = 0;
    for (const nlohmann::json& row : *rows) {
        const std::string p = Value(row, "p");
        const std::string v = Value(row, "v");
        const std::string label = Value(row, "vLabel");
        if (p == "film") {
            film = true;
        } else if (p == "label") {
            // Only the first label and the first description are kept.
            if (record.Titel.empty()) record.Titel = Utf8ToCp1252(v);
        } else if (p == "description") {
            if (record.Beschreibung.empty()) record.Beschreibung = Utf8ToCp1252(v);
        } else if (p == "P577") {
            int year = YearOfDate(v);
            if (year > 0 && (record.Herstellungsjahr == 0 || year < record.Herstellungsjahr))
                record.Herstellungsjahr = year;
        } else if (p == "P2047") {
            // The first running time that converts to a nonzero minute count is kept.
            if (record.Laufzeit == 0) record.Laufzeit = Minutes(v, Value(row, "unit"));
        } else if (p == "P1981") {
            int fsk = FskOfLabel(label);
            // Each rating row yielding something other than 5 overwrites the last one, so the last
            // such row wins.
            if (fsk != 5) record.FSK = fsk;
        } else if (p == "P57") {
            if (IsRealLabel(label)) AddOnce(record.Regie, Utf8ToCp1252(label));
        } else if (p == "P161") {
            if (IsRealLabel(label) && actors < kMaxActors) {
                size_t before = record.Darsteller.size();
                AddOnce(record.Darsteller, Utf8ToCp1252(label));
                // The counter grows only when AddOnce really added a name, so repeated rows do not
                // use up the twenty places.
                actors += record.Darsteller.size() > before ? 1 : 0;
            }
        } else if (p == "P136") {
            if (IsRealLabel(label)) AddOnce(record.Genres, Utf8ToCp1252(label));
        }
    }
    // Both the film row and a German label are required. Get reports anything else as not found.
    return film && !record.Titel.empty();
}
