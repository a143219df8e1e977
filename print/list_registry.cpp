#include "print/list_registry.h"

#include "controls/caption_registry.h"
#include "print/list_ctrl.h"

// Registers a factory under "CNewListCtrl3" that builds the list on the caption's parent and gives
// it the symbol images.
void RegisterListControls() {
    RegisterCaptionClass(QStringLiteral("CNewListCtrl3"), [](const CaptionControl& c) -> QWidget* {
        auto* list = new CNewListCtrl3(c.parent);
        list->SetImageStrip(SymbolImages());
        return list;
    });
}
