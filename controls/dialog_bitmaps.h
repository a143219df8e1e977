#pragma once
// Bitmap resources by number, for dialogs, the markup control and the caption controls.
// By default a number is looked up in the program's bitmap table (controls/bitmaps.h),
// then as the Qt resource ":/bitmaps/<n>.png"; a resolver may replace both (tests).
#include <functional>

#include <QColor>
#include <QPixmap>

// Null pixmap for an unknown number.
QPixmap LoadBitmapResource(int id);
void SetBitmapResolver(std::function<QPixmap(int id)> resolver);  // empty: back to the default

// Makes every pixel of the mask colour transparent (default: (128,0,128)).
QPixmap WithMaskColour(const QPixmap& source, QColor mask = QColor(128, 0, 128));
