/*
 * Wraps QImageReader with auto-transform so images are read upright. Size and SetScaledSize work
 * in upright dimensions, and swap width and height when the stored orientation includes a
 * 90-degree turn.
 */
#include "controls/upright_picture.h"

UprightPictureReader::UprightPictureReader(const QString& path) : reader_(path) { reader_.setAutoTransform(true); }

bool UprightPictureReader::Turned() { return reader_.transformation() & QImageIOHandler::TransformationRotate90; }

QSize UprightPictureReader::Size() {
    const QSize stored = reader_.size();
    return stored.isValid() && Turned() ? stored.transposed() : stored;
}

// The decoder scales the stored pixels, before they are turned.
void UprightPictureReader::SetScaledSize(QSize upright) {
    reader_.setScaledSize(upright.isValid() && Turned() ? upright.transposed() : upright);
}

QImage UprightPictureReader::Read() { return reader_.read(); }
