/*
 * Declares dialog 182 as constant data: a frame panel with a picture, an owner-drawn heading, an
 * intro text, a prompt and an owner-drawn field for the scanned code, then search, hit and button
 * controls. Search, Loading, Several, Hits and TakeOver carry dlgstyle::Hidden, so the dialog
 * opens with only the texts, the picture, the code field and Close visible.
 */
#pragma once
// Dialog 182 "Barcode einlesen": the scanned code, the online hits, taking one over.
// The picture shows bitmap 183.
#include "resources/dialog_templates.h"

namespace Dlg182 {
// Ids are grouped by role, not in numeric order; TakeOver and Close take kOkId and kCancelId, the
// ids the template header gives the buttons that end a dialog.
enum Control : int {
    Panel = 1000,
    Heading = 1038,
    Prompt = 1115,
    Code = 1059,
    Search = 1033,
    Loading = 1078,
    Several = 1114,
    Hits = 1001,
    TakeOver = kOkId,
    Close = kCancelId,
};
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 256, 206, 0},
    {kStaticId, DlgKind::Picture, "", 15, 13, 32, 30, 0},
    {Heading, DlgKind::PushButton, "<htext><big><b>Barcode einlesen<line>", 47, 16, 206, 16, dlgstyle::OwnerDraw},
    {kStaticId, DlgKind::Text,
     "Sie können mit einem Barcodescanner noch schneller Ihre DVDs erfassen. Scannen Sie einfach den Barcode auf der "
     "Rückseite der Filmhülle.",
     51, 34, 198, 29, 0},
    {Prompt, DlgKind::Text, "Scannen Sie nun den EAN-Code des Films ein.", 51, 73, 156, 10, 0},
    {Code, DlgKind::PushButton, "<bluewnd>", 51, 84, 143, 12, dlgstyle::OwnerDraw},
    {Search, DlgKind::PushButton, "Suchen", 203, 86, 50, 14, dlgstyle::Hidden | dlgstyle::TabStop},
    {Loading, DlgKind::Text, "Filmdaten werden geladen, einen Moment bitte...", 51, 102, 159, 8, dlgstyle::Hidden},
    {Several, DlgKind::Text, "Es wurden mehrere Filme gefunden, bitte auswählen:", 51, 118, 172, 8, dlgstyle::Hidden},
    {Hits, DlgKind::ListView, "", 50, 129, 203, 59, dlgstyle::ReportView | dlgstyle::Hidden | dlgstyle::TabStop},
    {TakeOver, DlgKind::DefPushButton, "Übernehmen", 50, 191, 67, 14, dlgstyle::Hidden | dlgstyle::TabStop},
    {Close, DlgKind::PushButton, "Schliessen", 213, 217, 50, 14, dlgstyle::TabStop},
};
// The 270 × 238 client leaves a 7-unit margin right of the panel (7 + 256 = 263), and Close ends
// on that same edge (213 + 50 = 263).
inline constexpr DlgTemplate kTemplate = {182, "Barcode einlesen", 270, 238, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg182
namespace BarcodeDlg = Dlg182;
