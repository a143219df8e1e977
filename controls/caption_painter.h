#pragma once
// The caption painter: one caption text with the prefix tags "<b>" (bold), then
// "<c>" (centred) or else "<r>" (right-aligned), drawn on its background. Used by
// CNewTextCtrl and by the static texts of every dialog.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

struct CaptionPrefixes {
    bool bold = false;
    Qt::Alignment horizontal = Qt::AlignLeft;
    QString text;  // the rest after the prefixes
};
// Each prefix is checked once, in the order "<b>", then "<c>" or else "<r>" (exact lower case).
CaptionPrefixes ParseCaptionPrefixes(const QString& caption);

struct CaptionPaint {
    QColor background;
    QColor text;
    QFont font;
    bool rounded = false;         // top corners rounded (5 x 5), lower part square
    bool centreVertically = false;  // single-line text centred vertically (CNewTextCtrl)
};

// Fills the rectangle and draws the caption: word-wrapped from the top when wider than
// the rectangle, else on one line. "&" is drawn as it is.
void PaintCaption(QPainter& painter, const QRect& rect, const QString& caption, const CaptionPaint& how);
