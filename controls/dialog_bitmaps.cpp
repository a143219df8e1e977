/*
 * Resolves numbered bitmaps from an installed resolver first, then the program's bitmap table,
 * then a Qt resource file. It also keys one colour out to transparency.
 */
#include "controls/dialog_bitmaps.h"

#include <QBitmap>
#include <QImage>

#include "controls/bitmaps.h"

namespace {
std::function<QPixmap(int)>& Resolver() {
    static std::function<QPixmap(int)> r;
    return r;
}
}  // namespace

QPixmap LoadBitmapResource(int id) {
    // A set resolver answers alone, even when it returns a null pixmap.
    if (Resolver()) return Resolver()(id);
    QPixmap registered = BitmapResource(id);
    if (!registered.isNull()) return registered;
    return QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(id));
}

void SetBitmapResolver(std::function<QPixmap(int)> resolver) { Resolver() = std::move(resolver); }

QPixmap WithMaskColour(const QPixmap& source, QColor mask) {
    if (source.isNull()) return source;
    QImage img = source.toImage().convertToFormat(QImage::Format_ARGB32);
    // Only RGB is compared, and matched pixels become 0, which is fully transparent.
    const QRgb key = mask.rgb() & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return QPixmap::fromImage(img);
}
