/*
 * Maps numeric bitmap ids to PNG files in the Qt resource system and serves them as pixmaps with a
 * mask colour made transparent. The table is built once on first use and can be extended with
 * RegisterBitmapResource, and BitmapResource converts each pixmap and caches it in its entry on
 * first request. ImageStrip cuts such a pixmap into equal cells from left to right and caches
 * greyed and tinted copies per cell. The accessors at the end keep function-local static strips
 * for the symbol bitmap, the command-icon bitmap and each control slot.
 */
#include "controls/bitmaps.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <map>

#include "app/control_tables.h"

static void InitBitmapResources() {
    // The resource file lives in a static library: make sure it is linked in.
    static bool done = [] {
        Q_INIT_RESOURCE(bitmaps);
        return true;
    }();
    (void)done;
}

namespace {

struct Entry {
    QString path;
    QColor mask;
    QPixmap pixmap;  // cached, mask applied
};

QHash<int, Entry>& Table() {
    // A function-local static is initialised once on first call; later changes go through the
    // returned reference.
    static QHash<int, Entry> table = [] {
        // A default QColor is invalid, and an invalid colour marks an entry with no mask.
        const QColor purple(128, 0, 128), magenta(255, 0, 255), none;
        struct Row { int id; const char* file; QColor mask; };
        // Several ids may share one file; each id still gets its own cached pixmap.
        const Row rows[] = {
            {102, "symbols", purple},
            {147, "symbols", purple},
            {103, "fold_buttons", purple},
            {104, "checkboxes", magenta},
            {108, "menu_checks", purple},
            {113, "msgbox_symbols", purple},
            {131, "command_icons", purple},
            {171, "stars", purple},
            {128, "toolbar_options", magenta},
            {174, "toolbar_detail", magenta},
            {175, "toolbar_list", magenta},
            {138, "banner_list_blue", purple},
            {177, "banner_list", purple},
            {167, "banner_lent_blue", purple},
            {173, "banner_lent", purple},
            {166, "banner_search_blue", purple},
            {179, "banner_search", purple},
            {162, "banner_options_blue", purple},
            {178, "banner_options", purple},
            {161, "option_icons", none},
            {144, "illu_online_search", purple},
            {145, "illu_results", purple},
            {153, "illu_search", purple},
            {155, "illu_lend", purple},
            {169, "illu_import_file", purple},
            {170, "illu_import_run", purple},
            {180, "illu_colours", purple},
            {183, "illu_barcode", purple},
            {133, "fsk0", purple},
            {158, "fsk6", purple},
            {159, "fsk12", purple},
            {160, "fsk16", purple},
            {134, "fsk18", purple},
            {146, "no_cover", purple},
            {107, "logo", purple},
            {165, "logo", purple},
            {24579, "calendar", purple},
            {24578, "calendar_pressed", purple},
            {24581, "calculator", purple},
            {24580, "calculator_pressed", purple},
        };
        QHash<int, Entry> t;
        for (const Row& r : rows)
            t.insert(r.id, {QStringLiteral(":/bitmaps/%1.png").arg(QLatin1String(r.file)), r.mask, {}});
        return t;
    }();
    return table;
}

}  // namespace

void RegisterBitmapResource(int id, const QString& path, const QColor& mask) {
    // Replaces any existing entry for the id, dropping its cached pixmap, so the new file is
    // loaded on next use.
    Table().insert(id, {path, mask, {}});
}

QList<int> KnownBitmapResources() {
    QList<int> ids = Table().keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QImage BitmapResourceImage(int id) {
    InitBitmapResources();
    auto it = Table().constFind(id);
    if (it == Table().constEnd()) return {};
    // Unlike BitmapResource, this loads the file anew on every call and applies no mask.
    return QImage(it->path);
}

QColor BitmapMaskColor(int id) {
    auto it = Table().constFind(id);
    return it == Table().constEnd() ? QColor() : it->mask;
}

QPixmap BitmapResource(int id) {
    InitBitmapResources();
    auto it = Table().find(id);
    // Unknown ids and unreadable files both give a null pixmap; a failed load caches nothing, so
    // it is tried again on the next call.
    if (it == Table().end()) return {};
    if (it->pixmap.isNull()) {
        QImage img(it->path);
        if (img.isNull()) return {};
        img = img.convertToFormat(QImage::Format_ARGB32);
        if (it->mask.isValid()) {
            // Only red, green and blue are compared; a matching pixel becomes 0, fully transparent
            // black, whatever its alpha was.
            const QRgb key = it->mask.rgb() & 0xFFFFFF;
            for (int y = 0; y < img.height(); ++y) {
                // ARGB32 stores one QRgb per pixel, so a scan line can be read as an array of
                // width QRgb values.
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
            }
        }
        it->pixmap = QPixmap::fromImage(img);
    }
    return it->pixmap;
}

ImageStrip::ImageStrip(const QPixmap& strip, int width, int height)
    : strip_(strip), w_(width), h_(height) {
    // A zero or negative cell size, or a strip narrower than one cell, leaves a null strip with
    // Count 0.
    if (w_ <= 0 || h_ <= 0 || strip_.width() < w_) strip_ = QPixmap();
}

ImageStrip ImageStrip::FromResource(int id, int width, int height) {
    return ImageStrip(BitmapResource(id), width, height);
}

// Only whole cells count: a 50-pixel strip of 16-pixel cells holds 3 symbols, and the last 2
// pixels are unused.
int ImageStrip::Count() const { return IsNull() ? 0 : strip_.width() / w_; }

QPixmap ImageStrip::Image(int index) const {
    if (index < 0 || index >= Count()) return {};
    // Cells lie side by side in one row, cell i starting at x = i × width.
    return strip_.copy(index * w_, 0, w_, h_);
}

bool ImageStrip::Draw(QPainter& p, int index, QPoint at, bool disabled) const {
    if (index < 0 || index >= Count()) return false;
    if (!disabled) {
        p.drawPixmap(at, strip_, QRect(index * w_, 0, w_, h_));
        return true;
    }
    // The greyed cache is sized to Count on first disabled draw, and each cell is computed at most
    // once.
    if (greyed_.size() != static_cast<size_t>(Count())) greyed_.assign(Count(), QPixmap());
    QPixmap& g = greyed_[index];
    if (g.isNull()) {
        // Grey and lighten, keeping the transparency.
        QImage img = Image(index).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                int v = qGray(line[x]);
                // Maps grey 0–255 into 128–255, e.g. black 0 gives 128 and 200 gives 228.
                v = 128 + v / 2;
                line[x] = qRgba(v, v, v, qAlpha(line[x]));
            }
        }
        g = QPixmap::fromImage(img);
    }
    p.drawPixmap(at, g);
    return true;
}

bool ImageStrip::DrawBlended(QPainter& p, int index, QPoint at, QColor blend) const {
    if (index < 0 || index >= Count()) return false;
    // A new blend colour discards every cached tint, so alternating between colours recomputes
    // each time.
    if (blend != blendColour_ || blended_.size() != static_cast<size_t>(Count())) {
        blended_.assign(Count(), QPixmap());
        blendColour_ = blend;
    }
    QPixmap& b = blended_[index];
    if (b.isNull()) {
        QImage img = Image(index).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&img);
        // SourceAtop paints the half-transparent colour only over the symbol's own pixels, leaving
        // transparent parts clear.
        tint.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor half = blend;
        half.setAlpha(128);
        tint.fillRect(img.rect(), half);
        tint.end();
        b = QPixmap::fromImage(img);
    }
    p.drawPixmap(at, b);
    return true;
}

const ImageStrip& SymbolImages() {
    // Loaded once on first call and shared for the rest of the process.
    static ImageStrip strip = ImageStrip::FromResource(IDB_SYMBOLS, 16, 16);
    return strip;
}

const ImageStrip& CommandIconStrip() {
    static ImageStrip strip = ImageStrip::FromResource(IDB_COMMAND_ICONS, 16, 16);
    return strip;
}

const ImageStrip& ControlSlotImages(int slot) {
    struct Cut {
        int resource = -1;
        ImageStrip strip;
    };
    static std::map<int, Cut> cuts;
    // operator[] creates a Cut with resource -1 for a new slot, which forces the first load.
    Cut& cut = cuts[slot];
    // The strip is reloaded whenever ControlBitmap returns a different id than last time; the
    // returned reference stays valid because std::map never moves its elements.
    if (cut.resource != ControlBitmap(slot)) {
        cut.resource = ControlBitmap(slot);
        cut.strip = ImageStrip::FromResource(cut.resource, 16, 16);
    }
    return cut.strip;
}
