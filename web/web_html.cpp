/*
 * Builds the catalogue's HTML pages as strings: the film list, one film's page, the "Habe ich?"
 * check and a plain message page. Every page is Head, a body and Foot. WebLinks decides whether
 * addresses point at server routes or at files beside the page, and RenderListPage also uses it to
 * choose between one filtered slice of rows and every film. Catalogue text passes through
 * HtmlEscape before it enters markup, and filter values travel as query strings built by
 * FilterQuery and UrlEncode.
 */
#include "web/web_html.h"

#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"

namespace {

// Always five symbols, filled for each position below the rating: 3 gives three filled then two
// hollow, above 5 gives five filled, zero or less five hollow.
std::string Stars(int rating) {
    std::string s;
    for (int i = 0; i < 5; ++i) s += i < rating ? "\u2605" : "\u2606";
    return s;
}

// The body carries data-mode "served" or "static" plus the page's class; the "Habe ich?" link
// appears only when served, since that form submits to the /habe route.
std::string Head(const std::string& title, const WebLinks& links, const char* bodyClass) {
    std::string h =
        "<!doctype html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<meta name=\"color-scheme\" content=\"light dark\">"
        "<meta name=\"referrer\" content=\"no-referrer\">"
        "<title>" +
        HtmlEscape(title) + "</title><link rel=\"stylesheet\" href=\"" + links.Asset("app.css") +
        "\"></head>\n<body data-mode=\"" + (links.served ? "served" : "static") + "\" class=\"" + bodyClass +
        "\">\n<header><a class=\"home\" href=\"" + links.Home() + "\">Meine Filme</a><nav>";
    if (links.served) h += "<a href=\"/habe\">Habe ich?</a>";
    h += "</nav></header>\n<main>\n";
    return h;
}

std::string Foot(const WebLinks& links) {
    return "</main>\n<script src=\"" + links.Asset("app.js") + "\"></script>\n</body></html>\n";
}

// The first option has an empty value and stands for no filter. Entries with a count of zero are
// left out, the one whose slot equals chosen is preselected, and each label carries its count,
// e.g. "Drama (12)".
std::string Select(const char* name, const char* allText, const std::vector<WebCategory>& entries, int chosen) {
    std::string s = std::string("<select name=\"") + name + "\" aria-label=\"" + allText + "\"><option value=\"\">" +
                    allText + "</option>";
    for (const WebCategory& e : entries) {
        if (e.count == 0) continue;
        s += "<option value=\"" + std::to_string(e.slot) + "\"" + (e.slot == chosen ? " selected" : "") + ">" +
             HtmlEscape(e.name) + " (" + std::to_string(e.count) + ")</option>";
    }
    return s + "</select>";
}

// Puts a space before and after every slot, so {3, 12} becomes " 3 12 " and each slot, first and
// last included, sits between two spaces; an empty list gives one space.
std::string SlotList(const std::vector<int>& slots) {
    std::string s = " ";
    for (int g : slots) s += std::to_string(g) + " ";
    return s;
}

// Adds a dt/dd pair only for a non-empty value, so missing data leaves no empty row; only the
// value is escaped.
void Field(std::string& out, const char* label, const std::string& value) {
    if (value.empty()) return;
    out += "<dt>";
    out += label;
    out += "</dt><dd>" + HtmlEscape(value) + "</dd>";
}

}  // namespace

// Served, a route such as /film/7; static, a file beside the page such as film-7.html. Thumb,
// Cover, Asset and Home follow the same split.
std::string WebLinks::Film(int nummer) const {
    return served ? "/film/" + std::to_string(nummer) : "film-" + std::to_string(nummer) + ".html";
}
std::string WebLinks::Thumb(int nummer) const {
    return served ? "/thumb/" + std::to_string(nummer) : "thumb-" + std::to_string(nummer) + ".jpg";
}
std::string WebLinks::Cover(int nummer) const {
    return served ? "/cover/" + std::to_string(nummer) : "cover-" + std::to_string(nummer) + ".jpg";
}
std::string WebLinks::Asset(const std::string& name) const { return served ? "/" + name : name; }
std::string WebLinks::Home() const { return served ? "/" : "index.html"; }

// Works byte by byte; bytes of UTF-8 multi-byte sequences never equal these ASCII characters, so
// they pass through unchanged. Both quote kinds are escaped, so the result fits in text and in
// either attribute quoting.
std::string HtmlEscape(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// Keeps letters, digits and -_.~; every other byte becomes % and two upper-case hex digits, e.g. a
// space gives %20 and & gives %26.
std::string UrlEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep c >> 4 within 0..15 for bytes above 127.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string FilmCountText(size_t count) {
    return count == 1 ? std::string("1 Film") : std::to_string(count) + " Filme";
}

// Renders films[from, to) as list items; to is clamped to the list size, and a from at or past it
// yields an empty string. The data attributes carry the search key, slots and loan flag beside the
// visible markup.
std::string RenderFilmRows(const std::vector<const WebFilm*>& films, size_t from, size_t to, const WebLinks& links,
                           const std::vector<bool>* hasThumb) {
    std::string out;
    to = std::min(to, films.size());
    for (size_t i = from; i < to; ++i) {
        const WebFilm& f = *films[i];
        out += "<li data-s=\"" + HtmlEscape(Cp1252ToUtf8(f.searchKey)) + "\" data-g=\"" + SlotList(f.genreSlots) +
               "\" data-m=\"" + std::to_string(f.mediumSlot) + "\" data-o=\"" + std::to_string(f.ownerSlot) +
               "\" data-l=\"" + std::to_string(f.locationSlot) + "\" data-v=\"" + (f.lent ? "1" : "0") +
               "\"><a href=\"" + links.Film(f.nummer) + "\">";
        // With hasThumb, the film's nummer indexes it and a negative or out-of-range nummer means
        // no picture; without it, a non-empty cover name counts as a picture.
        bool thumb = hasThumb ? (f.nummer >= 0 && static_cast<size_t>(f.nummer) < hasThumb->size() &&
                                 (*hasThumb)[static_cast<size_t>(f.nummer)])
                              : !f.cover.empty();
        if (thumb)
            out += "<img src=\"" + links.Thumb(f.nummer) + "\" alt=\"\" loading=\"lazy\" width=\"48\" height=\"68\">";
        else
            out += "<span class=\"nocover\"></span>";
        out += "<span class=\"info\"><span class=\"t\">" + HtmlEscape(f.title) + "</span><span class=\"d\">";
        // Joins the parts present with middle dots: year 1999, no directors and FSK "12" give
        // "1999 · FSK 12"; a year of 0 or less counts as absent.
        std::string details;
        if (f.year > 0) details = std::to_string(f.year);
        if (!f.directors.empty()) details += (details.empty() ? "" : " \u00b7 ") + f.directors;
        if (!f.fskShort.empty()) details += (details.empty() ? "" : " \u00b7 ") + std::string("FSK ") + f.fskShort;
        out += HtmlEscape(details) + "</span>";
        if (f.lent) out += "<span class=\"lent\">verliehen an " + HtmlEscape(f.lentTo) + "</span>";
        out += "</span><span class=\"r\" aria-label=\"Bewertung " + std::to_string(f.rating) + " von 5\">" +
               Stars(f.rating) + "</span></a></li>\n";
    }
    return out;
}

// Adds only fields that filter something, URL-encoded and joined with &: query "a b" with genre 3
// gives "q=a%20b&genre=3", the empty filter an empty string. The keys match what FilterOf reads.
std::string FilterQuery(const WebFilter& filter) {
    std::string q;
    auto add = [&](const char* key, const std::string& value) {
        q += (q.empty() ? "" : "&") + std::string(key) + "=" + UrlEncode(value);
    };
    if (!filter.query.empty()) add("q", filter.query);
    if (filter.genre >= 0) add("genre", std::to_string(filter.genre));
    if (filter.medium >= 0) add("medium", std::to_string(filter.medium));
    if (filter.owner >= 0) add("besitzer", std::to_string(filter.owner));
    if (filter.location >= 0) add("lagerort", std::to_string(filter.location));
    if (filter.lentOnly) add("verliehen", "1");
    return q;
}

std::string RenderListPage(const WebSnapshot& snap, const WebFilter& filter, size_t offset, size_t pageSize,
                           const WebLinks& links, const std::vector<bool>* hasThumb) {
    // Static output ignores the filter and the offset and holds every film; served output selects
    // under the filter.
    std::vector<const WebFilm*> films = links.served ? snap.Select(filter) : snap.Select(WebFilter{});
    std::string out = Head("Meine Filme", links, "list");
    out += "<form id=\"filter\" method=\"get\" action=\"" + links.Home() +
           "\" role=\"search\"><input type=\"search\" name=\"q\" value=\"" + HtmlEscape(filter.query) +
           "\" placeholder=\"Titel, Regie, Darsteller oder EAN\" aria-label=\"Suche\" autocomplete=\"off\">"
           "<div class=\"filters\">";
    out += Select("genre", "Alle Genres", snap.genres, filter.genre);
    out += Select("medium", "Alle Medien", snap.media, filter.medium);
    out += Select("besitzer", "Alle Besitzer", snap.owners, filter.owner);
    out += Select("lagerort", "Alle Lagerorte", snap.locations, filter.location);
    out += std::string("<label class=\"check\"><input type=\"checkbox\" name=\"verliehen\" value=\"1\"") +
           (filter.lentOnly ? " checked" : "") + "> Verliehen (" + std::to_string(snap.lentCount) + ")</label>";
    out += "</div><noscript><button>Suchen</button></noscript></form>\n";
    out += "<p id=\"count\" class=\"count\" aria-live=\"polite\">" + FilmCountText(films.size()) + "</p>\n";
    out += "<p id=\"answer\" class=\"answer\" hidden></p>\n";
    // Served with 100 films, offset 40 and page size 40, end is 80. An offset past the selection
    // leaves the rows empty while the count above still shows the total.
    size_t end = links.served ? std::min(films.size(), offset + pageSize) : films.size();
    out += "<ul id=\"films\" class=\"films\">\n" + RenderFilmRows(films, links.served ? offset : 0, end, links, hasThumb) +
           "</ul>\n";
    // Appears only when rows remain after end, repeating the filter and adding ab=end (ab=80
    // above); the whole query is escaped so each & becomes &amp; in the attribute.
    if (links.served && end < films.size()) {
        std::string query = FilterQuery(filter);
        out += "<p id=\"more\" class=\"more\"><a href=\"/?" + HtmlEscape(query + (query.empty() ? "" : "&")) +
               "ab=" + std::to_string(end) + "\" data-offset=\"" + std::to_string(end) +
               "\">Weitere Filme</a></p>\n";
    }
    if (films.empty()) out += "<p class=\"empty\">Keine Filme gefunden.</p>\n";
    return out + Foot(links);
}

// The large cover is the same Cover address with ?gross=1 and is linked only when both flags hold.
std::string RenderFilmPage(const WebFilm& f, const WebLinks& links, bool hasCover, bool hasLargeCover) {
    std::string out = Head(f.title, links, "film");
    out += "<article class=\"film\">";
    if (hasCover) {
        std::string img = "<img class=\"cover\" src=\"" + links.Cover(f.nummer) + "\" alt=\"Cover\">";
        out += hasLargeCover ? "<a href=\"" + links.Cover(f.nummer) + "?gross=1\">" + img + "</a>" : img;
    }
    out += "<h1>" + HtmlEscape(f.title) + "</h1>";
    out += "<p class=\"stars\" aria-label=\"Bewertung " + std::to_string(f.rating) + " von 5\">" + Stars(f.rating) +
           "</p>";
    if (f.lent)
        out += "<p class=\"loan\">Verliehen an <strong>" + HtmlEscape(f.lentTo) + "</strong>" +
               (f.lentOn.empty() ? std::string() : " am " + HtmlEscape(f.lentOn)) + "</p>";
    out += "<dl>";
    // Nummer always shows, as to_string never yields an empty string; a year of 0 or less passes
    // the empty string, so Jahrgang is skipped.
    Field(out, "Nummer", std::to_string(f.extern_));
    Field(out, "Jahrgang", f.year > 0 ? std::to_string(f.year) : std::string());
    Field(out, "Laufzeit", f.runtimeText);
    Field(out, "FSK", f.fskLong);
    Field(out, "Regie", f.directors);
    Field(out, "Darsteller", f.actors);
    Field(out, "Genre", f.genres);
    Field(out, "Sprachen", f.languages);
    Field(out, "Medium", f.medium);
    Field(out, "Besitzer", f.owner);
    Field(out, "Lagerort", f.location);
    Field(out, "EAN", f.barcode);
    Field(out, "Erfasst", f.added);
    out += "</dl>";
    if (!f.description.empty()) {
        out += "<div class=\"desc\">";
        // Lines of the description stay lines.
        size_t start = 0;
        std::string d = f.description;
        for (;;) {
            // Each \n ends a paragraph and a trailing \r is dropped, so CRLF text works too; empty
            // lines become empty paragraphs.
            size_t nl = d.find('\n', start);
            std::string line = d.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out += "<p>" + HtmlEscape(line) + "</p>";
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        out += "</div>";
    }
    out += "<p class=\"back\"><a href=\"" + links.Home() + "\">Zur Liste</a></p></article>\n";
    return out + Foot(links);
}

// Answers only when WebSearchKey(query) is non-empty, so a blank query shows the form alone. Rows
// are capped at 50 while the count names every hit.
std::string RenderHavePage(const WebSnapshot& snap, const std::string& query, const WebLinks& links) {
    std::string out = Head("Habe ich?", links, "have");
    out += "<h1>Habe ich den schon?</h1><form id=\"have\" method=\"get\" action=\"/habe\">"
           "<input type=\"search\" name=\"q\" value=\"" +
           HtmlEscape(query) +
           "\" placeholder=\"Titel oder EAN\" aria-label=\"Titel oder EAN\" autocomplete=\"off\" autofocus>"
           "<button>Prüfen</button><button type=\"button\" id=\"camera\" hidden>Kamera</button></form>"
           "<video id=\"preview\" hidden playsinline muted></video>\n";
    if (!WebSearchKey(query).empty()) {
        std::vector<const WebFilm*> hits = snap.HaveI(query);
        if (hits.empty()) {
            out += "<p class=\"answer no\">Nein \u2013 \u201e" + HtmlEscape(query) +
                   "\u201c ist nicht in der Sammlung.</p>\n";
        } else {
            out += "<p class=\"answer yes\">Ja \u2013 " + FilmCountText(hits.size()) + " in der Sammlung:</p>\n";
            out += "<ul class=\"films\">\n" + RenderFilmRows(hits, 0, 50, links) + "</ul>\n";
        }
    }
    return out + Foot(links);
}

std::string RenderMessagePage(const std::string& title, const std::string& text, const WebLinks& links) {
    return Head(title, links, "message") + "<h1>" + HtmlEscape(title) + "</h1><p>" + HtmlEscape(text) + "</p>" +
           Foot(links);
}
