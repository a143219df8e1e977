/*
 * Reads and writes the online-source settings through CGlobalDaten. Load gathers the key, the
 * service URLs and the order in which sources are asked. The order is stored as a comma-separated
 * list of source names, converted by ParseSourceList and SourceListText.
 */
#include "online/source_settings.h"

#include "app/global_daten.h"
#include "online/ean_lookup.h"
#include "online/film_source.h"
#include "online/tmdb_source.h"
#include "online/wikidata_source.h"
#include "platform/owner_only.h"

std::vector<int> ParseSourceList(const std::string& text) {
    std::vector<int> order;
    size_t start = 0;
    // The <= lets an empty text or a trailing comma still yield one empty piece. The loop ends
    // only at the break after the last piece.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.erase(0, 1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r')) name.pop_back();
        // Names are trimmed first, so " tmdb " and "tmdb\r" match. A negative result marks an
        // unknown name and is skipped, as is a repeat.
        int q = SourceFromName(name);
        bool seen = false;
        for (int o : order) seen |= o == q;
        if (q >= 0 && !seen) order.push_back(q);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return order;
}

std::string SourceListText(const std::vector<int>& order) {
    std::string text;
    for (int q : order) {
        if (!text.empty()) text += ',';
        text += SourceName(q);
    }
    return text;
}

OnlineSourceSettings OnlineSourceSettings::Load() {
    CGlobalDaten g;
    OnlineSourceSettings s;
    s.tmdbKey = g.GetString("TmdbKey", "");
    s.tmdbUrl = g.GetString("TmdbUrl", kDefaultTmdbUrl);
    s.tmdbImageUrl = g.GetString("TmdbImageUrl", kDefaultTmdbImageUrl);
    s.wikidataUrl = g.GetString("WikidataUrl", kDefaultWikidataUrl);
    s.eanUrl = g.GetString("EanUrl", kDefaultEanUrl);
    s.cinaroUrl = g.GetOnlineDbUrl();
    const std::string configured = g.GetString("OnlineSources", "");
    // An explicit OnlineSources list wins, even when it parses to an empty order. Next, an
    // OnlineDB entry keeps only the original protocol. Next, a key puts TMDb before Wikidata.
    if (!configured.empty()) {
        s.order = ParseSourceList(configured);
    } else if (!g.GetString("OnlineDB", "").empty()) {
        s.order = {kQuelleCinaro};
    } else if (!s.tmdbKey.empty()) {
        s.order = {kQuelleTmdb, kQuelleWikidata};
    } else {
        s.order = {kQuelleWikidata};
    }
    return s;
}

bool SaveSourceOrder(const std::vector<int>& order) {
    return CGlobalDaten().WriteString("OnlineSources", SourceListText(order));
}

bool SaveTmdbKey(const std::string& key) {
    CGlobalDaten g;
    // The file is restricted before the key is written. When that fails, nothing is written and
    // false comes back.
    if (!MakeOwnerOnly(g.FilePath())) return false;
    return g.WriteString("TmdbKey", key);
}
