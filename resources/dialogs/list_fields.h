#pragma once
// Dialog 156 "Listenfelder": which of the 16 columns the film list shows. The view puts
// a check list in the place of list 1001.
#include "resources/dialog_templates.h"

namespace Dlg156 {
enum Control : int { Panel = 1000, Heading = 1038, Fields = 1001 };
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 186, 198, 0},
    {Heading, DlgKind::PushButton, "<btext><b>Listenfelder<line>", 14, 12, 172, 14, dlgstyle::OwnerDraw},
    {kStaticId, DlgKind::Text,
     "Hier können Sie die Felder wählen, die in der Liste angezeigt werden sollen:", 14, 30, 172, 16, 0},
    {Fields, DlgKind::ListBox, "", 14, 50, 172, 148, dlgstyle::OwnerDraw | dlgstyle::VScroll | dlgstyle::TabStop},
    {kOkId, DlgKind::DefPushButton, "OK", 89, 212, 50, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 143, 212, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {156, "Listenfelder", 200, 233, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg156
namespace ListFieldsDlg = Dlg156;
