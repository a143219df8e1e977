#pragma once
// Real JPEG covers for the window benchmarks: the film list decodes them for its
// thumbnails, so a figure taken without them would leave that work out.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <filesystem>
#include <string>

#include "bench/generated_collection.h"

namespace bench {

// Writes "dvd1.jpg" … "dvd<kCovers>.jpg" into the program folder's "bilder".
inline void WriteRealCovers(const std::filesystem::path& programFolder) {
    for (int i = 1; i <= kCovers; ++i) {
        QImage cover(120, 170, QImage::Format_RGB32);
        cover.fill(QColor::fromHsv(i * 7 % 360, 160, 200));
        // Shapes, no text: this may run before any QGuiApplication exists.
        QPainter p(&cover);
        p.fillRect(10, 20 + i % 40, 100, 30, QColor::fromHsv(i * 13 % 360, 200, 120));
        p.fillRect(20, 110, 80, 8 + i % 30, Qt::white);
        p.end();
        cover.save(QString::fromStdString((programFolder / "bilder" / ("dvd" + std::to_string(i) + ".jpg")).string()),
                   "JPG", 85);
    }
}

}  // namespace bench
