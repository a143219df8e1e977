/*
 * Paints one line of text over a filled background, with an optional grey border and optional
 * bold. The colours default to the widget palette's Base and Text at construction. SetText
 * repaints synchronously, and only when the text differs; the other setters just schedule an
 * update.
 */
#include "controls/text_wnd.h"

#include <QPainter>

#include "controls/fonts.h"

CTextWnd::CTextWnd(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    background_ = palette().color(QPalette::Base);
    text_ = palette().color(QPalette::Text);
    setFont(ProgramFont(QStringLiteral("MS Shell Dlg"), 8));
}

void CTextWnd::SetText(const QString& text) {
    if (text == this->text()) return;
    QAbstractButton::setText(text);
    repaint();
}

void CTextWnd::SetColours(QColor background, QColor text) {
    background_ = background;
    text_ = text;
    update();
}

void CTextWnd::SetBold(bool bold) {
    bold_ = bold;
    update();
}

void CTextWnd::SetBorder(bool border) {
    border_ = border;
    update();
}

void CTextWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    if (border_) {
        p.setPen(QColor(128, 128, 128));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // An empty text leaves only the background and the border.
    if (text().isEmpty()) return;
    QFont f = font();
    f.setBold(bold_);
    p.setFont(f);
    p.setPen(text_);
    // The text keeps 3 pixels from each side and 1 from the top and bottom, and is bold only when
    // SetBold asked for it.
    p.drawText(rect().adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
