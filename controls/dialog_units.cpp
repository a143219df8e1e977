#include "controls/dialog_units.h"

#include <QFontMetricsF>

#include <cmath>

#include "controls/fonts.h"

namespace {
// a * b / c rounded half away from zero, as MulDiv rounds.
int MulDiv(int a, double b, int c) {
    const double q = a * b / c;
    return int(q >= 0 ? std::floor(q + 0.5) : -std::floor(-q + 0.5));
}
}  // namespace

// The system rounds the average letter to whole pixels because its fonts advance in whole
// pixels. Here text is laid out with fractional advances: a rounded-down average made every
// dialog narrower than its texts (6 % for the dialog font), so the average stays as it is.
// The cell height is that of the system's character cell: ascent and descent each rounded
// up to whole pixels, so that a line of text fits the 8 units the templates give it.
DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetricsF fm(font);
    const double width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {width / 52, std::ceil(fm.ascent()) + std::ceil(fm.descent())};
}

DialogBaseUnits DialogFontBaseUnits() { return BaseUnitsOf(ProgramFont(QStringLiteral("MS Shell Dlg"), 8)); }

int DluToPixelsX(int dlu, DialogBaseUnits base) { return MulDiv(dlu, base.x, 4); }
int DluToPixelsY(int dlu, DialogBaseUnits base) { return MulDiv(dlu, base.y, 8); }

QRect DluToPixels(const QRect& r, DialogBaseUnits base) {
    return QRect(DluToPixelsX(r.x(), base), DluToPixelsY(r.y(), base), DluToPixelsX(r.width(), base),
                 DluToPixelsY(r.height(), base));
}

QSize DluToPixels(const QSize& s, DialogBaseUnits base) {
    return QSize(DluToPixelsX(s.width(), base), DluToPixelsY(s.height(), base));
}
