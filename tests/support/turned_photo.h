#pragma once
// A camera photo held upright: its pixels stored lying on their side with an orientation
// tag (EXIF) that says to turn them a quarter clockwise. Upright it is portrait, red in
// its upper half and blue in its lower half.
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QTransform>

inline constexpr int kTurnedPhotoWidth = 283, kTurnedPhotoHeight = 400;  // upright

inline bool WriteTurnedPhoto(const QString& path) {
    QImage upright(kTurnedPhotoWidth, kTurnedPhotoHeight, QImage::Format_RGB32);
    upright.fill(QColor(200, 0, 0));
    for (int y = kTurnedPhotoHeight / 2; y < kTurnedPhotoHeight; ++y)
        for (int x = 0; x < kTurnedPhotoWidth; ++x) upright.setPixel(x, y, qRgb(0, 0, 200));
    QImageWriter writer(path, "jpg");
    writer.setQuality(95);
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    return writer.write(upright.transformed(QTransform().rotate(-90)));
}
