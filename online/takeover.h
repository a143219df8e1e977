#pragma once
// Turning online records into films of the catalogue, and the commands that
// reuse online data for films already stored.
#include <string>

#include "online/online_client.h"
#include "online/online_film.h"

class CFilm;
class COnlineSources;

// Line ends as the record stores them (CR LF only), cut to maxChars without
// leaving half a line end.
std::string WindowsLineEnds(const std::string& text, size_t maxChars);

// Fills the film from the record: online id, title, year, rating, cover name,
// running time, EAN, description, medium, genres, languages and cast.
// Number, film number, owner, location, rating, lend entry and creation date stay.
void TakeOver(const COnlineFilm& record, CFilm& film);

// The modal steps of the new-film flow; the user interface runs them.
class NewFilmDialogs {
public:
    virtual ~NewFilmDialogs() = default;
    // The barcode dialog of a scan. IDOK with the accepted record, fetched
    // with its cover.
    virtual int RunBarcodeDialog(COnlineFilm& record) = 0;
    // The new-film dialog. IDOK with the accepted record, fetched with its
    // cover; otherwise manualEntry tells whether "Film manuell eingeben" was chosen.
    virtual int RunNewFilmDialog(COnlineFilm& record, bool& manualEntry) = 0;
    // The film editor on the film; true when the user confirmed it.
    virtual bool RunFilmEditor(CFilm& film) = 0;
};

// The new-film flow. True when the film was filled and the caller must store
// it: with Save when it is a stored film (Belegt 1) whose data was replaced,
// with Append otherwise.
bool NewFilmFromOnline(CFilm& film, bool fromScanner, NewFilmDialogs& dialogs);

// "Neu übertragen": replaces the stored film's data by the online record
// (asking first). True when the film was rewritten and must be redrawn.
// The client form asks the original protocol only; the others ask the film's
// own database (OnlineQuelle).
bool RefreshFromOnline(int nummer, COnlineClient& client);
bool RefreshFromOnline(int nummer, COnlineSources& sources);
bool RefreshFromOnline(int nummer);

// "Regie suchen": sets the search condition to the film's first director.
// True when it did; the caller then shows the film list in search mode.
bool SearchDirector(int nummer);

// The shop link for a title and EAN (fetched by uid first when it is empty),
// opened with the desktop's web browser.
std::string ShopLinkAddress(const std::string& title, const std::string& ean);
void OpenShopLink(const std::string& title, const std::string& ean, int uid, COnlineClient& client);
void OpenShopLink(const std::string& title, const std::string& ean, int uid);
// The uid OpenShopLink may ask the original protocol for the EAN code: only
// an id of that database (0 for the others, which know no codes).
inline int ShopLinkUid(int quelle, int id) { return quelle == kQuelleCinaro ? id : 0; }
