#pragma once
// The program's bitmap resources by number, and image strips cut from them.
// Transparent areas of the stored strips carry a mask colour; the pixmaps handed
// out here have it turned into real transparency.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <vector>

class QPainter;

// Resource numbers of the strips in resources/bitmaps/.
enum : int {
    IDB_SYMBOLS_OLD = 102,    // initial symbol slot, same strip as 147
    IDB_FOLD_BUTTONS = 103,   // navigation group fold buttons, 2 × 16×16
    IDB_CHECKBOXES = 104,     // check boxes, 5 × 13×13
    IDB_MENU_CHECKS = 108,    // menu check marks, 2 × 16×16
    IDB_MSGBOX_SYMBOLS = 113, // message box symbols, 4 × 32×32
    IDB_COMMAND_ICONS = 131,  // command icon strip, 16×16
    IDB_SYMBOLS = 147,        // the 38 category symbols, 16×16
    IDB_STARS = 171,          // film list stars, 2 × 16×16
    IDB_LOGO = 165,           // program logo, 32×32 (also the initial slot 107)
    IDB_NO_COVER = 146,       // placeholder cover, 120×165
    IDB_FSK_0 = 133, IDB_FSK_6 = 158, IDB_FSK_12 = 159, IDB_FSK_16 = 160, IDB_FSK_18 = 134,  // 100×100
    IDB_OPTION_ICONS = 161,   // options view, 12 × 48×48, no mask
    // View banners, 400×45: blue scheme / other schemes.
    IDB_BANNER_LIST = 138, IDB_BANNER_LIST_GREY = 177, IDB_BANNER_LENT = 167, IDB_BANNER_LENT_GREY = 173,
    IDB_BANNER_SEARCH = 166, IDB_BANNER_SEARCH_GREY = 179, IDB_BANNER_OPTIONS = 162, IDB_BANNER_OPTIONS_GREY = 178,
    // Toolbar images, 22×20, magenta transparent.
    IDB_TOOLBAR_OPTIONS = 128, IDB_TOOLBAR_DETAIL = 174, IDB_TOOLBAR_LIST = 175,
};

// Every resource number known here, in ascending order.
QList<int> KnownBitmapResources();

// Registers (or replaces) a bitmap resource: a Qt resource or file path and its
// mask colour (invalid colour: no mask). Other parts add their banners this way.
void RegisterBitmapResource(int id, const QString& path, const QColor& mask = QColor(128, 0, 128));

// The stored picture, mask colour included; null for an unknown id.
QImage BitmapResourceImage(int id);
// The picture with its mask colour transparent; null for an unknown id.
QPixmap BitmapResource(int id);
// The mask colour of a resource (invalid when it has none or is unknown).
QColor BitmapMaskColor(int id);

// A strip of equal-sized images.
class ImageStrip {
public:
    ImageStrip() = default;
    ImageStrip(const QPixmap& strip, int width, int height);
    // The resource cut into images of the given size; empty when unknown.
    static ImageStrip FromResource(int id, int width, int height);

    bool IsNull() const { return strip_.isNull(); }
    int Count() const;
    QSize ImageSize() const { return {w_, h_}; }
    QPixmap Image(int index) const;  // null outside the strip
    // Draws image `index` with its top left at `at`; greyed when disabled.
    // Returns false (drawing nothing) for an index outside the strip.
    bool Draw(QPainter& p, int index, QPoint at, bool disabled = false) const;
    // Draws image `index` blended half with a colour (the selected look of a list image).
    bool DrawBlended(QPainter& p, int index, QPoint at, QColor blend) const;

private:
    QPixmap strip_;
    int w_ = 0, h_ = 0;
    mutable std::vector<QPixmap> greyed_;
    mutable std::vector<QPixmap> blended_;
    mutable QColor blendColour_;
};

// Shared strips, cut on first use.
const ImageStrip& SymbolImages();       // 38 category symbols (147)
const ImageStrip& CommandIconStrip();   // command icons (131)
// The 16×16 images of the bitmap in a control bitmap slot, cut again when the slot changes.
const ImageStrip& ControlSlotImages(int slot);
