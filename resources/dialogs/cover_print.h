/*
 * Declares dialog 158 without a frame panel: an owner-drawn preview, a check box that starts
 * hidden, and two buttons.
 */
#pragma once
// Dialog 158 "Drucken": the cover insert's preview, the large-cover choice, printing.
#include "resources/dialog_templates.h"

namespace Dlg158 {
enum Control : int { Print = kOkId, Preview = 1072, LargeCover = 1079 };
// Print is listed before Cancel although Cancel sits to its left (x 95 against 149).
inline constexpr DlgControl kControls[] = {
    {Print, DlgKind::DefPushButton, "Drucken", 149, 202, 50, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 95, 202, 50, 14, dlgstyle::TabStop},
    {Preview, DlgKind::PushButton, "", 15, 15, 271, 166, dlgstyle::OwnerDraw},
    {LargeCover, DlgKind::CheckBox, "XXL-Cover beim Ausdruck verwenden", 22, 186, 257, 10,
     dlgstyle::Hidden | dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {158, "Drucken", 301, 223, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg158
namespace CoverPrintDlg = Dlg158;
