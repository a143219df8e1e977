#include "online/takeover.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/text_ids.h"
#include "app/ui_port.h"
#include "catalogue/cast.h"
#include "catalogue/category_lists.h"
#include "catalogue/edited_film.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"
#include "online/film_source.h"
#include "online/online_sources.h"
#include "online/response_parser.h"
#include "resources/string_table.h"

namespace {

constexpr int kMessageNoRefresh = 34101;
constexpr int kMessageRefresh = 34102;
constexpr int kMessageNotFound = 34103;
constexpr int kOnlineMediaBluRay = 4;
// What the film's fields can hold and show: the running time is stored in 16
// bits, the year is shown with four digits.
constexpr int kMaxLaufzeit = 32767;
constexpr int kMaxJahrgang = 9999;
constexpr int kMaxOnlineFSK = 4;  // the original protocol never says "no information"
constexpr int kFskKeineAngabe = 5;
constexpr int kMaxBewertung = 5;

}  // namespace

std::string WindowsLineEnds(const std::string& text, size_t maxChars) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    if (out.size() > maxChars) {
        out.resize(maxChars);
        if (!out.empty() && out.back() == '\r') out.pop_back();  // never half a line end
    }
    return out;
}

void TakeOver(const COnlineFilm& record, CFilm& film) {
    const bool original = record.Quelle == kQuelleCinaro;
    film.OnlineId = record.Uid;
    film.OnlineQuelle = record.Quelle >= 0 && record.Quelle < kQuelleCount ? record.Quelle : kQuelleCinaro;
    film.SetTitel(record.Titel);
    film.Jahrgang = std::clamp(record.Herstellungsjahr, 0, kMaxJahrgang);
    // The newer databases do say when they know no German rating.
    film.FSK = std::clamp(record.FSK, 0, original ? kMaxOnlineFSK : kFskKeineAngabe);
    if (!record.Coverlink.empty()) film.SetCover(OnlineCoverName(film.OnlineQuelle, record.Uid));
    film.Laufzeit = std::clamp(record.Laufzeit, 0, kMaxLaufzeit);
    // Not sent by the service, but a film read back from a damaged file may carry any value.
    film.Bewertung = std::clamp(film.Bewertung, 0, kMaxBewertung);
    // The newer databases know films, not discs: the scanned code and the medium
    // stay unless the record brings its own.
    if (original || !record.EAN.empty()) film.SetBarcode(record.EAN.substr(0, CFilm::kBarcodeMax));
    film.SetBeschreibung(WindowsLineEnds(record.Beschreibung, CFilm::kBeschreibungSize - 1));
    if (original || record.MediaType == kOnlineMediaBluRay)
        film.Medium = record.MediaType == kOnlineMediaBluRay ? MediumList().FindBluRaySlot() : 0;
    if (original) {
        GenreFlagsFromNames(record.Genres, film.Genres);
    } else {
        std::vector<std::string> names;
        for (const std::string& g : record.Genres)
            for (std::string& v : GenreNameVariants(g)) names.push_back(std::move(v));
        GenreFlagsFromNames(names, film.Genres);
    }
    LanguageFlagsFromNames(record.Tonformate, film.Sprachen);
    CastRefsFromNames(record.Regie, record.Darsteller, film.Darsteller);
}

bool NewFilmFromOnline(CFilm& film, bool fromScanner, NewFilmDialogs& dialogs) {
    COnlineFilm record;
    if (fromScanner) {
        if (dialogs.RunBarcodeDialog(record) != IDOK) return false;
    } else {
        bool manual = false;
        if (dialogs.RunNewFilmDialog(record, manual) != IDOK)
            return manual ? dialogs.RunFilmEditor(film) : false;
    }

    // A film taken from the same online record before is replaced, not doubled.
    int stored = 0;
    CFilm walk;
    while (walk.Next())
        if (stored == 0 && record.Uid != 0 && walk.OnlineId == record.Uid && walk.OnlineQuelle == record.Quelle)
            stored = walk.Nummer;
    if (stored != 0) {
        if (NewMessageBox(FormatText(kTextFilmExists, record.Titel), MB_OKCANCEL | MB_ICONQUESTION |
                                                                       MB_DEFBUTTON2) != IDOK)
            return false;
        if (!film.LoadByNummer(stored)) return false;
    }
    TakeOver(record, film);
    return true;
}

namespace {

// The refresh around one way of fetching the film's record; whatever the source,
// a film changed elsewhere meanwhile is not overwritten.
bool RefreshWith(int nummer, const std::function<bool(const CFilm&, COnlineFilm&)>& fetch) {
    if (nummer <= 0) return false;
    CFilm film;
    if (!film.LoadByNummer(nummer) || film.OnlineId == 0) {
        NewMessageBox(kMessageNoRefresh, MB_ICONINFORMATION);
        return false;
    }
    if (NewMessageBox(kMessageRefresh, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return false;
    COnlineFilm record;
    if (!fetch(film, record)) {
        NewMessageBox(kMessageNotFound, MB_ICONINFORMATION);
        return false;
    }
    TakeOver(record, film);
    return SaveRefreshedFilm(film);
}

}  // namespace

bool RefreshFromOnline(int nummer, COnlineClient& client) {
    return RefreshWith(nummer, [&](const CFilm& film, COnlineFilm& record) {
        return client.Get(film.OnlineId, record, true);
    });
}

bool RefreshFromOnline(int nummer, COnlineSources& sources) {
    return RefreshWith(nummer, [&](const CFilm& film, COnlineFilm& record) {
        return sources.Get(film.OnlineQuelle, film.OnlineId, record, true);
    });
}

bool RefreshFromOnline(int nummer) {
    COnlineSources sources;
    return RefreshFromOnline(nummer, sources);
}

bool SearchDirector(int nummer) {
    CFilm film;
    if (!film.LoadByNummer(nummer)) return false;
    for (int place = 0; place < CFilm::kCastPlaces; ++place) {
        int ref = film.Darsteller[place];
        if (ref < 1) continue;
        int typ = 0;
        std::string name = CastName(ref, typ);
        if (typ != CDarsteller::kRegisseur || name.empty()) continue;
        CFilmSuche& search = FilmSearch();
        search.SetTitleSearch("", false);
        search.SetCastSearch(name);
        return true;
    }
    return false;
}

std::string ShopLinkAddress(const std::string& title, const std::string& ean) {
    return ShopLinkEndpoint() + "/dvdshopping.php?title=" + EncodeQueryValue(title) +
           "&ean=" + EncodeQueryValue(ean);
}

void OpenShopLink(const std::string& title, const std::string& ean, int uid, COnlineClient& client) {
    std::string code = ean;
    if (code.empty() && uid > 0) {
        COnlineFilm record;
        if (client.Get(uid, record, false)) code = record.EAN;
    }
    OpenWithShell(ShopLinkAddress(title, code));
}

void OpenShopLink(const std::string& title, const std::string& ean, int uid) {
    COnlineClient client;
    OpenShopLink(title, ean, uid, client);
}
