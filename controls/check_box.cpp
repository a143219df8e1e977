/*
 * Draws a check box by hand: a 13 × 13 image from a strip, picked by enabled and checked state,
 * with the label at x = 20 on the panel colour. User toggles repaint at once through the toggled
 * connection, while SetCheck writes the state silently.
 */
#include "controls/check_box.h"

#include <QEvent>
#include <QPainter>

#include "controls/bitmaps.h"
#include "controls/fonts.h"
#include "controls/palette.h"

CNewCheckBox::CNewCheckBox(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(ProgramFont(QStringLiteral("MS Shell Dlg"), 8));
    // Toggling repaints at once, before the click reaches the dialog.
    connect(this, &QAbstractButton::toggled, this, [this] { repaint(); });
}

void CNewCheckBox::SetColours(QColor background, QColor text) {
    background_ = background;
    text_ = text;
    update();
}

// Any non-zero value means checked. Blocked signals also stop the toggled handler, so the repaint
// below is needed.
void CNewCheckBox::SetCheck(int checked) {
    const bool on = checked != 0;
    if (on == isChecked()) return;
    QSignalBlocker quiet(this);  // writing the state is not a click
    setChecked(on);
    repaint();
}

void CNewCheckBox::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) update();
    QAbstractButton::changeEvent(e);
}

void CNewCheckBox::paintEvent(QPaintEvent*) {
    static const ImageStrip images = ImageStrip::FromResource(IDB_CHECKBOXES, 13, 13);
    QPainter p(this);
    p.fillRect(rect(), background_);
    const bool enabled = isEnabled();
    // Enabled uses images 0 and 1, disabled 3 and 4, so disabled and checked gives 3 + 1 = 4.
    const int image = (enabled ? 0 : 3) + (isChecked() ? 1 : 0);
    images.Draw(p, image, QPoint(0, 0));
    p.setFont(font());
    p.setPen(enabled ? text_ : GetColor(pal::ButtonTextDisabled));
    p.drawText(QRect(20, 0, qMax(0, width() - 20), height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               text());
}
