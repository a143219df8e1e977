#include "controls/bitmaps.h"

#include <QHash>
#include <QPainter>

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
    static QHash<int, Entry> table = [] {
        QHash<int, Entry> t;
        const QColor purple(128, 0, 128), magenta(255, 0, 255);
        t.insert(IDB_SYMBOLS_OLD, {":/bitmaps/symbols.png", purple, {}});
        t.insert(IDB_SYMBOLS, {":/bitmaps/symbols.png", purple, {}});
        t.insert(IDB_COMMAND_ICONS, {":/bitmaps/command_icons.png", purple, {}});
        t.insert(IDB_CHECKBOXES, {":/bitmaps/checkboxes.png", magenta, {}});
        t.insert(IDB_MSGBOX_SYMBOLS, {":/bitmaps/msgbox_symbols.png", purple, {}});
        t.insert(IDB_STARS, {":/bitmaps/stars.png", purple, {}});
        t.insert(IDB_FOLD_BUTTONS, {":/bitmaps/fold_buttons.png", purple, {}});
        t.insert(IDB_MENU_CHECKS, {":/bitmaps/menu_checks.png", purple, {}});
        return t;
    }();
    return table;
}

}  // namespace

void RegisterBitmapResource(int id, const QString& path, const QColor& mask) {
    Table().insert(id, {path, mask, {}});
}

QImage BitmapResourceImage(int id) {
    InitBitmapResources();
    auto it = Table().constFind(id);
    if (it == Table().constEnd()) return {};
    return QImage(it->path);
}

QColor BitmapMaskColor(int id) {
    auto it = Table().constFind(id);
    return it == Table().constEnd() ? QColor() : it->mask;
}

QPixmap BitmapResource(int id) {
    InitBitmapResources();
    auto it = Table().find(id);
    if (it == Table().end()) return {};
    if (it->pixmap.isNull()) {
        QImage img(it->path);
        if (img.isNull()) return {};
        img = img.convertToFormat(QImage::Format_ARGB32);
        if (it->mask.isValid()) {
            const QRgb key = it->mask.rgb() & 0xFFFFFF;
            for (int y = 0; y < img.height(); ++y) {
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
    if (w_ <= 0 || h_ <= 0 || strip_.width() < w_) strip_ = QPixmap();
}

ImageStrip ImageStrip::FromResource(int id, int width, int height) {
    return ImageStrip(BitmapResource(id), width, height);
}

int ImageStrip::Count() const { return IsNull() ? 0 : strip_.width() / w_; }

QPixmap ImageStrip::Image(int index) const {
    if (index < 0 || index >= Count()) return {};
    return strip_.copy(index * w_, 0, w_, h_);
}

bool ImageStrip::Draw(QPainter& p, int index, QPoint at, bool disabled) const {
    if (index < 0 || index >= Count()) return false;
    if (!disabled) {
        p.drawPixmap(at, strip_, QRect(index * w_, 0, w_, h_));
        return true;
    }
    if (greyed_.size() != static_cast<size_t>(Count())) greyed_.assign(Count(), QPixmap());
    QPixmap& g = greyed_[index];
    if (g.isNull()) {
        // Grey and lighten, keeping the transparency.
        QImage img = Image(index).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                int v = qGray(line[x]);
                v = 128 + v / 2;
                line[x] = qRgba(v, v, v, qAlpha(line[x]));
            }
        }
        g = QPixmap::fromImage(img);
    }
    p.drawPixmap(at, g);
    return true;
}

const ImageStrip& SymbolImages() {
    static ImageStrip strip = ImageStrip::FromResource(IDB_SYMBOLS, 16, 16);
    return strip;
}

const ImageStrip& CommandIconStrip() {
    static ImageStrip strip = ImageStrip::FromResource(IDB_COMMAND_ICONS, 16, 16);
    return strip;
}
