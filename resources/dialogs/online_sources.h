/*
 * Describes dialog 300 as constant data. The Control enum gives the ids that dialog code
 * addresses, kControls lists each control with its kind, text, four layout numbers and style
 * flags, and kTemplate binds them to an id, a caption and a size. The static_assert stops the
 * build if ValidDialogTemplate rejects the template. The explanatory texts share kStaticId, so
 * they cannot be told apart by id.
 */
#pragma once
// 300 "Online-Quellen": which film databases are asked and in which order, the
// TMDb key (masked), a connection test per database, and TMDb's attribution.
#include "resources/dialog_templates.h"

namespace Dlg300 {
// Panel 1000 and Heading 1038 are the same ids that the dialogs of the options view use for their
// frame and heading.
enum Control : int {
    Panel = 1000,
    Heading = 1038,
    Sources = 1001,
    Up = 1101,
    Down = 1102,
    Key = 1020,
    ShowKey = 1103,
    Test = 1104,
    // Starts empty and is 34 units high, leaving room for several lines of outcome beside the Test
    // button.
    TestResult = 1105,
    Attribution = 1106,
};
// Reading the numbers as x, y, width and height, Sources ends at 18 + 190 = 208 and Up and Down
// start at 214; Key and ShowKey keep the same split.
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 276, 230, 0},
    {Heading, DlgKind::PushButton, "<htext><big><b>Online-Quellen<line>", 14, 12, 262, 16, dlgstyle::OwnerDraw},
    {kStaticId, DlgKind::Text,
     "Die Filmdaten werden in dieser Reihenfolge gesucht; eine Quelle, die nicht antwortet, wird übersprungen.",
     18, 34, 258, 18, 0},
    {Sources, DlgKind::ListBox, "", 18, 56, 190, 44, dlgstyle::TabStop},
    {Up, DlgKind::PushButton, "Nach oben", 214, 56, 62, 14, dlgstyle::TabStop},
    {Down, DlgKind::PushButton, "Nach unten", 214, 74, 62, 14, dlgstyle::TabStop},
    {kStaticId, DlgKind::Text, "TMDb-Schlüssel (API-Schlüssel v3 oder Lese-Token v4):", 18, 108, 258, 8, 0},
    {Key, DlgKind::Edit, "", 18, 120, 190, 12, dlgstyle::Password | dlgstyle::TabStop},
    {ShowKey, DlgKind::CheckBox, "anzeigen", 214, 121, 62, 10, dlgstyle::TabStop},
    {kStaticId, DlgKind::Text,
     "Den Schlüssel gibt es kostenlos nach einer Anmeldung bei themoviedb.org unter Einstellungen, API.",
     18, 136, 258, 16, 0},
    {Test, DlgKind::PushButton, "Verbindung testen", 18, 158, 80, 14, dlgstyle::TabStop},
    {TestResult, DlgKind::Text, "", 104, 158, 172, 34, 0},
    // TMDb's notice, from the string table (38020).
    {Attribution, DlgKind::Text, "", 18, 204, 258, 26, 0},
    {kOkId, DlgKind::DefPushButton, "OK", 179, 243, 50, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 233, 243, 50, 14, dlgstyle::TabStop},
};
// The height of 264 leaves room below the panel (7 + 230 = 237) for OK and Abbrechen at y 243 with
// their 14 units.
inline constexpr DlgTemplate kTemplate = {300, "Online-Quellen", 290, 264, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg300
namespace OnlineSourcesDlg = Dlg300;
