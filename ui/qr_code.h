#pragma once
// A QR code of a text as a picture (black modules on white, with the quiet zone
// the standard asks for), for a phone's camera to read.
#include <QImage>
#include <QString>

// Null image when the text is too long for a code.
QImage QrCodeImage(const QString& text, int moduleSize);
