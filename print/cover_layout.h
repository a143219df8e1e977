#pragma once
// The DVD-case insert on a landscape A4 page (tenths of a millimetre on 2970 x 2100): the
// back panel with title, data, description and actors, the spine with the title turned
// upwards, the front panel with the cover picture.
#include <QString>

#include "print/page_document.h"

class CFilm;
class QWidget;

namespace cover {
constexpr int kPageWidth = 2970, kPageHeight = 2100;
constexpr CPageRect kBackPanel{110, 135, 1410, 1965};
constexpr CPageRect kFrontPanel{1550, 135, 2850, 1965};
constexpr CPageRect kBackText{210, 235, 1310, 1865};
constexpr int kDescriptionLimit = 1500;  // the description should end above this
}  // namespace cover

// "xxl%d.jpg" with the film's OnlineId.
QString LargeCoverFileName(const CFilm& film);
// Whether the film's large cover is in the large-cover folder (letter case ignored).
bool LargeCoverExists(const CFilm& film);
// The picture to print: the large cover when wanted, the film has an OnlineId and the file
// exists, else the film's cover in the picture folder; empty when neither file is there.
QString CoverPicturePath(const CFilm& film, bool useLargeCover);

// Front picture size for a picture of the given pixel size: scaled to fit the front panel,
// centred on it; low resolution when it is enlarged more than eight times.
struct CoverPicturePlacement {
    CPageRect rect;
    bool lowResolution = false;
};
CoverPicturePlacement PlaceCoverPicture(int width, int height);

// Lays the insert out into the document. Nothing happens (false) for a film without a
// cover or a picture that cannot be read; lowResolution is set only when laid out.
bool LayOutCover(const CFilm& film, bool useLargeCover, CPageDocument& document, bool& lowResolution);
// The same for the film with this Nummer; false when it cannot be loaded.
bool LayOutCover(int filmNummer, bool useLargeCover, CPageDocument& document, bool& lowResolution);

// Lays out and prints the film's insert in landscape through the current print provider
// (the standard dialog, or a PDF file when one is installed).
bool PrintFilmInsert(int filmNummer, bool useLargeCover, QWidget* parent = nullptr);
