/*
 * Declares dialog 168 in two groups of controls: the file choice, the title column and the start
 * button above, and a searching note, a progress bar and a count below. TitleColumn and Start
 * begin disabled and the lower four controls begin hidden, so at first only the file button and
 * Abbrechen can be used.
 */
#pragma once
// Dialog 168 "Datenimport": choosing the file and the title column, then the progress.
// The two pictures show bitmaps 169 and 170.
#include "resources/dialog_templates.h"

namespace Dlg168 {
// Start takes kOkId, the id of a dialog-ending button, yet it is declared as a plain push button,
// not the default one.
enum Control : int {
    Panel = 1000,
    ChooseFile = 1033,
    FileName = 1085,
    TitleColumn = 1084,
    Start = kOkId,
    Searching = 1005,
    Progress = 1087,
    CountLabel = 1089,
    Count = 1088,
};
// Count starts with six zeros as its text; Abbrechen sits below the panel, whose bottom is 7 + 213
// = 220, and ends on its right edge, 266 + 50 = 316.
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 309, 213, 0},
    {kStaticId, DlgKind::Picture, "", 17, 11, 214, 24, 0},
    {kStaticId, DlgKind::Text,
     "Die Importdatei muss in der ersten Zeile die Feldüberschriften enthalten. Trennzeichen: Komma, Semikolon "
     "oder Tabulator; je Film eine eigene Zeile.",
     50, 40, 243, 19, 0},
    {ChooseFile, DlgKind::PushButton, "Text- oder CSV-Datei auswählen...", 50, 62, 154, 12, dlgstyle::TabStop},
    {kStaticId, DlgKind::Picture, "", 17, 85, 214, 24, 0},
    {kStaticId, DlgKind::Text, "Datei:", 50, 115, 20, 8, 0},
    {FileName, DlgKind::PushButton, "<textwnd>", 85, 113, 119, 13, dlgstyle::OwnerDraw},
    {kStaticId, DlgKind::Text, "Filmtitel:", 50, 131, 28, 8, 0},
    {TitleColumn, DlgKind::ComboBox, "", 85, 129, 119, 122,
     dlgstyle::DropDownList | dlgstyle::VScroll | dlgstyle::Disabled | dlgstyle::TabStop},
    {Start, DlgKind::PushButton, "Import starten", 85, 147, 119, 12, dlgstyle::Disabled | dlgstyle::TabStop},
    {Searching, DlgKind::Text,
     "Cinaro sucht nun im Internet nach den Filmdaten, der Vorgang kann längere Zeit in Anspruch nehmen.", 50, 169,
     242, 18, dlgstyle::Hidden},
    {Progress, DlgKind::Progress, "", 50, 189, 241, 11, dlgstyle::Hidden},
    {CountLabel, DlgKind::Text, "Importiere Filme:", 50, 202, 55, 8, dlgstyle::Hidden},
    {Count, DlgKind::Text, "000000", 113, 202, 85, 8, dlgstyle::Hidden},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 266, 226, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {168, "Datenimport", 323, 247, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg168
namespace ImportDlg = Dlg168;
