/*
 * Holds dialogs 152 and 154 as constant data: each has an enum of addressed control ids, a control
 * table and a template checked by ValidDialogTemplate at compile time. Dialog 152 has two search
 * sections, each with its own edit and button. Dialog 154 asks for a single name.
 */
#pragma once
// Dialog 152 "Suchen" (title, description flag, cast name with completion) and dialog
// 154 "Filmverleih" (the borrower's name). Their pictures show bitmaps 153 and 155.
#include "resources/dialog_templates.h"

namespace Dlg152 {
enum Control : int {
    Panel = 1000,
    Picture = 1004,
    Title = 1064,
    InDescription = 1062,
    // The only default push button, so pressing Enter runs the title search. The dialog has
    // Abbrechen but no OK.
    SearchFilm = 1067,
    CastName = 1052,
    // Hidden at start and placed right under CastName (141 + 14 = 155, list at 156). When shown it
    // covers the Darsteller suchen button.
    Completion = 1001,
    SearchCast = 1065,
};
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 232, 200, 0},
    {Picture, DlgKind::Picture, "", 13, 16, 157, 33, 0},
    {kStaticId, DlgKind::Text, "<b>Nach Filmtitel suchen:", 19, 64, 108, 8, 0},
    {Title, DlgKind::Edit, "", 18, 75, 207, 14, dlgstyle::TabStop},
    {InDescription, DlgKind::CheckBox, "Auch in der Filmbeschreibung nach dem Begriff suchen", 19, 91, 189, 10,
     dlgstyle::TabStop},
    {SearchFilm, DlgKind::DefPushButton, "Film suchen", 148, 103, 77, 14, dlgstyle::TabStop},
    {kStaticId, DlgKind::Text, "<b>Darsteller/Regisseur suchen:", 19, 130, 136, 8, 0},
    {CastName, DlgKind::Edit, "", 18, 141, 207, 14, dlgstyle::TabStop},
    {Completion, DlgKind::ListBox, "", 18, 156, 207, 46, dlgstyle::Hidden | dlgstyle::VScroll},
    {SearchCast, DlgKind::PushButton, "Darsteller suchen...", 148, 158, 77, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 7, 213, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {152, "Suchen", 246, 234, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg152
namespace SearchDlg = Dlg152;

namespace Dlg154 {
enum Control : int { Panel = 1000, Borrower = 1020 };
// A length limit for the borrower's name, kept beside the template; the Borrower edit in the table
// sets no limit of its own.
inline constexpr int kBorrowerLength = 39;
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 211, 94, 0},
    {kStaticId, DlgKind::Picture, "", 13, 9, 200, 40, 0},
    {kStaticId, DlgKind::Text, "An wen werden die Filme verliehen?", 19, 60, 115, 8, 0},
    {Borrower, DlgKind::Edit, "", 18, 72, 188, 12, dlgstyle::TabStop},
    {kOkId, DlgKind::DefPushButton, "OK", 168, 109, 50, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 114, 109, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {154, "Filmverleih", 225, 130, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg154
namespace LendDlg = Dlg154;
