/*
 * Paints the small tag controls that a dialog creates. Each control fills its rectangle with the
 * background colour it was given, then draws on top with palette entries or stored colours. The
 * text control and the static hand their caption to PaintCaption, which reads the "<b>", "<c>" and
 * "<r>" prefixes; the other controls draw directly. Colours, hover flags, column lists and
 * pictures are set through constructors or setters, and most of the setters call update() to
 * repaint.
 */
#include "controls/caption_controls.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "controls/caption_painter.h"
#include "controls/dialog_bitmaps.h"
#include "controls/fonts.h"
#include "controls/palette.h"

CNewTextCtrl::CNewTextCtrl(QWidget* parent) : QAbstractButton(parent) {
    // No focus keeps this button-based caption out of the tab order.
    setFocusPolicy(Qt::NoFocus);
    setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
}

void CNewTextCtrl::SetColours(QColor background, QColor text) {
    background_ = background;
    textColour_ = text;
    update();
}

void CNewTextCtrl::SetRounded(bool rounded) {
    rounded_ = rounded;
    update();
}

void CNewTextCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Rounded corners as set; single-line text is centred vertically.
    PaintCaption(p, rect(), text(), {background_, textColour_, font(), rounded_, true});
}

CCaptionStatic::CCaptionStatic(QWidget* parent) : QLabel(parent) {}

void CCaptionStatic::SetColours(QColor background, QColor text) {
    background_ = background;
    textColour_ = text;
    update();
}

void CCaptionStatic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A disabled static takes the disabled window-text colour of its own QPalette in place of the
    // dialog text colour. It is never rounded, and single lines sit at the top.
    QColor colour = isEnabled() ? textColour_ : palette().color(QPalette::Disabled, QPalette::WindowText);
    PaintCaption(p, rect(), text(), {background_, colour, font(), false, false});
}

CLineCtrl::CLineCtrl(QColor line, QColor background, QWidget* parent)
    : QWidget(parent), line_(line), background_(background) {}

void CLineCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    // The line is one pixel high at height / 2, so in a 9-pixel control it lies at y = 4.
    p.fillRect(QRect(0, height() / 2, width(), 1), line_);
}

CNewHeadlineCtrl::CNewHeadlineCtrl(bool large, QColor background, QWidget* parent)
    : QAbstractButton(parent), large_(large), background_(background) {
    setFocusPolicy(Qt::NoFocus);
    setFont(ProgramFont(QStringLiteral("MS Shell Dlg"), large ? 14 : 11, true));
}

void CNewHeadlineCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setPen(GetColor(pal::Headline));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

CLinkButtonCtrl::CLinkButtonCtrl(QColor background, QWidget* parent)
    : QAbstractButton(parent), background_(background) {
    setCursor(Qt::PointingHandCursor);
    setFont(ProgramFont(QStringLiteral("MS Shell Dlg"), 8, false, true));
}

void CLinkButtonCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setFont(font());
    // The link colour switches with hover_, which the enter and leave events maintain.
    p.setPen(GetColor(hover_ ? pal::LinkHover : pal::Link));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

void CLinkButtonCtrl::enterEvent(QEnterEvent* e) {
    hover_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void CLinkButtonCtrl::leaveEvent(QEvent* e) {
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

CColumnWnd::CColumnWnd(QWidget* parent) : QWidget(parent) {}

void CColumnWnd::SetColumns(const QStringList& titles, const QList<int>& widths) {
    titles_ = titles;
    widths_ = widths;
    update();
}

// Columns are laid out from x = 0, and a column without a width entry gets 80 pixels. Each title
// is inset 4 pixels on both sides. A separator is drawn at the column's last pixel, 2 pixels short
// of the top and the bottom.
void CColumnWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), GetColor(36));
    p.setPen(GetColor(37));
    p.drawLine(0, height() - 1, width(), height() - 1);
    int x = 0;
    for (int i = 0; i < titles_.size(); ++i) {
        int w = i < widths_.size() ? widths_[i] : 80;
        p.setPen(GetColor(38));
        p.drawText(QRect(x + 4, 0, w - 8, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   titles_[i]);
        p.setPen(GetColor(37));
        p.drawLine(x + w - 1, 2, x + w - 1, height() - 3);
        x += w;
    }
}

// SkipEmptyParts drops empty labels, so "Eins||Zwei" gives two buttons.
CButtonBar::CButtonBar(const QString& labels, QColor background, QWidget* parent)
    : QWidget(parent), labels_(labels.split(QLatin1Char('|'), Qt::SkipEmptyParts)), background_(background) {}

// The bar width is split equally by integer division, and each button is 2 pixels narrower to
// leave a gap. A 200-pixel bar with three labels gives 66-pixel slots, with 64-pixel buttons at x
// = 0, 66 and 132.
QRect CButtonBar::ButtonRect(int index) const {
    if (labels_.isEmpty()) return {};
    int w = width() / int(labels_.size());
    return QRect(index * w, 0, w - 2, height());
}

void CButtonBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setFont(font());
    for (int i = 0; i < labels_.size(); ++i) {
        QRect r = ButtonRect(i);
        p.setPen(GetColor(pal::ButtonBorder));
        p.setBrush(GetColor(pal::ButtonFace));
        p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 2.5, 2.5);
        p.setPen(GetColor(pal::ButtonText));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, labels_[i]);
    }
}

// Only a press inside a button counts. The index is stored before clicked() is emitted, so a slot
// can read PressedIndex(). Presses in the gaps or in the leftover width change nothing.
void CButtonBar::mousePressEvent(QMouseEvent* e) {
    for (int i = 0; i < labels_.size(); ++i) {
        if (ButtonRect(i).contains(e->position().toPoint())) {
            pressed_ = i;
            emit clicked();
            return;
        }
    }
}

CMyBitmapButton::CMyBitmapButton(int normalBitmap, int pressedBitmap, QColor background, QWidget* parent)
    : QAbstractButton(parent), normal_(normalBitmap), pressedId_(pressedBitmap), background_(background) {
    // Both pictures are loaded once here; the ids are not looked up again when painting.
    normalPix_ = WithMaskColour(LoadBitmapResource(normal_));
    pressedPix_ = WithMaskColour(LoadBitmapResource(pressedId_));
}

QSize CMyBitmapButton::sizeHint() const { return normalPix_.isNull() ? QSize(16, 16) : normalPix_.size(); }

void CMyBitmapButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    // The pressed picture is used only while the button is down and only when it exists; otherwise
    // the normal one is used.
    const QPixmap& pix = isDown() && !pressedPix_.isNull() ? pressedPix_ : normalPix_;
    if (!pix.isNull()) {
        // The picture is drawn at the top left at its own size, matching what sizeHint reports.
        p.drawPixmap(0, 0, pix);
    } else {
        // No artwork: a small framed button so the control stays usable.
        p.setPen(GetColor(pal::ButtonBorder));
        p.setBrush(GetColor(pal::ButtonFace));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

CImagelistButton::CImagelistButton(QColor background, QColor text, QWidget* parent)
    : QAbstractButton(parent), background_(background), textColour_(text) {}

void CImagelistButton::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void CImagelistButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    int x = 0;
    if (!picture_.isNull()) {
        // The picture is centred vertically at x = 0 and the text starts 4 pixels after it;
        // without a picture the text starts at 0.
        p.drawPixmap(0, (height() - picture_.height()) / 2, picture_);
        x = picture_.width() + 4;
    }
    p.setPen(textColour_);
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

