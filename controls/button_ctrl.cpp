/*
 * Implements the program's push button in three looks, chosen by caption tags or by SetStyle: a
 * rounded bordered button, a bold underlined link, and a flat button that is outlined only under
 * the mouse or while pressed. The setters store state and call update(), and the enter and leave
 * events keep hover_ current. paintEvent draws everything from that state, together with the
 * button's down and enabled flags and the palette colours. The optional icon comes from the shared
 * command icon strip and is drawn greyed while the button is disabled.
 */
#include "controls/button_ctrl.h"

#include <QEnterEvent>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "controls/bitmaps.h"
#include "controls/fonts.h"
#include "controls/palette.h"

CNewButtonCtrl2::CNewButtonCtrl2(QWidget* parent) : QPushButton(parent) {
    // paintEvent fills the whole rectangle with background_ first, so Qt need not clear the widget
    // before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover tracking makes Qt send the enter and leave events that drive hover_.
    setAttribute(Qt::WA_Hover);
    setFont(ProgramFont(QStringLiteral("MS Shell Dlg"), 8));
}

// Tags are taken off the front in a fixed order and case-insensitively: "<u>" or else
// "<newstyle>", then "<left>". For example, "<newstyle><left>Save" gives a flat, left-aligned
// button with the text "Save", while "<left><u>Save" only sets left alignment and keeps "<u>Save"
// as the text. Without a style tag the current style is kept, and this method sets left_ but never
// clears it.
void CNewButtonCtrl2::SetCaption(const QString& caption) {
    QString rest = caption;
    auto take = [&rest](const QString& tag) {
        if (!rest.startsWith(tag, Qt::CaseInsensitive)) return false;
        rest.remove(0, tag.size());
        return true;
    };
    if (take(QStringLiteral("<u>")))
        style_ = Style::Link;
    else if (take(QStringLiteral("<newstyle>")))
        style_ = Style::Flat;
    if (take(QStringLiteral("<left>"))) left_ = true;
    setText(rest);
    // Only the link style changes the cursor here; the other styles leave the cursor as it was.
    if (style_ == Style::Link) setCursor(Qt::PointingHandCursor);
    update();
}

void CNewButtonCtrl2::SetStyle(Style style) {
    style_ = style;
    if (style_ == Style::Link)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void CNewButtonCtrl2::SetLeftAligned(bool left) {
    left_ = left;
    update();
}

void CNewButtonCtrl2::SetIconIndex(int index) {
    icon_ = index;
    update();
}

void CNewButtonCtrl2::SetBackground(QColor colour) {
    background_ = colour;
    update();
}

// Width is the text advance plus 24 pixels, plus 20 more for an icon, with a minimum of 75. Height
// is the font height plus 10, with a minimum of 23. For example, 50 pixels of text with an icon
// gives 50 + 24 + 20 = 94.
QSize CNewButtonCtrl2::sizeHint() const {
    QFontMetrics fm(font());
    int w = fm.horizontalAdvance(text()) + 24 + (icon_ >= 0 ? 20 : 0);
    return {qMax(w, 75), qMax(fm.height() + 10, 23)};
}

void CNewButtonCtrl2::enterEvent(QEnterEvent* e) {
    hover_ = true;
    update();
    QPushButton::enterEvent(e);
}

void CNewButtonCtrl2::leaveEvent(QEvent* e) {
    hover_ = false;
    update();
    QPushButton::leaveEvent(e);
}

void CNewButtonCtrl2::changeEvent(QEvent* e) {
    // Repaints at once on an enabled change, because the colours and the greyed icon depend on
    // isEnabled().
    if (e->type() == QEvent::EnabledChange) repaint();
    QPushButton::changeEvent(e);
}

// Averages each channel with integer division and drops alpha; it gives the inner hover ring
// between the hover and face colours.
static QColor Mean(QColor a, QColor b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// A rounded outline (corner ellipse 5 × 5) of one pixel, without antialiasing.
static void RoundedOutline(QPainter& p, const QRect& r, QColor pen, const QBrush& brush = Qt::NoBrush) {
    p.setPen(pen);
    p.setBrush(brush);
    p.drawRoundedRect(QRectF(r).adjusted(0, 0, 0, 0), 2.5, 2.5);
}

void CNewButtonCtrl2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect all = rect();
    const bool enabled = isEnabled();
    const bool pressed = isDown();
    p.fillRect(all, background_);

    QColor textColour;
    QFont f = font();
    if (style_ == Style::Link) {
        // The link switches to the hover colour only while enabled; the disabled colour overrides
        // both.
        textColour = GetColor(hover_ && enabled ? pal::LinkHover : pal::Link);
        if (!enabled) textColour = GetColor(pal::ButtonTextDisabled);
        f.setBold(true);
        f.setUnderline(true);
    } else if (style_ == Style::Flat) {
        textColour = GetColor(enabled ? (hover_ ? pal::ButtonHoverText : pal::ButtonText)
                                      : pal::ButtonTextDisabled);
        if (enabled && (hover_ || pressed))
            RoundedOutline(p, all.adjusted(0, 0, -1, -1), GetColor(pal::ButtonHover));
    } else {
        // Outer ring for the focus outline, then the border with the face inside.
        const QRect border = all.adjusted(1, 1, -2, -2);
        // An enabled button stacks its outlines. First comes the border with the face fill. Under
        // the mouse two inner rings follow, in the hover colour and then the midpoint of hover and
        // face. While pressed a light top-left inset line is added, and with focus an outer ring
        // goes into the one-pixel margin left around the border.
        if (enabled) {
            RoundedOutline(p, border, GetColor(pal::ButtonBorder), GetColor(pal::ButtonFace));
            textColour = GetColor(pal::ButtonText);
            if (hover_) {
                RoundedOutline(p, border.adjusted(1, 1, -1, -1), GetColor(pal::ButtonHover));
                RoundedOutline(p, border.adjusted(2, 2, -2, -2),
                               Mean(GetColor(pal::ButtonHover), GetColor(pal::ButtonFace)));
                textColour = GetColor(pal::ButtonHoverText);
            }
            if (pressed) {
                p.setPen(QColor(190, 190, 190));
                p.drawLine(border.left() + 1, border.top() + 1, border.right() - 1, border.top() + 1);
                p.drawLine(border.left() + 1, border.top() + 1, border.left() + 1, border.bottom() - 1);
            }
            if (hasFocus()) RoundedOutline(p, all.adjusted(0, 0, -1, -1), GetColor(pal::ButtonFocus));
        } else {
            RoundedOutline(p, border, GetColor(pal::ButtonBorderDisabled), GetColor(pal::ButtonFaceDisabled));
            textColour = GetColor(pal::ButtonTextDisabled);
        }
    }

    // Content: one line, centred, icon 20 pixels left of the text; or icon at 4 and
    // text at 24 for a left-aligned button. Pressed content moves one pixel.
    const int shift = pressed && style_ != Style::Link ? 1 : 0;
    p.setFont(f);
    QFontMetrics fm(f);
    // The icon counts only when the strip has an image at that index, so an index past the strip
    // leaves the text centred as if there were no icon.
    const bool hasIcon = icon_ >= 0 && CommandIconStrip().Image(icon_).isNull() == false;
    const QString shown = text();
    int textWidth = fm.horizontalAdvance(QString(shown).remove(QLatin1Char('&')));
    // Centred text leaves room for the icon. With a 100-pixel button, 40 pixels of text and an
    // icon, textLeft = (100 - 40 + 20) / 2 = 40 and the icon starts at 20. Mnemonic '&' signs are
    // removed before measuring because they are not drawn.
    int textLeft = left_ ? 24 : (all.width() - textWidth + (hasIcon ? 20 : 0)) / 2;
    const int iconLeft = left_ ? 4 : textLeft - 20;
    if (hasIcon)
        CommandIconStrip().Draw(p, icon_, QPoint(iconLeft + shift, (all.height() - 16) / 2 + shift), !enabled);
    p.setPen(textColour);
    // The rectangle runs to the right edge, so left alignment puts the text at textLeft; shift
    // moves it one pixel down and right while pressed.
    QRect textRect(textLeft + shift, shift, all.width() - textLeft, all.height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, shown);
}
