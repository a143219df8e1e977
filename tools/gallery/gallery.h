#pragma once
// Shared helpers of cinaro-gallery. Each area of the program adds its own
// gallery_<area>.cpp with GALLERY_PAGE blocks; main() runs them all in name order.
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

namespace gallery {

// Writes the widget as OUTDIR/name (a PNG) and counts a failure when it cannot.
void Save(QWidget& w, const QString& name);
// The output folder (absolute).
QString OutputFolder();
// Counts a failure; the gallery then exits 1.
void Fail(const QString& what);
// A made-up cover: a gradient with the title on it.
QImage Cover(const QString& title, QColor a, QColor b, QSize size = {120, 170});
// Sends an enter event so a control paints its hover look.
void HoverOn(QWidget* w);

using PageFunction = void (*)();
struct PageRegistrar {
    PageRegistrar(const char* name, PageFunction render);
};

}  // namespace gallery

#define GALLERY_PAGE_CAT2(a, b) a##b
#define GALLERY_PAGE_CAT(a, b) GALLERY_PAGE_CAT2(a, b)
// GALLERY_PAGE("detail_view") { ... render and gallery::Save(...) ... }
#define GALLERY_PAGE(name)                                                              \
    static void GALLERY_PAGE_CAT(GalleryPage_, __LINE__)();                             \
    static const gallery::PageRegistrar GALLERY_PAGE_CAT(galleryRegistrar_, __LINE__)( \
        name, &GALLERY_PAGE_CAT(GalleryPage_, __LINE__));                               \
    static void GALLERY_PAGE_CAT(GalleryPage_, __LINE__)()
