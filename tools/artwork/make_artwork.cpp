// Composes the program's bitmap strips (resources/bitmaps/*.png).
//
//   cinaro-artwork <output folder> [<Tango 16x16 folder>] [<flag folder>]
//
// Defaults: /usr/share/icons/Tango/16x16 (tango-icon-theme) and
// /usr/share/flags/countries/16x11 (famfamfam-flag-png), both public domain.
// Everything else is drawn here. Transparent areas are written in the mask
// colour (128,0,128); soft edges are blended over a light grey so that the
// strips look right on the program's light panels once the mask is applied.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <cstdio>

namespace {

// Flatten writes this colour for transparent pixels. Drawn pixels that would blend to it are
// nudged away, so only transparent areas carry it.
const QColor kMask(128, 0, 128);
// gTango and gFlags are set once in main before any strip is drawn; LoadIcon and Flag read them.
QString gTango;
QString gFlags;

// Starts fully transparent, so any pixel left unpainted becomes the mask colour after Flatten.
QImage Canvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// Alpha → mask colour: almost transparent pixels become the mask, the rest is
// blended over a light grey and made opaque.
QImage Flatten(const QImage& src, const QColor& mask = kMask, const QColor& under = QColor(236, 236, 236)) {
    // RGB32 has no alpha channel, so after this transparency exists only as the mask colour.
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            QColor c = src.pixelColor(x, y);
            // Alpha below 48 of 255 counts as empty. Example: alpha 128 over the grey 236 gives
            // 236 × (1 − 0.502) ≈ 118 for a black channel.
            if (c.alpha() < 48) {
                out.setPixelColor(x, y, mask);
                continue;
            }
            double a = c.alphaF();
            QColor m(qRound(c.red() * a + under.red() * (1 - a)),
                     qRound(c.green() * a + under.green() * (1 - a)),
                     qRound(c.blue() * a + under.blue() * (1 - a)));
            // Example: an opaque (128,0,128) pixel becomes (128,0,129), so it stays visible once
            // the mask is applied.
            if (m == mask) m.setBlue(m.blue() + 1);  // never the mask by accident
            out.setPixelColor(x, y, m);
        }
    return out;
}

// A Tango icon from the size folder closest above `size` ("16x16", "22x22", "32x32"),
// scaled to `size`.
QImage LoadIcon(const QString& relative, int size = 16) {
    // Examples: size 16 uses the 16 folder, 20 uses 22, and 32 or 40 use 32. A size of 40 is
    // therefore scaled up from the 32-pixel icon.
    const int folder = size <= 16 ? 16 : size <= 22 ? 22 : 32;
    QString base = gTango;
    // Every "16x16" in the path is replaced, so gTango must name the 16-pixel folder. Without that
    // text in it, every size reads the same folder.
    base.replace(QStringLiteral("16x16"), QStringLiteral("%1x%1").arg(folder));
    QImage img(base + "/" + relative);
    // A missing icon prints a warning and leaves a transparent cell that becomes mask. The run
    // carries on and its exit code is unaffected.
    if (img.isNull()) {
        std::fprintf(stderr, "missing icon %s\n", qPrintable(relative));
        return Canvas(size, size);
    }
    // IgnoreAspectRatio stretches a non-square source to a square.
    return img.convertToFormat(QImage::Format_ARGB32).scaled(size, size, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation);
}

// A pixel size, not a point size, keeps the text the same size in these fixed-pixel pictures
// whatever the screen resolution.
QFont SmallFont(int px, bool bold = true) {
    QFont f("Liberation Sans");
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Shapes and text are antialiased only where a painter is passed through here. CheckStrip,
// CommandStrip, Toolbar, SmallButton and OptionIcons draw without it.
void Begin(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// --- 16x16 symbols of the category strip --------------------------------------------

void AgeBadge(QPainter& p, const QString& text, QColor fill, QColor ink) {
    // darker(150) divides the brightness by 1.5, giving the badge a darker rim in its own hue.
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    // The 0.5 offsets put the 1-pixel pen on pixel centres, so the border is crisp and spans the
    // whole 16-pixel cell.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(ink);
    // Texts longer than two characters, such as "o.A.", get 7 pixels so they fit; numbers get 9.
    p.setFont(SmallFont(text.size() > 2 ? 7 : 9));
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

void Person(QPainter& p, QColor shirt) {
    p.setPen(QPen(shirt.darker(170), 1));
    p.setBrush(QColor(250, 210, 170));
    p.drawEllipse(QRectF(5, 1, 6, 6));
    p.setBrush(shirt);
    QPainterPath body;
    // The body runs from the bottom left up to shoulders at y 8 and down again; closeSubpath draws
    // the bottom edge.
    body.moveTo(2, 15.5);
    body.cubicTo(2, 9, 4, 8, 8, 8);
    body.cubicTo(12, 8, 14, 9, 14, 15.5);
    body.closeSubpath();
    p.drawPath(body);
}

void Clapperboard(QPainter& p, QColor board) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(board);
    p.drawRect(QRectF(1.5, 6.5, 13, 8));
    // the hinged stick with its stripes
    p.setBrush(Qt::white);
    // A slanted quadrilateral above the board, rising to the right.
    QPolygonF stick({QPointF(1.5, 5.5), QPointF(14.5, 2.5), QPointF(14.5, 4.5), QPointF(1.5, 7.5)});
    p.drawPolygon(stick);
    p.setPen(QPen(Qt::black, 1.4));
    // The stripes step 4 pixels right and 0.9 up so they follow the slant: i 0 runs from (4,4.8)
    // to (6,6.6), i 2 from (12,3.0) to (14,4.8).
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4 + 4 * i, 4.8 - i * 0.9), QPointF(6 + 4 * i, 6.6 - i * 0.9));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawLine(QPointF(3.5, 10.5), QPointF(12.5, 10.5));
}

void FilmStrip(QPainter& p, QColor film) {
    p.setPen(Qt::NoPen);
    p.setBrush(film);
    p.drawRect(QRectF(2, 0, 12, 16));
    p.setBrush(Qt::white);
    // Sprocket holes at y 1, 4, 7, 10 and 13, five on each edge.
    for (int y = 1; y < 16; y += 3) {
        p.drawRect(QRectF(3, y, 1.5, 1.5));
        p.drawRect(QRectF(11.5, y, 1.5, 1.5));
    }
    p.setBrush(QColor(150, 200, 240));
    p.drawRect(QRectF(5.5, 2, 5, 5));
    p.drawRect(QRectF(5.5, 9, 5, 5));
}

// The flag is drawn unscaled 2 pixels down. A missing flag leaves the cell transparent, so it
// becomes mask.
void Flag(QPainter& p, const QString& code) {
    QImage flag(gFlags + "/" + code + ".png");
    if (flag.isNull()) {
        std::fprintf(stderr, "missing flag %s\n", qPrintable(code));
        return;
    }
    p.drawImage(QPointF(0, 2), flag.convertToFormat(QImage::Format_ARGB32));
}

void Cassette(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(50, 50, 50));
    p.drawRoundedRect(QRectF(0.5, 3.5, 15, 10), 1.5, 1.5);
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(2.5, 5.5, 11, 4));
    p.setBrush(QColor(60, 60, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(3.5, 6, 3, 3));
    p.drawEllipse(QRectF(9.5, 6, 3, 3));
}

// Ten points that alternate between the outer and inner radius, 36° apart. The first point is
// straight up, at (c.x, c.y − outer).
QPolygonF StarShape(QPointF c, double outer, double inner) {
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        double r = (i % 2) ? inner : outer;
        double a = -M_PI / 2 + i * M_PI / 5;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return poly;
}

void Star(QPainter& p, QColor fill) {
    p.setPen(QPen(fill.darker(160), 1));
    p.setBrush(fill);
    // A centre of 8.6 puts the top point at y 1.0 and keeps the lower points inside the 16-pixel
    // cell.
    p.drawPolygon(StarShape(QPointF(8, 8.6), 7.6, 3.2));
}

void Logo(QPainter& p, const QString& text, QColor fill, QColor ink) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 3, 16, 10), 2, 2);
    p.setPen(ink);
    p.setFont(SmallFont(text.size() > 2 ? 7 : 9));
    p.drawText(QRectF(0, 3, 16, 10), Qt::AlignCenter, text);
}

// 38 cells of 16 pixels, in a fixed order by index: age badges 0–4, question mark 5, persons 6–10,
// clapperboards 11–12, film strips 13 and 29, flags 14–28, Tango icons 30–32, cassette 33, stars
// 34–35, logos 36–37.
QImage SymbolStrip() {
    QImage strip = Canvas(38 * 16, 16);
    // Each symbol is painted on its own 16×16 canvas and then copied, so it cannot spill into a
    // neighbouring cell. The cell painter is ended before the strip painter opens.
    auto cell = [&](int i, auto&& draw) {
        QImage one = Canvas(16, 16);
        QPainter p(&one);
        Begin(p);
        draw(p);
        p.end();
        QPainter s(&strip);
        s.drawImage(i * 16, 0, one);
    };
    cell(0, [](QPainter& p) { AgeBadge(p, "o.A.", QColor(250, 250, 250), Qt::black); });
    cell(1, [](QPainter& p) { AgeBadge(p, "6", QColor(255, 220, 0), Qt::black); });
    cell(2, [](QPainter& p) { AgeBadge(p, "12", QColor(0, 160, 70), Qt::white); });
    cell(3, [](QPainter& p) { AgeBadge(p, "16", QColor(0, 110, 200), Qt::white); });
    cell(4, [](QPainter& p) { AgeBadge(p, "18", QColor(220, 30, 30), Qt::white); });
    cell(5, [](QPainter& p) {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(240, 240, 240));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QColor(40, 60, 140));
        p.setFont(SmallFont(12));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, "?");
    });
    const QColor shirts[5] = {QColor(40, 90, 200), QColor(200, 50, 50), QColor(40, 150, 60),
                              QColor(230, 150, 20), QColor(130, 60, 170)};
    // Capturing i by reference is enough because cell calls draw at once, before the loop moves
    // on.
    for (int i = 0; i < 5; ++i) cell(6 + i, [&](QPainter& p) { Person(p, shirts[i]); });
    cell(11, [](QPainter& p) { Clapperboard(p, QColor(40, 40, 40)); });
    cell(12, [](QPainter& p) { Clapperboard(p, QColor(40, 70, 150)); });
    cell(13, [](QPainter& p) { FilmStrip(p, QColor(30, 30, 30)); });
    const char* flags[15] = {"de", "at", "ch", "gb", "fr", "it", "pl", "pt",
                             "tr", "nl", "es", "dk", "fi", "no", "se"};
    // Flags take cells 14 to 28, in this array's order.
    for (int i = 0; i < 15; ++i) cell(14 + i, [&](QPainter& p) { Flag(p, flags[i]); });
    cell(29, [](QPainter& p) { FilmStrip(p, QColor(120, 70, 20)); });
    cell(30, [](QPainter& p) { p.drawImage(0, 0, LoadIcon("actions/go-home.png")); });
    cell(31, [](QPainter& p) { p.drawImage(0, 0, LoadIcon("mimetypes/package-x-generic.png")); });
    cell(32, [](QPainter& p) { p.drawImage(0, 0, LoadIcon("devices/media-optical.png")); });
    cell(33, [](QPainter& p) { Cassette(p); });
    cell(34, [](QPainter& p) { Star(p, QColor(40, 190, 60)); });
    cell(35, [](QPainter& p) { Star(p, QColor(175, 175, 175)); });
    cell(36, [](QPainter& p) { Logo(p, "BD", QColor(0, 80, 190), Qt::white); });
    cell(37, [](QPainter& p) { Logo(p, "DVD", Qt::black, Qt::white); });
    return Flatten(strip);
}

// --- command icons ---------------------------------------------------------------------

void Barcode(QPainter& p) {
    // The white card covers rows 2 to 13, leaving the top and bottom rows transparent.
    p.fillRect(QRectF(0, 2, 16, 12), Qt::white);
    const int widths[] = {1, 1, 2, 1, 1, 2, 1, 1, 1, 2};
    double x = 1.5;
    // Even entries are bars and odd ones gaps; bars advance by their width plus 0.5. Trace: bars
    // at x 1.5, 4, 7.5, 11 and 13.5, the last ending at 14.5.
    for (int i = 0; i < 10; ++i) {
        if (i % 2 == 0) p.fillRect(QRectF(x, 3, widths[i], 10), Qt::black);
        x += widths[i] + (i % 2 ? 0 : 0.5);
    }
    // A red line across the middle, like a scanner beam.
    p.setPen(QColor(220, 0, 0));
    p.drawLine(QPointF(0, 8), QPointF(16, 8));
}

// 71 cells, index 0 to 70. Index 21 is always the drawn barcode, even ahead of the named table.
// Named indices get their icon, and every other index takes the next filler in order.
QImage CommandStrip() {
    // Icons the command table names, by strip index; the rest of the strip holds
    // further useful icons so that every index up to 70 shows a picture.
    QMap<int, QString> named = {
        {0, "apps/system-users.png"},
        {3, "devices/media-floppy.png"},
        {4, "status/dialog-information.png"},
        {12, "actions/edit-undo.png"},
        {13, "apps/help-browser.png"},
        {20, "actions/document-print.png"},
        {26, "devices/media-optical.png"},
        {27, "categories/preferences-system.png"},
        {33, "apps/preferences-desktop-locale.png"},
        {36, "actions/format-justify-fill.png"},
        {40, "actions/view-refresh.png"},
        {43, "actions/system-log-out.png"},
        {46, "mimetypes/x-office-spreadsheet.png"},
        {49, "actions/go-previous.png"},
        {60, "actions/document-properties.png"},
        {62, "mimetypes/video-x-generic.png"},
        {63, "actions/document-new.png"},
        {64, "apps/accessories-text-editor.png"},
        {65, "actions/edit-delete.png"},
        {66, "actions/system-search.png"},
        {67, "actions/go-home.png"},
        {68, "apps/system-users.png"},
        {69, "apps/internet-web-browser.png"},
        {70, "apps/preferences-desktop-theme.png"},
    };
    // 46 indices are neither named nor 21, and there are 49 fillers, so every cell gets a picture
    // and the last three fillers go unused.
    const QStringList fillers = {
        "actions/document-open.png", "actions/document-save.png", "actions/document-save-as.png",
        "actions/edit-copy.png", "actions/edit-cut.png", "actions/edit-paste.png",
        "actions/edit-find.png", "actions/edit-redo.png", "actions/go-next.png", "actions/go-up.png",
        "actions/go-down.png", "actions/go-first.png", "actions/go-last.png", "actions/list-add.png",
        "actions/list-remove.png", "actions/mail-message-new.png", "actions/document-print-preview.png",
        "actions/process-stop.png", "actions/edit-clear.png", "actions/edit-select-all.png",
        "actions/folder-new.png", "actions/format-text-bold.png", "actions/format-indent-more.png",
        "actions/format-indent-less.png", "actions/media-playback-start.png",
        "actions/media-playback-stop.png", "actions/media-eject.png", "actions/appointment-new.png",
        "actions/bookmark-new.png", "actions/contact-new.png", "actions/address-book-new.png",
        "actions/view-fullscreen.png", "actions/window-new.png", "actions/tab-new.png",
        "apps/accessories-calculator.png", "apps/office-calendar.png", "apps/internet-mail.png",
        "places/folder.png", "places/user-trash.png", "places/network-server.png",
        "devices/printer.png", "devices/drive-harddisk.png", "devices/camera-photo.png",
        "devices/camera-video.png", "mimetypes/image-x-generic.png", "mimetypes/text-x-generic.png",
        "emblems/emblem-favorite.png", "emblems/emblem-important.png", "status/dialog-warning.png"};
    // One painter draws on the whole strip without antialiasing; only the barcode is drawn on a
    // canvas of its own first.
    QImage strip = Canvas(71 * 16, 16);
    QPainter s(&strip);
    int next = 0;
    for (int i = 0; i <= 70; ++i) {
        if (i == 21) {
            QImage one = Canvas(16, 16);
            QPainter p(&one);
            Barcode(p);
            p.end();
            s.drawImage(i * 16, 0, one);
        } else if (named.contains(i)) {
            s.drawImage(i * 16, 0, LoadIcon(named[i]));
        } else if (next < fillers.size()) {
            s.drawImage(i * 16, 0, LoadIcon(fillers[next++]));
        }
    }
    // Painting on the strip ends before it is flattened.
    s.end();
    return Flatten(strip);
}

// --- check boxes 13x13: unchecked, checked, pressed, unchecked disabled, checked disabled

QImage CheckStrip() {
    // Drawn opaque on a magenta background and not passed through Flatten, so magenta marks the
    // transparent area here.
    QImage strip(5 * 13, 13, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    for (int i = 0; i < 5; ++i) {
        // Cells 3 and 4 are disabled, 1 and 4 are checked, and cell 2 gets the light blue face of
        // a pressed box.
        bool disabled = i >= 3;
        bool checked = i == 1 || i == 4;
        // With a 1-pixel pen, drawRect of a 12×12 QRect covers 13×13 pixels, which fills the cell
        // exactly.
        QRect r(i * 13, 0, 12, 12);
        // Turned off again for every box so its edges stay sharp; only the tick is antialiased.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(disabled ? QColor(170, 170, 170) : QColor(28, 81, 128));
        p.setBrush(disabled ? QColor(244, 244, 244) : (i == 2 ? QColor(220, 232, 245) : Qt::white));
        p.drawRect(r);
        if (checked) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(disabled ? QColor(160, 160, 160) : QColor(33, 161, 33), 2.0, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
            // The tick's points are shifted by i × 13 into their own cell.
            QPolygonF tick({QPointF(i * 13 + 3, 6.5), QPointF(i * 13 + 5.2, 9), QPointF(i * 13 + 9.5, 3.5)});
            p.drawPolyline(tick);
        }
    }
    return strip;
}

// --- message-box symbols 32x32: information, question, stop, warning ---------------

void Bubble(QPainter& p, const QString& glyph) {
    QPainterPath bubble;
    bubble.addEllipse(QRectF(2, 2, 28, 22));
    QPainterPath tail;
    tail.moveTo(8, 19);
    tail.lineTo(5, 30);
    tail.lineTo(16, 22);
    tail.closeSubpath();
    // Joining the ellipse and the tail into one path strokes a single outline around both, with no
    // seam where they overlap.
    bubble = bubble.united(tail);
    p.setPen(QPen(QColor(90, 110, 140), 1.3));
    QLinearGradient g(0, 2, 0, 26);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(222, 230, 240));
    p.setBrush(g);
    p.drawPath(bubble);
    p.setPen(QColor(20, 70, 200));
    p.setFont(SmallFont(19));
    p.drawText(QRectF(2, 1, 28, 23), Qt::AlignCenter, glyph);
}

// Four 32-pixel cells. The translations add up, so each translate(32, 0) moves one cell further
// right.
QImage MessageSymbols() {
    QImage strip = Canvas(128, 32);
    QPainter p(&strip);
    Begin(p);
    Bubble(p, "i");
    p.translate(32, 0);
    Bubble(p, "?");
    p.translate(32, 0);
    // stop: red disc with a white cross
    QRadialGradient red(QPointF(13, 12), 18);
    red.setColorAt(0, QColor(245, 90, 80));
    red.setColorAt(1, QColor(190, 20, 20));
    p.setPen(QPen(QColor(140, 10, 10), 1.2));
    p.setBrush(red);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    p.translate(32, 0);
    // warning: yellow triangle with a black "!"
    QPainterPath tri;
    tri.moveTo(16, 2);
    tri.lineTo(30.5, 29);
    tri.lineTo(1.5, 29);
    tri.closeSubpath();
    p.setPen(QPen(QColor(120, 90, 0), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient yellow(0, 2, 0, 29);
    yellow.setColorAt(0, QColor(255, 236, 90));
    yellow.setColorAt(1, QColor(246, 196, 0));
    p.setBrush(yellow);
    p.drawPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The bar and the dot of the exclamation mark.
    p.drawRoundedRect(QRectF(14.4, 10, 3.2, 11), 1.4, 1.4);
    p.drawEllipse(QRectF(14.2, 23, 3.6, 3.6));
    p.end();
    return Flatten(strip);
}

// --- film list stars 16x16: filled star, no-rating mark -------------------------------

QImage StarStrip() {
    // Two cells: a gold star, then a grey outline star with a diagonal stroke for no rating.
    QImage strip = Canvas(32, 16);
    QPainter p(&strip);
    Begin(p);
    QLinearGradient gold(0, 0, 0, 16);
    gold.setColorAt(0, QColor(255, 220, 60));
    gold.setColorAt(1, QColor(240, 160, 0));
    p.setPen(QPen(QColor(170, 110, 0), 1));
    p.setBrush(gold);
    p.drawPolygon(StarShape(QPointF(8, 8.6), 7.4, 3.1));
    p.translate(16, 0);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(StarShape(QPointF(8, 8.6), 7.4, 3.1));
    p.setPen(QPen(QColor(160, 160, 160), 1.4));
    p.drawLine(QPointF(3, 13), QPointF(13, 3));
    p.end();
    return Flatten(strip);
}

// --- fold buttons of the navigation groups 16x16: folded (expand), expanded (fold) -----

QImage FoldStrip() {
    QImage strip = Canvas(32, 16);
    QPainter p(&strip);
    Begin(p);
    for (int i = 0; i < 2; ++i) {
        // save and restore keep each translation from adding to the next, unlike in
        // MessageSymbols.
        p.save();
        p.translate(16 * i, 0);
        p.setPen(QPen(QColor(150, 160, 180), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(QColor(40, 77, 130), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (int k = 0; k < 2; ++k) {
            // Two chevrons 3 pixels tall, stacked at y 4.5 and 8.5.
            double y = 4.5 + 4 * k;
            if (i == 0)  // folded: chevrons pointing down
                p.drawPolyline(QPolygonF({QPointF(4.5, y), QPointF(8, y + 3), QPointF(11.5, y)}));
            else         // expanded: chevrons pointing up
                p.drawPolyline(QPolygonF({QPointF(4.5, y + 3), QPointF(8, y), QPointF(11.5, y + 3)}));
        }
        p.restore();
    }
    p.end();
    return Flatten(strip);
}

// --- menu check marks 16x16: check, radio dot -----------------------------------------

QImage MenuChecks() {
    QImage strip = Canvas(32, 16);
    QPainter p(&strip);
    Begin(p);
    p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12.5, 4.5)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The dot is placed in the second cell by its x offset of 16, without a translation.
    p.drawEllipse(QRectF(16 + 5, 5, 6, 6));
    p.end();
    return Flatten(strip);
}


// --- toolbars: 22x20 buttons, magenta transparent --------------------------------------

QImage Toolbar(const QStringList& icons) {
    // Each button is 22 pixels wide and 20 high. Icons load at 22 and only rows 1 to 20 are
    // copied, dropping the top and bottom rows.
    QImage strip = Canvas(22 * int(icons.size()), 20);
    QPainter p(&strip);
    for (int i = 0; i < icons.size(); ++i) {
        // The "barcode" entry is drawn rather than loaded, centred in its cell at offsets (22 −
        // 16) / 2 = 3 and (20 − 16) / 2 = 2.
        if (icons[i] == QLatin1String("barcode")) {
            QImage one = Canvas(16, 16);
            QPainter b(&one);
            Barcode(b);
            b.end();
            p.drawImage(i * 22 + 3, 2, one.scaled(16, 16));
            continue;
        }
        p.drawImage(QPoint(i * 22, 0), LoadIcon(icons[i], 22), QRect(0, 1, 22, 20));
    }
    p.end();
    // Toolbars take magenta as their mask instead of kMask.
    return Flatten(strip, QColor(255, 0, 255));
}

// --- large pictures -----------------------------------------------------------------

QFont TitleFont(int px, bool bold = true) {
    QFont f("Liberation Sans");
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// A view banner: a 32-pixel icon in a rounded tile and the title beside it, on the mask;
// soft edges are blended over the view background of its colour scheme.
QImage Banner(const QString& title, const QString& icon, QColor tile, QColor ink, QColor viewBackground) {
    // The 41-pixel tile starts at 1.5, so the 32-pixel icon at 6 sits centred in it: 1.5 + (41 −
    // 32) / 2 ≈ 6. The title fills the rest of the width from x 54.
    QImage img = Canvas(400, 45);
    QPainter p(&img);
    Begin(p);
    QLinearGradient g(0, 2, 0, 43);
    g.setColorAt(0, tile.lighter(125));
    g.setColorAt(1, tile);
    p.setPen(QPen(tile.darker(140), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 41, 41), 6, 6);
    p.drawImage(6, 6, LoadIcon(icon, 32));
    p.setPen(ink);
    p.setFont(TitleFont(22));
    p.drawText(QRect(54, 0, 346, 45), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.end();
    // Soft edges blend over the view background passed in, not over the default grey.
    return Flatten(img, kMask, viewBackground);
}

// An illustration of a dialog: an icon and a caption on a band that fades into the
// dialogs' panel fill; without a caption just the icon on the mask.
QImage Illustration(QSize size, const QString& text, const QString& icon) {
    // Without a caption the icon side is min(40, width, height), centred. For 48×48 that is 40,
    // drawn at (4,4).
    QImage img = Canvas(size.width(), size.height());
    QPainter p(&img);
    Begin(p);
    if (text.isEmpty()) {
        const int side = qMin(40, qMin(size.width(), size.height()));
        p.drawImage((size.width() - side) / 2, (size.height() - side) / 2, LoadIcon(icon, side));
        p.end();
        return Flatten(img, kMask, QColor(230, 230, 230));
    }
    // The band fades from dark blue at the left into the grey 230, the same colour Flatten blends
    // over.
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(40, 77, 130));
    g.setColorAt(0.55, QColor(120, 150, 190));
    g.setColorAt(1, QColor(230, 230, 230));
    p.fillRect(img.rect(), g);
    // Examples: a height of 50 gives a 32-pixel icon, a height of 33 gives 29. The icon sits in a
    // square as tall as the picture at its left, and the caption starts 6 pixels past that square.
    const int iconSize = qMin(32, size.height() - 4);
    p.drawImage((size.height() - iconSize) / 2 + 2, (size.height() - iconSize) / 2, LoadIcon(icon, iconSize));
    p.setPen(Qt::white);
    // The caption is half the height, at most 18 pixels: a height of 33 gives 16, a height of 60
    // gives 18.
    p.setFont(TitleFont(qMin(18, size.height() / 2)));
    p.drawText(QRect(size.height() + 6, 0, size.width() - size.height() - 8, size.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text);
    p.end();
    return Flatten(img, kMask, QColor(230, 230, 230));
}

// An age-rating picture: a coloured square with the age.
QImage AgeRating(const QString& age, const QString& label, QColor fill, QColor ink) {
    // A 100×100 square. Ages longer than two characters use 22 pixels instead of 44, and the label
    // wraps in the bottom band, where its "\n" forces a break.
    QImage img = Canvas(100, 100);
    QPainter p(&img);
    Begin(p);
    p.setPen(QPen(fill.darker(150), 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 10, 10);
    p.setPen(ink);
    p.setFont(TitleFont(15));
    p.drawText(QRect(0, 6, 100, 20), Qt::AlignCenter, "FSK");
    p.setFont(TitleFont(age.size() > 2 ? 22 : 44));
    p.drawText(QRect(0, 22, 100, 52), Qt::AlignCenter, age);
    p.setFont(TitleFont(11, false));
    p.drawText(QRect(4, 72, 92, 24), Qt::AlignCenter | Qt::TextWordWrap, label);
    p.end();
    return Flatten(img);
}

// 120×165. The 16-pixel clapperboard is drawn on its own canvas and scaled into a centred 48×48
// rectangle: 36 + 48 + 36 = 120.
QImage NoCover() {
    QImage img = Canvas(120, 165);
    QPainter p(&img);
    Begin(p);
    QLinearGradient g(0, 0, 0, 165);
    g.setColorAt(0, QColor(235, 238, 245));
    g.setColorAt(1, QColor(200, 206, 220));
    p.setPen(QPen(QColor(150, 160, 180), 1));
    p.setBrush(g);
    p.drawRect(QRectF(0.5, 0.5, 119, 164));
    QImage one = Canvas(16, 16);
    QPainter c(&one);
    Begin(c);
    Clapperboard(c, QColor(90, 100, 120));
    c.end();
    p.drawImage(QRect(36, 40, 48, 48), one);
    p.setPen(QColor(90, 100, 120));
    p.setFont(TitleFont(13));
    p.drawText(QRect(0, 100, 120, 40), Qt::AlignCenter, "Kein Cover");
    p.end();
    return Flatten(img);
}

// Scaling the painter draws the clapperboard's shapes at double size, so they stay sharp instead
// of being scaled as a bitmap.
QImage Logo() {
    QImage img = Canvas(32, 32);
    QPainter p(&img);
    Begin(p);
    p.scale(2, 2);
    Clapperboard(p, QColor(40, 77, 130));
    p.end();
    return Flatten(img);
}

// Calendar and calculator buttons: normal, then pressed (shifted, darker face).
QImage SmallButton(const QString& icon, bool pressed) {
    // A 20×20 button without antialiasing; drawRect(0, 0, 19, 19) with a 1-pixel pen covers all 20
    // pixels. Pressed shifts the icon by one pixel and uses a darker face.
    QImage img = Canvas(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(20, 40, 80));
    p.setBrush(pressed ? QColor(220, 225, 235) : QColor(250, 250, 250));
    p.drawRect(0, 0, 19, 19);
    p.drawImage(2 + (pressed ? 1 : 0), 2 + (pressed ? 1 : 0), LoadIcon(icon, 16));
    p.end();
    return Flatten(img);
}

QImage BarcodePicture() {
    QImage img = Canvas(48, 45);
    QPainter p(&img);
    Begin(p);
    p.setPen(QPen(QColor(90, 100, 120), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 5.5, 45, 34), 3, 3);
    // Scaling by 2.25 makes the 16-pixel barcode 36 pixels wide, from x 6 to 42. Its white rows
    // map to y 8.5 to 35.5, inside the rounded card.
    p.translate(6, 4);
    p.scale(2.25, 2.25);
    Barcode(p);
    p.end();
    return Flatten(img, kMask, QColor(230, 230, 230));
}

// 48-pixel cells on an opaque white background, not flattened, so this strip has no mask colour.
// Each icon is 40 pixels with a 4-pixel margin.
QImage OptionIcons() {
    const QStringList icons = {"devices/camera-video.png", "places/folder.png", "categories/applications-internet.png",
                               "mimetypes/x-office-address-book.png", "apps/system-users.png", "actions/go-down.png",
                               "actions/go-up.png", "devices/media-optical.png", "actions/document-open.png",
                               "apps/preferences-desktop-theme.png", "apps/help-browser.png"};
    QImage strip(48 * int(icons.size()), 48, QImage::Format_RGB32);
    strip.fill(QColor(255, 255, 255));
    QPainter p(&strip);
    for (int i = 0; i < icons.size(); ++i) p.drawImage(i * 48 + 4, 4, LoadIcon(icons[i], 40));
    p.end();
    return strip;
}

// Every image is built first, as the array is filled, and then saved. Because save is called
// before && ok, a failed file does not stop the remaining ones, and the result is false if any
// failed.
bool SecondBatch(const QString& out, bool (*save)(const QImage&, const QString&, const QString&)) {
    struct Named { QImage img; const char* name; };
    const QColor blueInk(20, 50, 110), greyInk(50, 55, 65);
    const Named all[] = {
        {Toolbar({"actions/document-new.png", "apps/accessories-text-editor.png", "actions/edit-delete.png",
                  "barcode", "apps/system-users.png", "actions/edit-undo.png", "actions/document-print.png",
                  "status/dialog-information.png"}),
         "toolbar_list.png"},
        {Toolbar({"actions/go-previous.png", "actions/document-new.png", "apps/accessories-text-editor.png",
                  "actions/document-print.png", "status/dialog-information.png"}),
         "toolbar_detail.png"},
        {Toolbar({"actions/go-previous.png", "status/dialog-information.png"}), "toolbar_options.png"},
        {Banner("Filmliste", "mimetypes/video-x-generic.png", QColor(120, 160, 220), blueInk, QColor(191, 214, 248)), "banner_list_blue.png"},
        {Banner("Filmliste", "mimetypes/video-x-generic.png", QColor(160, 170, 190), greyInk, QColor(190, 197, 209)), "banner_list.png"},
        {Banner("Verliehene Filme", "apps/system-users.png", QColor(120, 160, 220), blueInk, QColor(191, 214, 248)), "banner_lent_blue.png"},
        {Banner("Verliehene Filme", "apps/system-users.png", QColor(160, 170, 190), greyInk, QColor(190, 197, 209)), "banner_lent.png"},
        {Banner("Filmsuche", "actions/system-search.png", QColor(120, 160, 220), blueInk, QColor(191, 214, 248)), "banner_search_blue.png"},
        {Banner("Filmsuche", "actions/system-search.png", QColor(160, 170, 190), greyInk, QColor(190, 197, 209)), "banner_search.png"},
        {Banner("Programmoptionen", "categories/preferences-system.png", QColor(120, 160, 220), blueInk, QColor(191, 214, 248)),
         "banner_options_blue.png"},
        {Banner("Programmoptionen", "categories/preferences-system.png", QColor(160, 170, 190), greyInk, QColor(190, 197, 209)),
         "banner_options.png"},
        {OptionIcons(), "option_icons.png"},
        {Illustration({311, 33}, "Film online suchen", "actions/system-search.png"), "illu_online_search.png"},
        {Illustration({386, 35}, "Suchergebnisse", "actions/format-justify-fill.png"), "illu_results.png"},
        {Illustration({236, 50}, "Filme suchen", "actions/edit-find.png"), "illu_search.png"},
        {Illustration({300, 60}, "Filme verleihen", "apps/system-users.png"), "illu_lend.png"},
        {Illustration({321, 36}, "1. Datei auswählen", "actions/document-open.png"), "illu_import_file.png"},
        {Illustration({321, 36}, "2. Filme importieren", "actions/go-down.png"), "illu_import_run.png"},
        {Illustration({48, 48}, "", "apps/preferences-desktop-theme.png"), "illu_colours.png"},
        {BarcodePicture(), "illu_barcode.png"},
        {AgeRating("0", "ohne Alters-\nbeschränkung", QColor(250, 250, 250), Qt::black), "fsk0.png"},
        {AgeRating("6", "freigegeben ab 6 Jahren", QColor(255, 220, 0), Qt::black), "fsk6.png"},
        {AgeRating("12", "freigegeben ab 12 Jahren", QColor(0, 160, 70), Qt::white), "fsk12.png"},
        {AgeRating("16", "freigegeben ab 16 Jahren", QColor(0, 110, 200), Qt::white), "fsk16.png"},
        {AgeRating("18", "keine Jugend-\nfreigabe", QColor(220, 30, 30), Qt::white), "fsk18.png"},
        {NoCover(), "no_cover.png"},
        {Logo(), "logo.png"},
        {SmallButton("apps/office-calendar.png", false), "calendar.png"},
        {SmallButton("apps/office-calendar.png", true), "calendar_pressed.png"},
        {SmallButton("apps/accessories-calculator.png", false), "calculator.png"},
        {SmallButton("apps/accessories-calculator.png", true), "calculator_pressed.png"},
    };
    bool ok = true;
    for (const Named& n : all) ok = save(n.img, out, n.name) && ok;
    return ok;
}

// Writes folder/name as PNG and prints the path and size on success, or an error on stderr.
bool Save(const QImage& img, const QString& folder, const QString& name) {
    QString path = folder + "/" + name;
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), img.width(), img.height());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform only when none is set, so the tool runs without a
    // display. It must come before QGuiApplication is constructed, and the application object is
    // needed for font and text rendering.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [tango 16x16 folder] [flag folder]\n", argv[0]);
        return 2;
    }
    QString out = QString::fromLocal8Bit(argv[1]);
    gTango = argc > 2 ? QString::fromLocal8Bit(argv[2]) : "/usr/share/icons/Tango/16x16";
    gFlags = argc > 3 ? QString::fromLocal8Bit(argv[3]) : "/usr/share/flags/countries/16x11";
    // Creates the output folder with any missing parents; a folder that cannot be made shows up as
    // failed saves.
    QDir().mkpath(out);
    // The && chain stops at the first failing Save, so later strips and the second batch are then
    // not written, and the exit code is 1.
    bool ok = Save(SymbolStrip(), out, "symbols.png") && Save(CommandStrip(), out, "command_icons.png") &&
              Save(CheckStrip(), out, "checkboxes.png") && Save(MessageSymbols(), out, "msgbox_symbols.png") &&
              Save(StarStrip(), out, "stars.png") && Save(FoldStrip(), out, "fold_buttons.png") &&
              Save(MenuChecks(), out, "menu_checks.png") && SecondBatch(out, &Save);
    return ok ? 0 : 1;
}
