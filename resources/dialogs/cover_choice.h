/*
 * Declares dialog 141: an icon-view list of covers between a prompt and a hint line inside the
 * frame panel, and a row of four buttons under it.
 */
#pragma once
// Dialog 141 "Cover wählen": the covers of the picture folder as 64 × 64 thumbnails.
#include "resources/dialog_templates.h"

namespace Dlg141 {
// Delete has the same number as Delete on the genre/language page; ValidDialogTemplate only
// compares ids within one template, so ids may repeat across dialogs.
enum Control : int { Panel = 1000, Covers = 1001, New = 1016, Delete = 49174, TakeOver = kOkId };
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 306, 214, 0},
    {kStaticId, DlgKind::Text, "Bitte wählen Sie ein Cover für den Film aus:", 14, 13, 292, 8, 0},
    {Covers, DlgKind::ListView, "", 14, 25, 292, 170, dlgstyle::IconView | dlgstyle::TabStop},
    {kStaticId, DlgKind::Text, "Um neue Grafikdateien zu den Covers hinzuzufügen, klicken Sie auf NEU", 14, 201, 292, 8,
     0},
    {New, DlgKind::PushButton, "Neu", 7, 229, 50, 14, dlgstyle::TabStop},
    {Delete, DlgKind::PushButton, "Löschen", 61, 229, 50, 14, dlgstyle::TabStop},
    {TakeOver, DlgKind::DefPushButton, "Übernehmen", 209, 229, 50, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 263, 229, 50, 14, dlgstyle::TabStop},
};
// The buttons sit at y 229, below the panel's bottom edge at 7 + 214 = 221.
inline constexpr DlgTemplate kTemplate = {141, "Cover wählen", 320, 250, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg141
namespace CoverChoiceDlg = Dlg141;
