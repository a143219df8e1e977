/*
 * Shows one picture, read from a file, from a bitmap resource or given as an image, scaled down to
 * fit the control and centred on the background colour. Scaling never enlarges. The scaled copy is
 * kept in scaled_ and rebuilt only when the fitted size changes or a new image clears it. Each
 * paint fills a buffer and copies it in one step, which covers every pixel.
 */
#include "controls/image_control.h"

#include <QPainter>

#include "controls/bitmaps.h"
#include "controls/upright_picture.h"

CImageControl::CImageControl(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

bool CImageControl::LoadFile(const QString& path) {
    QImage img = UprightPictureReader(path).Read();
    SetImage(img);
    return !img.isNull();
}

bool CImageControl::LoadBitmap(int id) {
    QPixmap pix = BitmapResource(id);
    SetImage(pix.toImage());
    return !pix.isNull();
}

void CImageControl::SetImage(const QImage& image) {
    image_ = image;
    scaled_ = QPixmap();
    repaint();
}

void CImageControl::Clear() { SetImage(QImage()); }

void CImageControl::SetBkColor(QColor colour) {
    background_ = colour;
    update();
}

QRect CImageControl::FitRect(QSize picture, QSize client) {
    // An empty picture gives an empty rectangle, and nothing is drawn.
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    const double sx = double(client.width()) / picture.width();
    const double sy = double(client.height()) / picture.height();
    double scale = 1.0;
    // Example: 400 × 300 in a 200 × 200 client gives sx 0.5 and sy 0.67, so scale 0.5 → 200 × 150
    // at (0, 25). 100 × 50 in the same client keeps scale 1 → 100 × 50 at (50, 75).
    if (sy >= sx && sx <= 1)
        scale = sx;
    else if (sy < sx && sy < 1)
        scale = sy;
    const int w = int(picture.width() * scale);
    const int h = int(picture.height() * scale);
    return QRect(qMax(0, (client.width() - w) / 2), qMax(0, (client.height() - h) / 2), w, h);
}

void CImageControl::paintEvent(QPaintEvent*) {
    QPixmap buffer(size());
    buffer.fill(background_);
    if (!image_.isNull()) {
        const QRect target = FitRect(image_.size(), size());
        if (!target.isEmpty()) {
            // Compared by size only, since SetImage already empties the cache for a new picture.
            if (scaled_.size() != target.size())
                scaled_ = QPixmap::fromImage(
                    image_.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            QPainter b(&buffer);
            b.drawPixmap(target.topLeft(), scaled_);
        }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, buffer);
}
