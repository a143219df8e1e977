/*
 * Builds the printable insert for one film in a CPageDocument. The cover picture is found and read
 * first, and only then is the document reset and filled. The back panel's texts are stacked
 * downward from kBackText.top with a running top. The description takes the largest size that
 * still ends above kDescriptionLimit, and the actors are pinned to the bottom of the text area.
 * The title is repeated, turned, on the spine.
 */
#include "print/cover_layout.h"

#include "app/folders.h"
#include "catalogue/cover_path.h"
#include "catalogue/online_quelle.h"
#include "catalogue/film.h"
#include "controls/upright_picture.h"
#include "platform/codepage.h"

namespace {

// Converts the film's stored text through Cp1252ToUtf8 into a QString.
QString FromCp1252(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// Description sizes tried, largest first.
constexpr int kDescriptionSizes[] = {11, 10, 9, 8, 7, 6};
constexpr int kActorSize = 8;

// The wrap width is inversely proportional to the size: 6 points gives 51975 and 12 points 25987,
// about twice as many units per line.
int WrapWidthAt(int fontSize) { return int(1100 * 1000 / (fontSize * 3.5273)); }

// Only the line count returned by Wrap is used; the wrapped lines are thrown away.
int WrappedLines(const QString& text, int width) {
    QStringList lines;
    return CPageDocument::Wrap(text, width, lines, true);
}

}  // namespace

QString LargeCoverFileName(const CFilm& film) {
    return QString::fromStdString(OnlineLargeCoverName(film.OnlineQuelle, film.OnlineId));
}

// A film with an OnlineId below 1 never has a large cover.
bool LargeCoverExists(const CFilm& film) {
    return film.OnlineId >= 1 && !FindCoverFile(LargeCoverPath(""), LargeCoverFileName(film).toStdString()).empty();
}

// The normal cover is used when the large one is not wanted, the film has no OnlineId or the large
// file is missing.
QString CoverPicturePath(const CFilm& film, bool useLargeCover) {
    if (useLargeCover && film.OnlineId >= 1) {
        const std::string large = FindCoverFile(LargeCoverPath(""), LargeCoverFileName(film).toStdString());
        if (!large.empty()) return QString::fromStdString(large);
    }
    const std::string cover = film.GetCover();
    if (cover.empty()) return {};
    return QString::fromStdString(FindCoverFile(PicturePath(""), cover));
}

// Scales by the smaller of the two panel-to-picture ratios, so the picture fits the 1300 by 1830
// panel and is centred along the other axis. Example: 100 by 200 pixels gives ratios 13 and 9.15,
// scale 9.15, and a 915 by 1830 rect from left 1550 + 385 / 2 = 1742, top 135. Low resolution is
// set when either ratio, width or height, exceeds 8.
CoverPicturePlacement PlaceCoverPicture(int width, int height) {
    CoverPicturePlacement place;
    const CPageRect& panel = cover::kFrontPanel;
    const double sx = double(panel.Width()) / width, sy = double(panel.Height()) / height;
    place.lowResolution = sx > 8 || sy > 8;
    const double s = qMin(sx, sy);
    // A hair above the cut so that an exact fit is not lost to rounding.
    const int w = int(width * s + 1e-9), h = int(height * s + 1e-9);
    const int left = panel.left + qMax(0, (panel.Width() - w) / 2);
    const int top = panel.top + qMax(0, (panel.Height() - h) / 2);
    place.rect = {left, top, left + w, top + h};
    return place;
}

bool LayOutCover(const CFilm& film, bool useLargeCover, CPageDocument& doc, bool& lowResolution) {
    // A film without a cover name is never laid out, even when its large cover exists.
    if (film.GetCover().empty()) return false;
    const QString picturePath = CoverPicturePath(film, useLargeCover);
    if (picturePath.isEmpty()) return false;
    // Measured as drawn: a photo's orientation tag is applied when it is read.
    const QImage probe = UprightPictureReader(picturePath).Read();
    // The document is reset only after the picture has been read, so every false return leaves the
    // document and lowResolution untouched.
    if (probe.isNull()) return false;
    const CoverPicturePlacement place = PlaceCoverPicture(probe.width(), probe.height());
    lowResolution = place.lowResolution;

    doc.Reset();
    doc.SetPageSize(cover::kPageWidth, cover::kPageHeight);
    const CPageRect& front = cover::kFrontPanel;
    const CPageRect& back = cover::kBackPanel;
    doc.AddRectangle(front.left, front.top, front.right, front.bottom);
    // A picture the document cannot load leaves the front panel as an empty frame, and the layout
    // goes on.
    if (const int picture = doc.LoadPicture(picturePath)) doc.AddPicture(picture, place.rect);
    doc.AddRectangle(back.left, back.top, back.right, back.bottom);

    const CPageRect& area = cover::kBackText;
    int top = area.top;
    // Each entry's box runs from the running top to the text area's bottom, and top then moves
    // down by the text's block height.
    const auto entry = [&](const QString& text, int size, bool bold, int format) {
        doc.AddText(text, {area.left, top, area.right, area.bottom}, format, size, bold);
        top += CPageDocument::TextBlockHeight(text, size, bold);
    };
    const QString title = FromCp1252(film.GetTitel());
    QStringList titleLines;
    // The title is wrapped at the 16-point width only to count its lines: one line is printed as a
    // single line, more as a word-broken block whose height is the line count times the line
    // height.
    const int titleLineCount = CPageDocument::Wrap(title, WrapWidthAt(16), titleLines, true, true);
    if (titleLineCount <= 1) {
        entry(title, 16, true, CPageDocument::kSingleLine);
    } else {
        // Cut off at the panel's edge a long title would lose its last words: wrap it instead.
        doc.AddText(title, {area.left, top, area.right, area.bottom}, CPageDocument::kWordBreak, 16, true);
        top += titleLineCount * CPageDocument::LineHeight(16);
    }
    entry(QStringLiteral("Erschienen: %1").arg(film.Jahrgang), 12, false, CPageDocument::kSingleLine);
    entry(QStringLiteral("Regie: ") + FromCp1252(film.FieldText(kFieldRegie)), 12, false, 0);
    entry(QStringLiteral("Laufzeit: ") + FromCp1252(film.FieldText(kFieldLaufzeit)), 12, false, 0);
    entry(QStringLiteral("FSK: ") + FromCp1252(film.FieldText(kFieldFskLang)), 12, false, 0);
    entry(QStringLiteral("Genre: ") + FromCp1252(film.FieldText(kFieldGenres)), 12, false, 0);
    entry(QStringLiteral("Sprachen: ") + FromCp1252(film.FieldText(kFieldSprachen)), 12, false, 0);
    // A fixed gap of 13 mm before the description.
    top += 130;

    // The description in the largest type that still ends above the limit, else 6 points.
    const QString description = QStringLiteral("Beschreibung: ") + FromCp1252(film.GetBeschreibung());
    // 6 points is the fallback when no size fits, and its text then ends below kDescriptionLimit.
    // Example: if 11 and 10 points would pass 1500 with the 30 margin and 9 points ends at 1470,
    // then 9 is used and top becomes 1500.
    int size = 6;
    int height = WrappedLines(description, WrapWidthAt(6)) * CPageDocument::LineHeight(6);
    for (int z : kDescriptionSizes) {
        const int h = WrappedLines(description, WrapWidthAt(z)) * CPageDocument::LineHeight(z);
        if (top + h + 30 <= cover::kDescriptionLimit) {
            size = z, height = h;
            break;
        }
    }
    doc.AddText(description, {area.left, top, area.right, area.bottom}, CPageDocument::kWordBreak, size);
    top += height + 30;

    // Measured at the actors' own type size: at the description's width a long cast would
    // get too small a box and lose its last names.
    const QString actors = QStringLiteral("Darsteller: ") + FromCp1252(film.FieldText(kFieldDarsteller));
    const int actorsHeight = WrappedLines(actors, WrapWidthAt(kActorSize)) * CPageDocument::LineHeight(kActorSize);
    // The actors are bottom-aligned but never start above kDescriptionLimit: a cast taller than
    // 1865 − 1500 = 365 still gets the box from 1500 to 1865.
    const int actorsTop = qMax(cover::kDescriptionLimit, area.bottom - actorsHeight);
    doc.AddText(actors, {area.left, actorsTop, area.right, area.bottom},
                CPageDocument::kWordBreak | CPageDocument::kBottom, kActorSize);

    // The spine title starts at the lower end and reads upwards, centred across the spine.
    const int e = CPageDocument::TextBlockHeight(title, 16, false);
    const int spineLeft = (front.left - back.right - 3 * e / 4) / 2 + back.right;
    // The rectangle runs from the text area's bottom (1865) up to its top (235), and the text is
    // turned by 90.
    doc.AddText(title, {spineLeft, area.bottom, front.left, area.top}, CPageDocument::kSingleLine, 16, true, 90);
    return true;
}

// Numbers below 1 are refused without loading a film.
bool LayOutCover(int filmNummer, bool useLargeCover, CPageDocument& document, bool& lowResolution) {
    if (filmNummer < 1) return false;
    CFilm film;
    if (!film.LoadByNummer(filmNummer)) return false;
    return LayOutCover(film, useLargeCover, document, lowResolution);
}

// The low-resolution flag is not used here; nothing is printed when the layout fails.
bool PrintFilmInsert(int filmNummer, bool useLargeCover, QWidget* parent) {
    CPageDocument document;
    bool lowResolution = false;
    if (!LayOutCover(filmNummer, useLargeCover, document, lowResolution)) return false;
    return document.Print(true, parent);
}
