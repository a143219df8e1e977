#pragma once
// A camera photo held upright: its pixels stored lying on their side with an orientation
// tag (EXIF orientation 6) that says to turn them a quarter clockwise. Upright it is
// portrait, red in its upper half and blue in its lower half.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTransform>

inline constexpr int kTurnedPhotoWidth = 283, kTurnedPhotoHeight = 400;  // upright

inline bool WriteTurnedPhoto(const QString& path) {
    QImage upright(kTurnedPhotoWidth, kTurnedPhotoHeight, QImage::Format_RGB32);
    upright.fill(QColor(200, 0, 0));
    for (int y = kTurnedPhotoHeight / 2; y < kTurnedPhotoHeight; ++y)
        for (int x = 0; x < kTurnedPhotoWidth; ++x) upright.setPixel(x, y, qRgb(0, 0, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Qt's writer would turn the pixels itself: the tag is added by hand, after SOI.
    if (!upright.transformed(QTransform().rotate(-90)).save(&buffer, "JPG", 95)) return false;
    static const char exif[] = "\xFF\xE1\x00\x22" "Exif\x00\x00" "MM\x00\x2A\x00\x00\x00\x08"
                               "\x00\x01" "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00" "\x00\x00\x00\x00";
    jpeg.insert(2, QByteArray(exif, sizeof exif - 1));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size();
}
