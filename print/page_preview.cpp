/*
 * Shows a page document in a widget: each paint fills an off-screen pixmap with the background
 * colour, lets the document draw its page fitted into the widget's rectangle, then copies the
 * pixmap onto the widget.
 */
#include "print/page_preview.h"

#include <QPainter>
#include <QPixmap>

#include "framework/new_dialog.h"
#include "controls/palette.h"
#include "print/page_document.h"

CNewDCPreview::CNewDCPreview(QWidget* parent) : QWidget(parent), background_(GetColor(0)) {
    // The paint covers every pixel: no erasing first, which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

CNewDCPreview* CNewDCPreview::TakeOver(CNewDialog& dialog, int controlId) {
    auto* preview = new CNewDCPreview;
    if (!dialog.ReplaceDlgItem(controlId, preview)) {
        delete preview;
        return nullptr;
    }
    return preview;
}

void CNewDCPreview::paintEvent(QPaintEvent*) {
    // Drawn off-screen and copied in one step.
    QPixmap canvas(size() * devicePixelRatioF());
    // Sized in device pixels with the matching ratio, so the document draws in widget coordinates
    // at full screen resolution.
    canvas.setDevicePixelRatio(devicePixelRatioF());
    canvas.fill(background_);
    if (document_) {
        QPainter p(&canvas);
        document_->DrawPage(p, rect());
    }
    QPainter(this).drawPixmap(0, 0, canvas);
}
