/*
 * Routes film searches and record fetches across the databases held in sources_, which is indexed
 * by the kQuelle constants. Search and SearchEan reset the shared result state (Suche, Tried,
 * Answered, ProductName) and hand the user's order to SearchIn, which stops at the first database
 * with hits. Get and DownloadLargeCover go straight to one database and reuse its time limits with
 * a picture byte cap. Tried gathers every attempt so TriedText can explain a failure, and
 * ProbeSource builds a throwaway instance without a cache to test one database.
 */
#include "online/online_sources.h"

#include "app/folders.h"
#include "online/answer_cache.h"
#include "online/cinaro_source.h"
#include "online/ean_lookup.h"
#include "online/tmdb_source.h"
#include "online/wikidata_source.h"
#include "platform/codepage.h"

namespace {
// The most a picture may be, as for the original protocol's covers.
constexpr std::size_t kCoverCap = 20u << 20;
constexpr std::size_t kLargeCoverCap = 64u << 20;
constexpr int kEanDatabase = -1;  // in Tried: the product database of a scan
}  // namespace

COnlineSources::COnlineSources() : COnlineSources(OnlineSourceSettings::Load()) {}

COnlineSources::COnlineSources(const OnlineSourceSettings& settings, bool withCache)
    : order_(settings.order), eanUrl_(settings.eanUrl) {
    sources_[kQuelleCinaro] = std::make_unique<CCinaroSource>(settings.cinaroUrl);
    sources_[kQuelleTmdb] = std::make_unique<CTmdbSource>(settings.tmdbUrl, settings.tmdbImageUrl, settings.tmdbKey);
    sources_[kQuelleWikidata] = std::make_unique<CWikidataSource>(settings.wikidataUrl);
    // Without a cache, cache_ stays null and both sources below get a null Cache pointer, which is
    // how ProbeSource keeps its answer from coming from the cache.
    if (withCache) cache_ = std::make_unique<CAnswerCache>();
    // The original protocol's answers are never kept: its server is the user's own.
    sources_[kQuelleTmdb]->Cache = cache_.get();
    sources_[kQuelleWikidata]->Cache = cache_.get();
}

COnlineSources::~COnlineSources() = default;

// This also sets the limits of the source that LookUpEan borrows, so the EAN request in SearchEan
// follows them too.
void COnlineSources::SetTimeLimits(int stallSeconds, int totalSeconds) {
    for (auto& s : sources_) {
        s->Options.timeoutSeconds = stallSeconds;
        s->Options.totalSeconds = totalSeconds;
    }
}

bool COnlineSources::SearchIn(const std::vector<int>& order, const std::string& text, const std::string& cinaroText) {
    bool answered = false;
    for (int q : order) {
        // The original protocol's database gets its own text, so SearchEan can send it the raw
        // code while the others get the product title; an empty text skips a database without an
        // entry in Tried.
        const std::string& asked = q == kQuelleCinaro ? cinaroText : text;
        if (asked.empty()) continue;
        COnlineSuche hits;
        SourceAnswer a = Source(q).Search(asked, hits);
        Tried.emplace_back(q, a);
        // A failed answer is recorded and the loop moves on with Answered untouched. Answered
        // holds the first database that answered at all and is replaced by the one with hits: for
        // order {A, B}, with A answering kNotFound and B unreachable, the result is true, Answered
        // is A and Suche is empty.
        if (a != SourceAnswer::kOk && a != SourceAnswer::kNotFound) continue;
        if (!answered) Answered = q;
        answered = true;
        // A database without the film lets the next one try.
        if (hits.Count() > 0) {
            Suche = std::move(hits);
            Answered = q;
            return true;
        }
    }
    return answered;
}

bool COnlineSources::Search(const std::string& text) {
    Suche.Clear();
    Tried.clear();
    Answered = -1;
    ProductName.clear();
    return SearchIn(order_, text, text);
}

bool COnlineSources::SearchEan(const std::string& code) {
    Suche.Clear();
    Tried.clear();
    Answered = -1;
    ProductName.clear();
    // The product database is asked once, and only when a film database needs a title.
    bool needsTitle = false;
    // With kQuelleCinaro as the only database, needsTitle stays false, no product lookup is made
    // and title stays empty.
    for (int q : order_) needsTitle |= q != kQuelleCinaro;
    std::string title;
    ProductTitle product;
    bool eanAnswered = false;
    if (needsTitle) {
        // Its requests share the keyless source's limits and cache.
        SourceAnswer a = LookUpEan(eanUrl_, code, Source(kQuelleWikidata), ProductName);
        Tried.emplace_back(kEanDatabase, a);
        eanAnswered = a == SourceAnswer::kOk;
        product = CleanProductTitle(ProductName);
        title = product.title;
    }
    // A successful EAN lookup counts as an answer even when no film database answered, giving true
    // with 0 hits; Answered then stays -1.
    bool answered = SearchIn(order_, title, code) || eanAnswered;
    for (COnlineFilm& hit : Suche.Filme) {
        // Hits of the original protocol keep the code and medium from their own reply; the others
        // take the scanned code and the medium CleanProductTitle found in the product name.
        if (hit.Quelle == kQuelleCinaro) continue;
        hit.EAN = code;
        hit.MediaType = product.mediaType;
    }
    return answered;
}

bool COnlineSources::Get(int quelle, int id, COnlineFilm& record, bool withCover) {
    Tried.clear();
    Answered = -1;
    record.Clear();
    // An out-of-range quelle returns before sources_ is indexed, so Tried stays empty.
    if (quelle < 0 || quelle >= kQuelleCount) return false;
    SourceAnswer a = Source(quelle).Get(id, record);
    Tried.emplace_back(quelle, a);
    // Quelle is set after the fetch, so the record names its database even when the fetch failed.
    record.Quelle = quelle;
    if (a != SourceAnswer::kOk || record.Titel.empty()) return false;
    Answered = quelle;
    // The cover uses this source's time limits with kCoverCap as byte cap; no BodyCheck is passed,
    // so any complete body within the cap is stored.
    if (withCover && !record.Coverlink.empty()) {
        HttpOptions o = Source(quelle).Options;
        o.maxBytes = kCoverCap;
        if (!HttpDownloadFile(record.Coverlink, PicturePath(OnlineCoverName(quelle, record.Uid)), o))
            record.Coverlink.clear();
    }
    return true;
}

bool COnlineSources::DownloadLargeCover(COnlineFilm& record) {
    if (record.CoverlinkBig.empty()) return true;
    // A Quelle outside the range borrows the limits of source 0, while the file name is still
    // built from the record's own Quelle.
    HttpOptions o = Source(record.Quelle >= 0 && record.Quelle < kQuelleCount ? record.Quelle : 0).Options;
    o.maxBytes = kLargeCoverCap;
    if (HttpDownloadFile(record.CoverlinkBig, LargeCoverPath(OnlineLargeCoverName(record.Quelle, record.Uid)), o))
        return true;
    record.CoverlinkBig.clear();
    return false;
}

std::string SourceAnswerText(SourceAnswer answer) {
    switch (answer) {
        case SourceAnswer::kOk: return "ok";
        case SourceAnswer::kNotFound: return "nicht gefunden";
        case SourceAnswer::kUnreachable: return Utf8ToCp1252("nicht erreichbar");
        case SourceAnswer::kKeyRefused: return Utf8ToCp1252("Schlüssel abgelehnt");
        case SourceAnswer::kRateLimited: return Utf8ToCp1252("zu viele Anfragen");
        case SourceAnswer::kGarbage: return Utf8ToCp1252("ungültige Antwort");
    }
    // Reached only for a value outside the listed enumerators, giving an empty text.
    return {};
}

std::string COnlineSources::TriedText() const {
    std::string text;
    // Entries appear in the order they were tried; kEanDatabase is the one entry that names no
    // source.
    for (const auto& [q, a] : Tried) {
        if (!text.empty()) text += ", ";
        text += q == kEanDatabase ? std::string("EAN-Datenbank") : std::string(SourceLabel(q));
        text += " (" + SourceAnswerText(a) + ")";
    }
    return text;
}

void CarryScanData(const COnlineFilm& hit, COnlineFilm& record) {
    // Only an empty EAN or a zero MediaType is filled, so a record's own values win.
    if (record.EAN.empty()) record.EAN = hit.EAN;
    if (record.MediaType == 0) record.MediaType = hit.MediaType;
}

SourceAnswer ProbeSource(const OnlineSourceSettings& settings, int quelle) {
    if (quelle < 0 || quelle >= kQuelleCount) return SourceAnswer::kUnreachable;
    COnlineSources sources(settings, false);
    // These limits are shorter than the 20 s / 60 s default to keep the test brief. A search that
    // finds nothing still shows the database is reachable and takes the key, so kNotFound counts
    // as kOk.
    sources.SetTimeLimits(10, 15);
    COnlineSuche hits;
    SourceAnswer a = sources.Source(quelle).Search("Matrix", hits);
    return a == SourceAnswer::kNotFound ? SourceAnswer::kOk : a;
}
