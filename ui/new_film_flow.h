#pragma once
// Adding films from the online database: "Neuer Film" and the barcode series.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class CFilm;
class QWidget;
class CBarcodeLeser;

// "Neuer Film": the search dialog, the preview, the question when the film is
// already stored, then the film saved. The Nummer of the film added or
// replaced, 0 when nothing was stored.
int NewFilm(QWidget* parent);

// One round of the flow without storing: the dialogs (the scan dialog when
// fromScanner, searching `code` first), then `film` (a new CFilm) filled. True when the
// caller must store it: saved when it is a stored film (Belegt 1) whose data
// was replaced, appended otherwise.
bool TakeNewFilm(QWidget* parent, CFilm& film, bool fromScanner, std::string code = {});

// Stores a film a round has filled; its Nummer, 0 when it was not stored.
using StoreNewFilm = std::function<int(CFilm& film)>;

// "Barcode scannen": one scan dialog per film, each film taken over stored at
// once (by `store`, else saved or appended as it is), until a round ends
// without a film. initialCode (from the serial scanner) is searched in the
// first round. The Nummern of the films stored.
std::vector<int> ScanFilms(QWidget* parent, std::string initialCode = {}, StoreNewFilm store = {});

// A code from the serial scanner: handed to a scan dialog that waits for one,
// dropped while another dialog is open, else starts ScanFilms with it.
std::vector<int> ScannerCodeArrived(QWidget* parent, const std::string& code, StoreNewFilm store = {});

// The film editor for "Film manuell eingeben": true when the user confirmed
// the film. Without one set, entering by hand stores nothing.
using FilmEditorForNew = std::function<bool(CFilm& film, QWidget* parent)>;
void SetFilmEditorForNewFilms(FilmEditorForNew editor);

// Hands the serial scanner's codes to `handler` on context's thread.
void ForwardScannerCodes(CBarcodeLeser& reader, QObject* context, std::function<void(std::string code)> handler);
