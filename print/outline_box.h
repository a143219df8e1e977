#pragma once
// Pens and rectangle outlines the way screen and printer drawing calls make them.
#include <QPainter>

// One device pixel wide on every device; on paper the thinnest line the printer makes.
inline QPen OnePixelPen(const QColor& colour) {
    QPen pen(colour, 0);
    pen.setCosmetic(true);
    return pen;
}

// A rectangle outline with the right and bottom edges exclusive, so boxes that share an
// edge overlap by one pixel.
inline void OutlineBox(QPainter& p, int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right - left < 2 || bottom - top < 2) return;
    p.drawRect(left, top, right - left - 1, bottom - top - 1);
}
