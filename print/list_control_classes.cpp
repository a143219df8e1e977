/*
 * Registers both list classes under their dialog class names, so a dialog control of either name
 * becomes that list, parented to the control's parent.
 */
#include "print/list_control_classes.h"

#include "controls/caption_registry.h"
#include "print/jpg_list_ctrl.h"
#include "print/list_ctrl.h"

void RegisterListControlClasses() {
    RegisterCaptionClass(QStringLiteral("CNewListCtrl3"),
                         [](const CaptionControl& c) -> QWidget* { return new CNewListCtrl3(c.parent); });
    RegisterCaptionClass(QStringLiteral("CNewJpgListCtrl"),
                         [](const CaptionControl& c) -> QWidget* { return new CJpgListCtrl2(c.parent); });
}
