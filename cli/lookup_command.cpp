// cinaro-cli lookup: asks the film databases without storing anything.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

#include "catalogue/online_quelle.h"
#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "cli/help_text.h"
#include "online/ean_lookup.h"
#include "online/film_source.h"
#include "online/online_sources.h"
#include "platform/codepage.h"

namespace {

// Writes the message and the lookup usage text, and returns kExitUsage for the caller to return
// directly.
int UsageError(std::ostream& err, const std::string& what) {
    err << "Fehler: " << what << "\n" << CommandUsage("lookup");
    return kExitUsage;
}

std::string Utf8(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

nlohmann::json Names(const std::vector<std::string>& names) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& n : names) list.push_back(Utf8(n));
    return list;
}

nlohmann::json HitJson(const COnlineFilm& hit) {
    return {{"quelle", SourceName(hit.Quelle)}, {"id", hit.Uid},           {"titel", Utf8(hit.Titel)},
            {"jahr", hit.Herstellungsjahr},     {"regie", Names(hit.Regie)}};
}

// The record as the take-over would store it.
nlohmann::json RecordJson(const COnlineFilm& r) {
    // Every text field is converted to UTF-8 for JSON. "cover" is a cover name only when the
    // source gave a cover link, otherwise it is empty.
    return {{"quelle", SourceName(r.Quelle)},
            {"id", r.Uid},
            {"titel", Utf8(r.Titel)},
            {"originaltitel", Utf8(r.Originaltitel)},
            {"jahrgang", r.Herstellungsjahr},
            {"laufzeit", r.Laufzeit},
            {"fsk", r.FSK},
            {"genres", Names(r.Genres)},
            {"sprachen", Names(r.Tonformate)},
            {"regie", Names(r.Regie)},
            {"darsteller", Names(r.Darsteller)},
            {"beschreibung", Utf8(r.Beschreibung)},
            {"cover", r.Coverlink.empty() ? std::string() : OnlineCoverName(r.Quelle, r.Uid)},
            {"ean", Utf8(r.EAN)},
            {"blu_ray", r.MediaType == 4}};
}

// Aligned lines: source:id, year, title, directors.
void PrintHits(const COnlineSuche& hits, std::ostream& out) {
    size_t idWidth = 0;
    // The id column is as wide as the longest "source:uid" string.
    for (const COnlineFilm& h : hits.Filme)
        idWidth = std::max(idWidth, std::string(SourceName(h.Quelle)).size() + 1 + std::to_string(h.Uid).size());
    for (const COnlineFilm& h : hits.Filme) {
        std::string id = std::string(SourceName(h.Quelle)) + ":" + std::to_string(h.Uid);
        std::string directors;
        for (const std::string& d : h.Regie) directors += (directors.empty() ? "" : ", ") + Utf8(d);
        // Ids are padded to that width plus two blanks: "tmdb:603" beside a 12-character id gets 6
        // blanks. A missing year (0 or less) prints four blanks to keep the titles aligned.
        out << id << std::string(idWidth - id.size() + 2, ' ')
            << (h.Herstellungsjahr > 0 ? std::to_string(h.Herstellungsjahr) : std::string("    ")) << "  "
            << Utf8(h.Titel) << (directors.empty() ? "" : "  (" + directors + ")") << "\n";
    }
}

int NoAnswer(const COnlineSources& sources, std::ostream& err) {
    // Lists the sources that were tried, so the user can see which were unreachable.
    err << "Fehler: Keine Quelle hat geantwortet. Gefragt: " << Utf8(sources.TriedText()) << ".\n";
    return kExitFailed;
}

}  // namespace

int RunLookupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string title, ean, id, source, format = "text";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A missing or empty value both count as a usage error.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return !into.empty();
        };
        if (a == "--source") {
            if (!value(source)) return UsageError(err, "--source braucht eine Quelle (tmdb, wikidata, cinaro).");
        } else if (a == "--format") {
            if (!value(format) || (format != "text" && format != "json"))
                return UsageError(err, "--format braucht text oder json.");
        } else if (a == "--ean") {
            if (!value(ean)) return UsageError(err, "--ean braucht einen EAN-Code.");
        } else if (a == "--id") {
            if (!value(id)) return UsageError(err, "--id braucht QUELLE:ID.");
        } else if (title.empty() && !a.empty() && a[0] != '-') {
            title = a;
        } else {
            return UsageError(err, "Unerwartetes Argument \"" + a + "\".");
        }
    }
    // Exactly one of the title, --ean and --id must be given; none or two are a usage error.
    if ((title.empty() ? 0 : 1) + (ean.empty() ? 0 : 1) + (id.empty() ? 0 : 1) != 1)
        return UsageError(err, "lookup braucht genau eines: einen TITEL, --ean CODE oder --id QUELLE:ID.");

    COnlineSources sources;
    if (!source.empty()) {
        int q = SourceFromName(source);
        if (q < 0) return UsageError(err, "Die Quelle \"" + source + "\" gibt es nicht (tmdb, wikidata, cinaro).");
        // --source limits the search to one source; it is checked before the query runs.
        sources.UseOnly(q);
    }

    if (!id.empty()) {
        size_t colon = id.find(':');
        int q = colon == std::string::npos ? -1 : SourceFromName(id.substr(0, colon));
        std::string digits = colon == std::string::npos ? std::string() : id.substr(colon + 1);
        // At most nine digits, so std::stoi always fits in an int (999 999 999 is below 2^31 - 1).
        if (q < 0 || digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            return UsageError(err, "--id braucht QUELLE:ID, zum Beispiel tmdb:603.");
        COnlineFilm record;
        if (!sources.Get(q, std::stoi(digits), record, false)) {
            err << "Fehler: Der Film " << id << " konnte nicht geladen werden: " << Utf8(sources.TriedText())
                << ".\n";
            return kExitFailed;
        }
        if (format == "json") {
            // The replace handler turns bytes that are not valid UTF-8 into U+FFFD instead of
            // making dump throw.
            out << RecordJson(record).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        } else {
            COnlineSuche one;
            one.Filme.push_back(record);
            PrintHits(one, out);
        }
        return kExitOk;
    }

    bool answered = false;
    if (!ean.empty()) {
        if (!IsEanCode(ean)) return UsageError(err, "Ein EAN-Code hat 8 bis 14 Ziffern.");
        answered = sources.SearchEan(ean);
    } else {
        // Titles arrive as UTF-8 and are converted for the sources, which take Windows-1252.
        answered = sources.Search(Utf8ToCp1252(title));
    }
    if (!answered) return NoAnswer(sources, err);
    if (format == "json") {
        nlohmann::json hits = nlohmann::json::array();
        for (const COnlineFilm& h : sources.Suche.Filme) hits.push_back(HitJson(h));
        // An EAN query wraps the hits with the code and the product name the EAN lookup returned.
        if (!ean.empty())
            out << nlohmann::json{{"ean", ean}, {"produkt", Utf8(sources.ProductName)}, {"treffer", hits}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                << "\n";
        else
            out << hits.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return kExitOk;
    }
    if (!ean.empty()) out << "Produkt: " << (sources.ProductName.empty() ? "-" : Utf8(sources.ProductName)) << "\n";
    // No hits is not an error: the message goes to err and the exit status stays 0.
    if (sources.Suche.Count() == 0)
        err << "Keine Filme gefunden.\n";
    else
        PrintHits(sources.Suche, out);
    return kExitOk;
}
