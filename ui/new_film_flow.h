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

// "Barcode scannen": one scan dialog per film, each film taken over saved at
// once, until a round ends without a film. initialCode (from the serial
// scanner) is searched in the first round. The Nummern of the films stored.
std::vector<int> ScanFilms(QWidget* parent, std::string initialCode = {});

// A code from the serial scanner: handed to a scan dialog that waits for one,
// dropped while another dialog is open, else starts ScanFilms with it.
std::vector<int> ScannerCodeArrived(QWidget* parent, const std::string& code);

// The film editor for "Film manuell eingeben": true when the user confirmed
// the film. Without one set, entering by hand stores nothing.
using FilmEditorForNew = std::function<bool(CFilm& film, QWidget* parent)>;
void SetFilmEditorForNewFilms(FilmEditorForNew editor);

// Hands the serial scanner's codes to `handler` on context's thread.
void ForwardScannerCodes(CBarcodeLeser& reader, QObject* context, std::function<void(std::string code)> handler);
