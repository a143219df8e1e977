#pragma once
// Dialog 130: the film detail view (a child dialog, no caption).
#include "resources/dialog_templates.h"

namespace Dlg130 {
enum Control : int {
    Cover = 1002,       // cover picture, taken over as a picture control
    PrintCover = 32817,
    AgeRating = 1003,   // age-rating picture, taken over as a picture control
    LeftPanel = 1011,   // marks the left panel
    Data = 1001,        // report list without column header
    Description = 2000,
    Panel = 1000,
};
inline constexpr DlgControl kControls[] = {
    {Cover, DlgKind::PushButton, "", 21, 17, 87, 110, dlgstyle::OwnerDraw},
    {PrintCover, DlgKind::PushButton, "<u>Cover drucken", 21, 130, 87, 14, dlgstyle::TabStop},
    {AgeRating, DlgKind::PushButton, "", 21, 186, 87, 82, dlgstyle::OwnerDraw},
    {LeftPanel, DlgKind::Text, "", 14, 13, 100, 264, dlgstyle::Hidden},
    {Data, DlgKind::ListView, "", 119, 13, 357, 138, dlgstyle::ReportView | dlgstyle::OwnerDraw | dlgstyle::TabStop},
    {Description, DlgKind::PushButton, "<html>", 119, 155, 357, 122, dlgstyle::OwnerDraw},
    {Panel, DlgKind::Frame, "", 7, 7, 476, 276, 0},
};
inline constexpr DlgTemplate kTemplate = {130, "", 490, 290, dlgframe::Child, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg130
namespace DetailViewDlg = Dlg130;
