/*
 * Gives bitmaps to the dialog's unlabelled picture controls in template order. Each picture
 * control with kStaticId is matched to the direct child label that sits at the same rectangle
 * after mapping from dialog units.
 */
#include "ui/dialog_pictures.h"

#include <QLabel>

#include "controls/bitmaps.h"
#include "framework/new_dialog.h"

void SetTemplatePictures(CNewDialog& dialog, std::initializer_list<int> bitmapIds) {
    auto bitmap = bitmapIds.begin();
    for (const DlgControl& c : dialog.Template().controls) {
        if (bitmap == bitmapIds.end()) return;
        if (c.kind != DlgKind::Picture || c.id != kStaticId) continue;
        QRect place = dialog.MapDialogRect(QRect(c.x, c.y, c.cx, c.cy));
        for (QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->geometry() == place) {
                label->setPixmap(BitmapResource(*bitmap));
                break;
            }
        // A bitmap is used up even when no label sits at that place, so the n-th picture always
        // stays paired with the n-th id.
        ++bitmap;
    }
}
