#pragma once
// Decoded cover thumbnails, fitted into a square box once and kept, so that painting
// a list never decodes a picture. Entries are checked against their file again after
// Revalidate() (a list refill), so a cover replaced under the same name shows anew.
#include <QCache>
#include <QDateTime>
#include <QPixmap>
#include <QString>

class ThumbnailCache {
public:
    explicit ThumbnailCache(int capacity = 4096, int box = 32);
    static ThumbnailCache& Shared();

    // The picture fitted into the box; null when the file cannot be read.
    QPixmap Get(const QString& path);
    // Entries are compared with their files again at their next use.
    void Revalidate() { ++generation_; }
    void Clear() { cache_.clear(); }
    int Decodes() const { return decodes_; }
    int Box() const { return box_; }

    // The fit rule: s = min(box / width, box / height); shrink by s when s ≤ 1 (sides cut
    // to whole pixels), else keep the natural size.
    static QSize FitSize(QSize picture, int box);

private:
    struct Entry {
        QPixmap pixmap;
        QDateTime modified;
        qint64 size = -1;
        int generation = 0;
    };
    QPixmap Decode(const QString& path);
    QCache<QString, Entry> cache_;
    int box_;
    int generation_ = 0;
    int decodes_ = 0;
};
