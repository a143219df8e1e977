/*
 * Declares dialog 112: owner-drawn markup text in a frame panel and three buttons, of which only
 * the first starts visible and is the default.
 */
#pragma once
// Dialog 112: the program's message box (controls in resource order).
#include "resources/dialog_templates.h"

namespace Dlg112 {
// ThirdButton has the lowest id; the buttons sit at x 60, 112 and 164, and the two hidden ones
// both read Abbrechen, one with a mnemonic.
enum Control : int {
    Panel = 1000,
    Markup = 2000,
    FirstButton = 2010,
    SecondButton = 2011,
    ThirdButton = 2009,
};
inline constexpr DlgControl kControls[] = {
    {SecondButton, DlgKind::PushButton, "&Abbrechen", 112, 42, 50, 14, dlgstyle::Hidden | dlgstyle::TabStop},
    {FirstButton, DlgKind::DefPushButton, "OK", 60, 42, 50, 14, dlgstyle::TabStop},
    {Markup, DlgKind::PushButton, "<html>", 15, 12, 244, 19, dlgstyle::OwnerDraw},
    {Panel, DlgKind::Frame, "", 7, 7, 260, 32, 0},
    {ThirdButton, DlgKind::PushButton, "Abbrechen", 164, 42, 50, 14, dlgstyle::Hidden | dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {112, "Hinweis", 274, 63, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg112
namespace MessageBoxDlg = Dlg112;
