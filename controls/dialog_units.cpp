#include "controls/dialog_units.h"

#include <QFontMetrics>

#include "controls/fonts.h"

namespace {
// MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    long long p = (long long)a * b;
    long long q = p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
    return int(q);
}
}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    QFontMetrics fm(font);
    int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, fm.height()};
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
