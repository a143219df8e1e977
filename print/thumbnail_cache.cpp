/*
 * Hands out cover thumbnails by path from a QCache of entries, decoding only on a miss or when a
 * revalidated entry's file has changed. Each entry keeps the file's modification time and size and
 * the generation it was last checked in. Revalidate only raises the generation.
 */
#include "print/thumbnail_cache.h"

#include <QFileInfo>

#include "controls/upright_picture.h"

ThumbnailCache::ThumbnailCache(int capacity, int box) : cache_(capacity), box_(box) {}

ThumbnailCache& ThumbnailCache::Shared() {
    static ThumbnailCache cache;
    return cache;
}

QSize ThumbnailCache::FitSize(QSize picture, int box) {
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    const double s = qMin(double(box) / picture.width(), double(box) / picture.height());
    if (s > 1) return picture;
    // Sides are cut down to whole pixels with a floor of 1: 640×480 in a 32 box gives 32×24,
    // 1000×10 gives 32×1, and 20×10 stays as it is.
    return QSize(qMax(1, int(picture.width() * s)), qMax(1, int(picture.height() * s)));
}

QPixmap ThumbnailCache::Decode(const QString& path) {
    ++decodes_;
    UprightPictureReader reader(path);
    const QSize natural = reader.Size();
    if (natural.isValid()) {
        const QSize fit = FitSize(natural, box_);
        if (fit != natural) reader.SetScaledSize(fit);  // JPEG decodes at the small size directly
        QImage img = reader.Read();
        if (img.isNull()) return {};
        if (img.size() != fit) img = img.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(img);
    }
    QImage img = reader.Read();
    if (img.isNull()) return {};
    const QSize fit = FitSize(img.size(), box_);
    if (fit != img.size()) img = img.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(img);
}

QPixmap ThumbnailCache::Get(const QString& path) {
    if (Entry* e = cache_.object(path)) {
        if (e->generation == generation_) return e->pixmap;
        const QFileInfo info(path);
        const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
        const qint64 size = info.exists() ? info.size() : -1;
        // A missing file is stored as an invalid time and size -1, so its null entry is decoded
        // again only once the file appears or changes.
        if (modified == e->modified && size == e->size) {
            e->generation = generation_;
            return e->pixmap;
        }
    }
    auto* e = new Entry;
    const QFileInfo info(path);
    e->modified = info.exists() ? info.lastModified() : QDateTime();
    e->size = info.exists() ? info.size() : -1;
    e->generation = generation_;
    e->pixmap = info.exists() ? Decode(path) : QPixmap();
    // Copied before insert because QCache owns the entry from then on and may delete it at once.
    QPixmap result = e->pixmap;
    cache_.insert(path, e);
    return result;
}
