#pragma once
// A rectangle outline the way the printer and screen rectangle calls draw it: the right
// and bottom edges are exclusive, so boxes that share an edge overlap by one pixel.
#include <QPainter>

inline void OutlineBox(QPainter& p, int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right - left < 2 || bottom - top < 2) return;
    p.drawRect(left, top, right - left - 1, bottom - top - 1);
}
