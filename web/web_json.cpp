/*
 * Turns catalogue films and categories into nlohmann::json documents for the JSON API. FilmJson
 * builds one film in a short or full form, FilmPageJson cuts a page from an already selected list
 * and adds the total and offset, and CategoriesJson lists each category's slots, names and counts.
 */
#include "web/web_json.h"

#include <algorithm>

namespace {

// Unlike the HTML select, categories with no films stay in.
nlohmann::json Entries(const std::vector<WebCategory>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const WebCategory& e : list) out.push_back({{"nr", e.slot}, {"name", e.name}, {"filme", e.count}});
    return out;
}

}  // namespace

// The cover shows only as whether a cover name exists.
nlohmann::json FilmJson(const WebFilm& f, bool full) {
    nlohmann::json j = {{"nummer", f.nummer},       {"filmnummer", f.extern_}, {"titel", f.title},
                        {"jahrgang", f.year},       {"regie", f.directors},    {"fsk", f.fskShort},
                        {"bewertung", f.rating},    {"verliehen", f.lent},     {"cover", !f.cover.empty()}};
    if (!full) return j;
    j["darsteller"] = f.actors;
    j["genre"] = f.genres;
    j["sprachen"] = f.languages;
    j["laufzeit"] = f.runtime;
    j["fsk_text"] = f.fskLong;
    j["medium"] = f.medium;
    j["besitzer"] = f.owner;
    j["lagerort"] = f.location;
    j["ean"] = f.barcode;
    j["beschreibung"] = f.description;
    j["erfasst"] = f.added;
    j["verliehen_an"] = f.lentTo;
    j["verliehen_am"] = f.lentOn;
    return j;
}

nlohmann::json FilmPageJson(const std::vector<const WebFilm*>& films, size_t offset, size_t limit) {
    // Clamping offset first keeps end at or after it: with 120 films, offset 100 and limit 50 the
    // page holds 20 films; offset 500 becomes 120, an empty page with ab 120.
    offset = std::min(offset, films.size());
    size_t end = std::min(films.size(), offset + limit);
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = offset; i < end; ++i) list.push_back(FilmJson(*films[i], false));
    return {{"gesamt", films.size()}, {"ab", offset}, {"filme", list}};
}

nlohmann::json CategoriesJson(const WebSnapshot& snap) {
    return {{"genre", Entries(snap.genres)},
            {"medium", Entries(snap.media)},
            {"besitzer", Entries(snap.owners)},
            {"lagerort", Entries(snap.locations)},
            {"verliehen", snap.lentCount}};
}
