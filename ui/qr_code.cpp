/*
 * Renders a text's UTF-8 bytes as a QR code (level M, smallest version that fits), one moduleSize
 * square per dark module.
 */
#include "ui/qr_code.h"

#include <QPainter>

#include <qrencode.h>

QImage QrCodeImage(const QString& text, int moduleSize) {
    const QByteArray bytes = text.toUtf8();
    QRcode* code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M);
    if (!code) return QImage();
    constexpr int kQuiet = 4;  // modules of white around the code
    // E.g. a code 21 modules wide at module size 3 gives (21 + 8) * 3 = 87 pixels a side.
    const int side = (code->width + 2 * kQuiet) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                p.fillRect((x + kQuiet) * moduleSize, (y + kQuiet) * moduleSize, moduleSize, moduleSize, Qt::black);
    p.end();
    QRcode_free(code);
    return image;
}
