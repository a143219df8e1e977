#pragma once
// Dialog 106 "Info": the About box (markup text on the panel, an OK button).
#include "resources/dialog_templates.h"

namespace Dlg106 {
enum Control : int { Panel = 1000, Markup = 2000, Ok = kCancelId };
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 186, 178, 0},
    {Markup, DlgKind::PushButton, "<html>", 14, 14, 172, 164, dlgstyle::OwnerDraw},
    {Ok, DlgKind::DefPushButton, "OK", 143, 193, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {106, "Info", 200, 214, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg106
namespace AboutDlg = Dlg106;
