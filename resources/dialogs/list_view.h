/*
 * Declares the film list view as a child dialog whose controls share places by mode: a tab strip
 * or a search headline on top, one filter combo for each filter mode, the report list inside a
 * frame panel, and a row of action buttons beside an owner-drawn count field.
 */
#pragma once
// Dialog 139: the film list view (a child dialog, no caption).
#include "resources/dialog_templates.h"

namespace Dlg139 {
enum Control : int {
    Tabs = 1022,         // "Alle Filme|Genre|Medium|Besitzer|FSK", modes 0-4
    SearchHeadline = 1023,  // modes 5 and 6
    Headline = 1038,
    FilterLabel = 1039,  // modes 1-4
    Genre = 1040,        // mode 1
    Medium = 1013,       // mode 2
    Owner = 1009,        // mode 3
    // Medium, Owner and AgeClass use the same ids as the matching combos on the film editor's
    // first page.
    AgeClass = 1003,     // mode 4
    List = 1001,
    Panel = 1000,
    NewFilm = 32778,
    EditFilm = 32794,
    DeleteFilms = 32796,
    ShowDetails = 32786,
    Count = 1088,
    CountFrame = 1011,
};
// The same bits as the film editor's kSymbolCombo, declared again here.
inline constexpr unsigned kFilterCombo = dlgstyle::OwnerDraw | dlgstyle::DropDownList | dlgstyle::VScroll | dlgstyle::TabStop;
// The four filter combos share one rectangle (x 361, y 7, 122 × 152) and fully overlap, with
// FilterLabel to their left from x 307 to 357; Tabs and SearchHeadline overlap at y 33 and 34; the
// hidden CountFrame (x 428 to 483) encloses Count (x 434 to 476).
inline constexpr DlgControl kControls[] = {
    {Tabs, DlgKind::PushButton, "<tab>Alle Filme|Genre|Medium|Besitzer|FSK", 18, 33, 455, 14,
     dlgstyle::OwnerDraw | dlgstyle::TabStop},
    {SearchHeadline, DlgKind::PushButton, "<btext><big><b>Filmsuche:", 16, 34, 458, 14, dlgstyle::OwnerDraw},
    {Headline, DlgKind::PushButton, "<btext><b>Alle Filme</b> - Alle Filme in alphabetischer Reihenfolge", 16, 49, 459,
     12, dlgstyle::OwnerDraw},
    {FilterLabel, DlgKind::PushButton, "<text><r>Genre:", 307, 9, 50, 12, dlgstyle::OwnerDraw},
    {Genre, DlgKind::ComboBox, "", 361, 7, 122, 152, kFilterCombo},
    {Medium, DlgKind::ComboBox, "", 361, 7, 122, 152, kFilterCombo},
    {Owner, DlgKind::ComboBox, "", 361, 7, 122, 152, kFilterCombo},
    {AgeClass, DlgKind::ComboBox, "", 361, 7, 122, 152, kFilterCombo},
    {List, DlgKind::ListView, "", 16, 63, 459, 199, dlgstyle::ReportView | dlgstyle::OwnerDraw | dlgstyle::TabStop},
    {Panel, DlgKind::Frame, "", 7, 47, 476, 220, 0},
    {NewFilm, DlgKind::PushButton, "Neuer Film...", 7, 272, 74, 12, dlgstyle::TabStop},
    {EditFilm, DlgKind::PushButton, "Film ändern", 85, 272, 74, 12, dlgstyle::TabStop},
    {DeleteFilms, DlgKind::PushButton, "Film(e) löschen", 163, 272, 74, 12, dlgstyle::TabStop},
    {ShowDetails, DlgKind::PushButton, "Filmdetails", 241, 272, 74, 12, dlgstyle::TabStop},
    {Count, DlgKind::PushButton, "<text>", 434, 274, 42, 10, dlgstyle::OwnerDraw},
    {CountFrame, DlgKind::Frame, "", 428, 272, 55, 12, dlgstyle::Hidden},
};
// The same 490 × 290 client as the detail view; the panel ends at 7 + 476 = 483, 7 units from the
// right edge.
inline constexpr DlgTemplate kTemplate = {139, "", 490, 290, dlgframe::Child, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg139
namespace ListViewDlg = Dlg139;
