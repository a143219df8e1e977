/*
 * Splits a caption into its leading prefix tags and paints it. ParseCaptionPrefixes strips "<b>",
 * then one of "<c>" or "<r>". PaintCaption fills the background, applies the parsed bold and
 * alignment, and chooses between one line and word wrap by measured width.
 */
#include "controls/caption_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

CaptionPrefixes ParseCaptionPrefixes(const QString& caption) {
    CaptionPrefixes out;
    QString t = caption;
    if (t.startsWith(QLatin1String("<b>"))) {
        out.bold = true;
        t.remove(0, 3);
    }
    if (t.startsWith(QLatin1String("<c>"))) {
        out.horizontal = Qt::AlignHCenter;
        t.remove(0, 3);
    } else if (t.startsWith(QLatin1String("<r>"))) {
        out.horizontal = Qt::AlignRight;
        t.remove(0, 3);
    }
    out.text = t;
    return out;
}

void PaintCaption(QPainter& p, const QRect& rect, const QString& caption, const CaptionPaint& how) {
    // save and restore keep the pen, brush, font and hints from leaking to the caller's painter.
    p.save();
    if (how.rounded) {
        // Rounded top corners: a rounded rectangle over the upper half, a square one below.
        p.setPen(Qt::NoPen);
        p.setBrush(how.background);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawRoundedRect(QRectF(rect), 2.5, 2.5);
        QRect lower = rect;
        // The lower half is filled square over the rounded shape, so only the top corners stay
        // rounded.
        lower.setTop(rect.top() + rect.height() / 2);
        p.fillRect(lower, how.background);
    } else {
        p.fillRect(rect, how.background);
    }
    CaptionPrefixes pre = ParseCaptionPrefixes(caption);
    QFont font = how.font;
    if (pre.bold) font.setBold(true);
    p.setFont(font);
    p.setPen(how.text);
    QFontMetrics fm(font, p.device());
    int flags = int(pre.horizontal);
    // Text wider than the rectangle wraps from the top whatever centreVertically says; the width
    // is measured with the painter device's metrics.
    if (fm.horizontalAdvance(pre.text) > rect.width())
        flags |= Qt::AlignTop | Qt::TextWordWrap;
    else
        flags |= Qt::TextSingleLine | (how.centreVertically ? Qt::AlignVCenter : Qt::AlignTop);
    p.drawText(rect, flags, pre.text);
    p.restore();
}
