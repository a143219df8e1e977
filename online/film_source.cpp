/*
 * Shared machinery of the film sources: name tables, a fetch loop that serves from the cache or
 * asks over HTTP with limited retries, the cache write after parsing, and helpers for age ratings
 * and genre names. FetchSourceAnswer sets request.cached, which KeepAnswer then reads. The two
 * must therefore be called on the same request, in that order.
 */
#include "online/film_source.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "online/answer_cache.h"
#include "platform/codepage.h"

namespace {
// Both tables are indexed by the Quelle number and need kQuelleCount entries in the same order.
constexpr const char* kNames[kQuelleCount] = {"cinaro", "tmdb", "wikidata"};
constexpr const char* kLabels[kQuelleCount] = {"Cinaro", "TMDb", "Wikidata"};
constexpr int kMaxRetries = 2;
}  // namespace

// A number out of range gives an empty string instead of reading past the table.
const char* SourceName(int quelle) { return quelle >= 0 && quelle < kQuelleCount ? kNames[quelle] : ""; }
const char* SourceLabel(int quelle) { return quelle >= 0 && quelle < kQuelleCount ? kLabels[quelle] : ""; }

int SourceFromName(const std::string& name) {
    for (int q = 0; q < kQuelleCount; ++q)
        if (Cp1252EqualNoCase(name, kNames[q])) return q;
    return -1;
}

SourceAnswer FetchSourceAnswer(SourceRequest& request, const CFilmSource& source, std::string& body) {
    body.clear();
    // A cache hit fills body and returns here without any request; a miss leaves body cleared.
    request.cached = source.Cache && !request.cacheKey.empty() && source.Cache->Get(request.cacheKey, body);
    if (request.cached) return SourceAnswer::kOk;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const int total = source.Options.totalSeconds;
    for (int attempt = 0;; ++attempt) {
        HttpOptions options = source.Options;
        options.maxBytes = request.maxBytes;
        // Each attempt gets only the seconds left of the total, but at least 1: a total of 20 with
        // 7 spent gives 13. Retries thus share the one limit.
        const int spent = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count());
        options.totalSeconds = std::max(1, total - spent);
        HttpReply reply;
        // False here means no complete reply (connection, timeout or size cap), not an HTTP error
        // status.
        if (!HttpFetch(request.http, reply, options)) return SourceAnswer::kUnreachable;
        if (reply.status >= 200 && reply.status < 300) {
            body = std::move(reply.body);
            return SourceAnswer::kOk;
        }
        if (reply.status == 401 || reply.status == 403) return SourceAnswer::kKeyRefused;
        if (reply.status == 404) return SourceAnswer::kNotFound;
        // Any other non-2xx status, such as 500, counts as unreachable, so the next source is
        // tried.
        if (reply.status != 429) return SourceAnswer::kUnreachable;
        // Waiting is only worth it when the answer can still come within the time limit.
        const auto waited = Clock::now() - start;
        const auto wait = std::chrono::seconds(reply.retryAfterSeconds);
        // Gives up after kMaxRetries waits (three requests in all), when no seconds value came, or
        // when the wait plus one second would pass the total. For example, 8 s spent, Retry-After
        // 10 and a total of 15 give kRateLimited, since 19 > 15.
        if (attempt >= kMaxRetries || reply.retryAfterSeconds < 0 || waited + wait + std::chrono::seconds(1) >
                                                                           std::chrono::seconds(total))
            return SourceAnswer::kRateLimited;
        std::this_thread::sleep_for(wait);
    }
}

void KeepAnswer(const SourceRequest& request, const CFilmSource& source, const std::string& body) {
    // A cached answer keeps its age: it is asked for again after the limit.
    if (source.Cache && !request.cacheKey.empty() && !request.cached) source.Cache->Put(request.cacheKey, body);
}

int FskFromAge(const std::string& age) {
    static const char* const kAges[] = {"0", "6", "12", "16", "18"};
    // Maps by position, so "12" is index 2; "FSK 12" or an empty string fall through to 5.
    for (int i = 0; i < 5; ++i)
        if (age == kAges[i]) return i;
    return 5;
}

std::vector<std::string> GenreNameVariants(const std::string& name) {
    std::vector<std::string> out{name};
    static const std::pair<const char*, const char*> kAliases[] = {
        {"Krimi", "Kriminalfilm"},     {"Dokumentarfilm", "Dokumentation"}, {"Historie", "Historienfilm"},
        {"Liebesfilm", "Romanze"},     {"Filmdrama", "Drama"},             {"Zeichentrickfilm", "Zeichentrick"},
        {"Animationsfilm", "Animation"}, {"Science-Fiction-Film", "Science Fiction"},
        {"Familienfilm", "Familie"},   {"Musikfilm", "Musik"},             {"Kinder- und Jugendfilm", "Kinderfilm"},
    };
    // Adds the alias of each exact match, ignoring letter case. Aliases work one way only:
    // "Kriminalfilm" does not gain "Krimi".
    for (const auto& [from, to] : kAliases)
        if (Cp1252EqualNoCase(name, from)) out.push_back(to);
    // "Actionfilm", "Horrorfilm", "Abenteuerfilm": the list names the genre without "film".
    const std::string suffix = "film";
    // More than two letters must come before "film", so "Film" alone stays whole. The stem also
    // loses a trailing hyphen or space: "Science-Fiction-Film" adds "Science-Fiction".
    if (name.size() > suffix.size() + 2 &&
        Cp1252EqualNoCase(std::string_view(name).substr(name.size() - suffix.size()), suffix)) {
        std::string stem = name.substr(0, name.size() - suffix.size());
        while (!stem.empty() && (stem.back() == '-' || stem.back() == ' ')) stem.pop_back();
        out.push_back(stem);
    }
    return out;
}
