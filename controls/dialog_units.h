#pragma once
// Dialog units to pixels, the way the system maps dialog templates: the base
// units come from the dialog font (average width of the 52 Latin letters and the
// height of a character cell), x * baseX / 4 and y * baseY / 8, rounded like MulDiv.
#include <QFont>
#include <QRect>
#include <QSize>

struct DialogBaseUnits {
    double x = 0;  // average character width
    double y = 0;  // character cell height
};

// Base units of a font on the screen.
DialogBaseUnits BaseUnitsOf(const QFont& font);
// Base units of the dialogs' font ("MS Shell Dlg" 8 pt).
DialogBaseUnits DialogFontBaseUnits();

int DluToPixelsX(int dlu, DialogBaseUnits base);
int DluToPixelsY(int dlu, DialogBaseUnits base);
QRect DluToPixels(const QRect& dlu, DialogBaseUnits base);
QSize DluToPixels(const QSize& dlu, DialogBaseUnits base);
