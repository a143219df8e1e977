#pragma once
// Photos carry the way they were held as an orientation tag (EXIF) beside pixels stored
// as the camera saw them. Every reader of cover pictures turns them upright while
// reading, so that the size a layout measures, the picture it draws, the thumbnails and
// the detail view all agree.
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

class UprightPictureReader {
public:
    explicit UprightPictureReader(const QString& path);
    // The size once turned upright, from the header; invalid when it cannot be read.
    QSize Size();
    // Decodes straight at this upright size (a JPEG then skips most of its work).
    void SetScaledSize(QSize upright);
    // The picture turned upright; null when it cannot be decoded.
    QImage Read();

private:
    bool Turned();  // stored a quarter turn away from upright

    QImageReader reader_;
};
