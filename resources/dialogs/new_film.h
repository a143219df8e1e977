/*
 * Declares two modal dialogs as constant data: 144 with a search field, its default search button
 * and a report list of hits, and 170 with a cover picture, a data list and an owner-drawn
 * description.
 */
#pragma once
// Dialog 144 "Neuen Film eintragen" (online search and its hits) and dialog 170
// "Details" (one online record before it is taken over). The pictures of 144 show
// bitmaps 144 and 145.
#include "resources/dialog_templates.h"

namespace Dlg144 {
// Search, not TakeOver, is the default push button, and TakeOver starts disabled while Loading
// starts hidden.
enum Control : int {
    Panel = 1000,
    SearchText = 1020,
    Search = 1033,
    Hits = 1001,
    Loading = 1078,
    TakeOver = kOkId,  // enabled only while a hit is selected
    ByHand = 1042,
};
// ByHand and Abbrechen sit at y 220, below the panel, whose bottom is 7 + 209 = 216.
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 368, 209, 0},
    {kStaticId, DlgKind::Picture, "", 19, 12, 207, 22, 0},
    {SearchText, DlgKind::Edit, "", 51, 36, 258, 12, dlgstyle::TabStop},
    {Search, DlgKind::DefPushButton, "&Suchen", 311, 36, 50, 12, dlgstyle::TabStop},
    {kStaticId, DlgKind::Picture, "", 19, 57, 257, 23, 0},
    {Hits, DlgKind::ListView, "", 51, 82, 310, 113, dlgstyle::ReportView | dlgstyle::TabStop},
    {Loading, DlgKind::Text, "Daten werden geladen, einen Moment bitte...", 54, 200, 148, 8, dlgstyle::Hidden},
    {TakeOver, DlgKind::PushButton, "in meine Filme übernehmen", 262, 197, 100, 14,
     dlgstyle::Disabled | dlgstyle::TabStop},
    {ByHand, DlgKind::PushButton, "Film manuell eingeben", 63, 220, 87, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 7, 220, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {144, "Neuen Film eintragen", 382, 241, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg144
namespace NewFilmDlg = Dlg144;

namespace Dlg170 {
// Cover, Data and Description use the same ids as the detail view's controls of those names; here
// Cover is a plain picture and Data a report list without OwnerDraw.
enum Control : int { Panel = 1000, Cover = 1002, Data = 1001, Description = 2000, TakeOver = kOkId, Buy = 1096 };
// The three buttons run right to left from the default TakeOver, which ends at 214 + 99 = 313, the
// panel's right edge (7 + 306).
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 306, 277, 0},
    {Cover, DlgKind::Picture, "", 17, 15, 87, 110, 0},
    {Data, DlgKind::ListView, "", 112, 15, 192, 110, dlgstyle::ReportView},
    {Description, DlgKind::PushButton, "<html>", 17, 131, 287, 146, dlgstyle::OwnerDraw},
    {TakeOver, DlgKind::DefPushButton, "in meine Filme übernehmen", 214, 288, 99, 14, dlgstyle::TabStop},
    {Buy, DlgKind::PushButton, "Kaufen bei Amazon...", 127, 288, 82, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 7, 288, 48, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {170, "Details", 320, 309, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg170
namespace OnlineDetailsDlg = Dlg170;
