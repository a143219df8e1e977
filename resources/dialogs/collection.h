#pragma once
// Dialog 310 "Sammlung übernehmen": the preview of a collection from another
// program or a spreadsheet, before it is taken over: the first films with
// their mapped fields and what the take-over would do.
#include "resources/dialog_templates.h"

namespace Dlg310 {
enum Control : int {
    Panel = 1000,
    Heading = 1038,
    Source = 1101,
    Films = 1102,
    Counts = 1103,
    KeepDuplicates = 1104,
    TakeOver = kOkId,
};
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 406, 236, 0},
    {Heading, DlgKind::PushButton, "<htext><big><b>Sammlung übernehmen<line>", 14, 12, 392, 16, dlgstyle::OwnerDraw},
    {Source, DlgKind::Text, "", 14, 32, 392, 8, dlgstyle::NoWrap},
    {Films, DlgKind::ListView, "", 14, 44, 392, 104, dlgstyle::ReportView | dlgstyle::TabStop},
    {Counts, DlgKind::Edit, "", 14, 152, 392, 72, dlgstyle::MultiLine | dlgstyle::ReadOnly | dlgstyle::VScroll},
    {KeepDuplicates, DlgKind::CheckBox, "Filme mit gleichem Titel und Jahr trotzdem übernehmen", 14, 228, 250, 10,
     dlgstyle::TabStop},
    {TakeOver, DlgKind::DefPushButton, "Übernehmen", 309, 250, 50, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 363, 250, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {310, "Sammlung übernehmen", 420, 271, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg310
namespace CollectionDlg = Dlg310;
