/*
 * Reads the original protocol's line-based replies, which put one tag per line. Parse splits the
 * body at '\n' and feeds each line to a Reader. The Reader ignores everything outside a <DVDDB>
 * envelope. For a search it collects one COnlineFilm per <DVD...> … </DVD...> block; for a get it
 * writes every tag line inside the envelope into the single record. TagLine maps a known opening
 * tag to a field, taking the text up to the next '<'. DecodeOnlineText cleans text coming from the
 * server, and EncodeQueryValue prepares text going to it.
 */
#include "online/response_parser.h"

#include <cctype>
#include <climits>

#include "platform/codepage.h"

namespace {

// The enumerators index kTags, so both lists must keep the same order.
enum Tag {
    kUid, kTitel, kInfoLink, kFsk, kLaufzeit, kGenre, kCoverlink, kRegie, kFilminhalt,
    kOriginaltitel, kHerstellungsland, kHerstellungsjahr, kTonformate, kDarsteller,
    kCoverlinkBig, kContinueInhalt, kEan, kMediaType, kTagCount
};

constexpr std::string_view kTags[kTagCount] = {
    "<UID>", "<Filmtitel>", "<InfoLink>", "<FSK>", "<Laufzeit>", "<Genre>", "<Coverlink>",
    "<Regie>", "<Filminhalt>", "<Originaltitel>", "<Herstellungsland>", "<Herstellungsjahr>",
    "<Tonformate>", "<Darsteller>", "<Coverlinkbig>", "<CONTINUEINHALT>", "<EANCodeRetail>",
    "<mediatype>"};

bool StartsNoCase(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size()) return false;
    return Cp1252EqualNoCase(line.substr(0, prefix.size()), prefix);
}

int FindTag(std::string_view line) {
    // Tags are matched as prefixes without regard to case, so "<filmtitel>x" matches. Each tag
    // includes its closing '>', so "<Coverlink>" does not match a "<Coverlinkbig>" line.
    if (line.empty() || line[0] != '<') return -1;
    for (int i = 0; i < kTagCount; ++i)
        if (StartsNoCase(line, kTags[i])) return i;
    return -1;
}

// Leading digits (after blanks and an optional sign); 0 if none; saturates.
int Number(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        // Clamping also ends the loop, so a 30-digit value gives INT_MAX (or -INT_MAX with '-'),
        // while "  -12min" gives -12.
        if (v > INT_MAX) { v = INT_MAX; break; }
    }
    return static_cast<int>(negative ? -v : v);
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    for (;;) {
        size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    // pos is still 0 only when nothing was found; the string is then left untouched and the copy
    // in out is dropped.
    if (pos == 0) return;
    out.append(s, pos, std::string::npos);
    s.swap(out);
}

// Splits a list value at every ','; tonformate keeps the part before ':' untrimmed.
void AppendList(std::string_view value, bool audio, std::vector<std::string>& list) {
    size_t start = 0;
    for (;;) {
        size_t comma = value.find(',', start);
        std::string_view piece =
            value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (audio) {
            // Audio entries keep only the part before ':' and are not trimmed, so "Deutsch:DD5.1,
            // Englisch:DTS" gives "Deutsch" and " Englisch" with its leading blank. Other lists
            // lose surrounding spaces, and empty pieces such as those from ",," are dropped.
            size_t colon = piece.find(':');
            if (colon != std::string_view::npos) piece = piece.substr(0, colon);
        } else {
            piece = TrimBlanks(piece);
        }
        if (!piece.empty()) list.push_back(DecodeOnlineText(piece));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

void AppendDescription(COnlineFilm& f, std::string_view piece) {
    // Pieces are joined with one space, so a description spread over several lines reads as one
    // paragraph.
    if (!f.Beschreibung.empty()) f.Beschreibung += ' ';
    f.Beschreibung += DecodeOnlineText(piece);
}

class Reader {
public:
    Reader(bool search, COnlineSuche* result, COnlineFilm* single)
        : search_(search), result_(result), single_(single) {}

    // Returns false once reading should stop.
    bool Line(std::string_view line) {
        // The '\r' of a "\r\n" ending is removed before any prefix test.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!inEnvelope_) {
            // Lines before the envelope are skipped. sawEnvelope_ stays set after the envelope
            // closes, so it still tells ParseSearchResponse that a real answer arrived, even one
            // with zero films.
            if (StartsNoCase(line, "<DVDDB>")) inEnvelope_ = sawEnvelope_ = true;
            return true;
        }
        if (StartsNoCase(line, "</DVDDB>")) {
            // An open description or film ends with its envelope; what was read stays.
            inEnvelope_ = false;
            continuing_ = false;
            inFilm_ = false;
            return true;
        }
        // "</DVD" also matches "</DVDDB>", which is why the envelope's end is tested first.
        bool filmEnd = StartsNoCase(line, "</DVD");
        if (continuing_) {
            if (!filmEnd) {
                size_t close = line.find("</Filminhalt>");
                // While continuing_ is set, each line is plain description text up to
                // "</Filminhalt>" and is not parsed for tags, so a tag-like line inside the text
                // is kept as words.
                if (close == std::string_view::npos) {
                    AppendDescription(*current_, line);
                } else {
                    AppendDescription(*current_, line.substr(0, close));
                    continuing_ = false;
                }
                return true;
            }
            continuing_ = false;  // an unclosed description ends with its film
        }
        if (search_) {
            if (!inFilm_) {
                // Lines between films are skipped; any line starting with "<DVD" opens a film with
                // a fresh record.
                if (StartsNoCase(line, "<DVD")) {
                    inFilm_ = true;
                    reading_.Clear();
                    current_ = &reading_;
                }
                return true;
            }
            if (filmEnd) {
                inFilm_ = false;
                result_->Filme.push_back(std::move(reading_));
                reading_.Clear();
                // Stops the whole parse after kMaxResults films, so any later films are never
                // read.
                return result_->Count() < COnlineSuche::kMaxResults;
            }
        } else {
            // A get has no film boundaries. Every tag line in the envelope, even across several
            // films, writes into the one record: a later film's fields overwrite earlier ones and
            // its lists append.
            current_ = single_;
            if (filmEnd) return true;
        }
        TagLine(line);
        return true;
    }

    bool SawEnvelope() const { return sawEnvelope_; }

private:
    void TagLine(std::string_view line) {
        int tag = FindTag(line);
        if (tag < 0) return;
        // The value runs from the tag to the next '<', usually its closing tag, or to the line's
        // end: "<Laufzeit>98</Laufzeit>" gives "98".
        std::string_view rest = line.substr(kTags[tag].size());
        size_t lt = rest.find('<');
        std::string_view value = lt == std::string_view::npos ? rest : rest.substr(0, lt);
        COnlineFilm& f = *current_;
        switch (tag) {
        case kUid: f.Uid = Number(value); break;
        case kTitel: f.Titel = DecodeOnlineText(value); break;
        case kInfoLink: break;
        case kFsk:
            // The age rating is stored as a step: 6→1, 12→2, 16→3, 18→4; any other number,
            // including 0, gives 0.
            switch (Number(value)) {
            case 6: f.FSK = 1; break;
            case 12: f.FSK = 2; break;
            case 16: f.FSK = 3; break;
            case 18: f.FSK = 4; break;
            default: f.FSK = 0; break;
            }
            break;
        case kLaufzeit: f.Laufzeit = Number(value); break;
        case kGenre: AppendList(value, false, f.Genres); break;
        // Links, country and EAN are stored as sent, without DecodeOnlineText.
        case kCoverlink: f.Coverlink = std::string(value); break;
        case kRegie: AppendList(value, false, f.Regie); break;
        case kFilminhalt:
            f.Beschreibung = DecodeOnlineText(value);
            // A description whose closing tag is not on the same line continues over the following
            // lines until "</Filminhalt>", the film's end or the envelope's end.
            continuing_ = lt == std::string_view::npos;
            break;
        case kOriginaltitel: f.Originaltitel = DecodeOnlineText(value); break;
        case kHerstellungsland: f.Herstellungsland = std::string(value); break;
        case kHerstellungsjahr: f.Herstellungsjahr = Number(value); break;
        case kTonformate: AppendList(value, true, f.Tonformate); break;
        case kDarsteller: AppendList(value, false, f.Darsteller); break;
        case kCoverlinkBig: f.CoverlinkBig = std::string(value); break;
        case kContinueInhalt: AppendDescription(f, value); break;
        case kEan: f.EAN = std::string(value); break;
        case kMediaType: f.MediaType = Number(value); break;
        default: break;
        }
    }

    bool search_;
    COnlineSuche* result_;
    COnlineFilm* single_;
    COnlineFilm reading_;
    // current_ points at reading_ in a search and at single_ in a get. It is null until the first
    // film or tag line, but TagLine is reached only after it has been set.
    COnlineFilm* current_ = nullptr;
    bool inEnvelope_ = false;
    bool sawEnvelope_ = false;
    bool inFilm_ = false;
    bool continuing_ = false;
};

void Parse(std::string_view body, Reader& reader) {
    size_t start = 0;
    while (start < body.size()) {
        size_t lf = body.find('\n', start);
        // The last line needs no trailing '\n', and an empty body feeds no line at all.
        std::string_view line =
            body.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        if (!reader.Line(line)) return;
        if (lf == std::string_view::npos) return;
        start = lf + 1;
    }
}

}  // namespace

std::string DecodeOnlineText(std::string_view text) {
    std::string s(text);
    if (s.find('&') != std::string::npos) {
        // "&amp;" is replaced after "&gt;", so "&amp;gt;" becomes "&gt;" rather than ">".
        ReplaceAll(s, "&gt;", ">");
        ReplaceAll(s, "&lt;", "<");
        ReplaceAll(s, "&quot;", "\"");
        ReplaceAll(s, "&amp;", "&");
        ReplaceAll(s, "&#039;", "'");
    }
    // These three single-byte replacements run on every text, whether or not it held an entity.
    ReplaceAll(s, "\x93", "\"");
    ReplaceAll(s, "\x84", "\"");
    ReplaceAll(s, "\x85", "...");
    return s;
}

std::string EncodeQueryValue(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unreserved characters pass as they are, a space becomes '+', and every other byte, including
    // each byte of a multi-byte character, becomes %XX: "Tom & Jerry" gives "Tom+%26+Jerry".
    for (unsigned char c : text) {
        if (c == ' ') {
            out += '+';
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool ParseSearchResponse(std::string_view body, COnlineSuche& result) {
    result.Clear();
    Reader reader(true, &result, nullptr);
    Parse(body, reader);
    // True once the envelope opened, even with no films. A body without it, such as a proxy's
    // page, gives false.
    return reader.SawEnvelope();
}

void ParseGetResponse(std::string_view body, COnlineFilm& record) {
    // The record is not cleared here, so any field the reply lacks keeps the caller's value;
    // COnlineClient::Get clears it before calling.
    Reader reader(false, nullptr, &record);
    Parse(body, reader);
}
