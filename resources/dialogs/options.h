/*
 * Holds seven dialog templates as constant data. Each namespace has a Control enum, a control
 * table, a template checked by ValidDialogTemplate at compile time, and an alias with a readable
 * name. Dialog 138 is a child without a caption, and the others are modal frames. Each template
 * begins with Panel 1000, and all but 138 have an owner-drawn push button as heading. Label texts
 * share kStaticId.
 */
#pragma once
// The options view (138) and the editors its commands open: the category list editor
// (163) with its entry dialog (148), the colour scheme dialog (176), the cast register
// editor (136) with its entry dialog (137).
#include "resources/dialog_templates.h"

// 138: the options view (a child dialog, no caption); its symbol list shows large icons.
namespace Dlg138 {
// The template has no caption, heading or buttons, and the panel starts at y 48, so the top 48
// units of the view hold no controls.
enum Control : int { Panel = 1000, Symbols = 1001 };
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 48, 476, 235, 0},
    {Symbols, DlgKind::ListView, "", 16, 54, 458, 222, dlgstyle::IconView | dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {138, "", 490, 290, dlgframe::Child, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg138
namespace OptionsViewDlg = Dlg138;

// 163 "Gruppen einstellen": one category list. The heading is replaced at start by
// "<b>%s ändern<line>" with the list's name.
namespace Dlg163 {
// Close uses id 1, where the other editors use kOkId. New, Change and Delete carry the same ids as
// in dialog 136.
enum Control : int { Panel = 1000, Heading = 1038, Entries = 1001, New = 1016, Change = 1017, Delete = 49174, Close = 1 };
// With the Sort style the list box orders its entries itself, whatever order they are added in.
// OwnerDraw leaves the painting of each entry to the dialog's code.
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 234, 214, 0},
    {Heading, DlgKind::PushButton, "<htext><big><b>Genre ändern<line>", 14, 12, 220, 16, dlgstyle::OwnerDraw},
    {Entries, DlgKind::ListBox, "", 14, 32, 220, 182,
     dlgstyle::Sort | dlgstyle::OwnerDraw | dlgstyle::VScroll | dlgstyle::TabStop},
    {New, DlgKind::PushButton, "Neu hinzufügen", 7, 230, 62, 14, dlgstyle::TabStop},
    {Change, DlgKind::PushButton, "Ändern", 73, 230, 50, 14, dlgstyle::TabStop},
    {Delete, DlgKind::PushButton, "Löschen", 127, 230, 50, 14, dlgstyle::TabStop},
    {Close, DlgKind::DefPushButton, "&Schliessen", 191, 230, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {163, "Gruppen einstellen", 248, 253, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg163
namespace CategoryListDlg = Dlg163;

// 148 "Neu/Ändern": name and symbol of one category entry.
namespace Dlg148 {
// Name 1020 is the same id as the name edit of dialog 137 and the key edit of dialog 300.
enum Control : int { Panel = 1000, Heading = 1038, Symbol = 1049, Name = 1020 };
// The Symbol height of 120 is the height with the list dropped down, not that of the closed box,
// as for any drop-down combo box in a dialog template. The same holds for Scheme in 176 and Kind
// in 137.
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 212, 68, 0},
    {Heading, DlgKind::PushButton, "<btext><b> Bezeichnung und Symbol<line>", 14, 12, 198, 14, dlgstyle::OwnerDraw},
    {kStaticId, DlgKind::Text, "Symbol:", 14, 33, 52, 8, 0},
    {Symbol, DlgKind::ComboBox, "", 70, 31, 140, 120,
     dlgstyle::OwnerDraw | dlgstyle::DropDownList | dlgstyle::VScroll | dlgstyle::TabStop},
    {kStaticId, DlgKind::Text, "Bezeichnung:", 14, 53, 52, 8, 0},
    {Name, DlgKind::Edit, "", 70, 51, 140, 12, dlgstyle::TabStop},
    {kOkId, DlgKind::DefPushButton, "OK", 115, 82, 50, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 169, 82, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {148, "Neu/Ändern", 226, 103, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg148
namespace CategoryEntryDlg = Dlg148;

// 176 "Farbauswahl": the colour scheme (the list index). The picture shows bitmap 180.
namespace Dlg176 {
// Picture is a 32 × 32 control at the top left of the panel. The heading, the prompt and Scheme
// all start at x 52, to its right.
enum Control : int { Panel = 1000, Picture = 1002, Heading = 1038, Scheme = 1099 };
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 218, 85, 0},
    {Picture, DlgKind::Picture, "", 14, 14, 32, 32, 0},
    {Heading, DlgKind::PushButton, "<htext><big><b>Farbauswahl<line>", 52, 12, 166, 16, dlgstyle::OwnerDraw},
    {kStaticId, DlgKind::Text, "Bitte wählen Sie ein Farbschema:", 52, 40, 166, 8, 0},
    {Scheme, DlgKind::ComboBox, "", 52, 54, 166, 60, dlgstyle::DropDownList | dlgstyle::VScroll | dlgstyle::TabStop},
    {kOkId, DlgKind::DefPushButton, "OK", 121, 99, 50, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 175, 99, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {176, "Farbauswahl", 232, 120, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg176
namespace ColourDlg = Dlg176;

// 136 "Darsteller": the cast register (columns from strings 2092 and 2093).
namespace Dlg136 {
// Heading is 1004 here rather than 1038, matching dialog 137.
enum Control : int { Panel = 1000, Heading = 1004, Cast = 1001, New = 1016, Change = 1017, Delete = 49174 };
// Cast is a list view in report style, so it shows rows with columns rather than icons as in
// dialog 138.
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 349, 214, 0},
    {Heading, DlgKind::PushButton, "<htext><b> Regisseure, Darsteller, Sprecher...<line>", 14, 12, 335, 14,
     dlgstyle::OwnerDraw},
    {Cast, DlgKind::ListView, "", 14, 30, 335, 184, dlgstyle::ReportView | dlgstyle::TabStop},
    {New, DlgKind::PushButton, "Neu", 7, 230, 50, 14, dlgstyle::TabStop},
    {Change, DlgKind::PushButton, "Ändern", 61, 230, 50, 14, dlgstyle::TabStop},
    {Delete, DlgKind::PushButton, "Löschen", 115, 230, 50, 14, dlgstyle::TabStop},
    {kOkId, DlgKind::DefPushButton, "OK", 252, 230, 50, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 306, 230, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {136, "Darsteller", 363, 253, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg136
namespace CastRegisterDlg = Dlg136;

// 137 "Darsteller": one cast member, kind (list index = Typ) and name (39 characters).
namespace Dlg137 {
// Kind is a drop-down list, so only offered entries can be chosen and none can be typed.
enum Control : int { Panel = 1000, Heading = 1004, Kind = 1019, Name = 1020 };
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 220, 74, 0},
    {Heading, DlgKind::PushButton, "<htext><b> Regisseur, Darsteller, Sprecher...<line>", 14, 12, 206, 14,
     dlgstyle::OwnerDraw},
    {kStaticId, DlgKind::Text, "Typ:", 14, 35, 42, 8, 0},
    {Kind, DlgKind::ComboBox, "", 60, 33, 160, 50, dlgstyle::DropDownList | dlgstyle::TabStop},
    {kStaticId, DlgKind::Text, "Name:", 14, 55, 42, 8, 0},
    {Name, DlgKind::Edit, "", 60, 53, 160, 12, dlgstyle::TabStop},
    {kOkId, DlgKind::DefPushButton, "OK", 123, 88, 50, 14, dlgstyle::TabStop},
    {kCancelId, DlgKind::PushButton, "Abbrechen", 177, 88, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {137, "Darsteller", 234, 109, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg137
namespace CastMemberDlg = Dlg137;

// 320 "Im Heimnetz zeigen": the web catalogue for phones and tablets, its address as
// text and as a QR code, started and stopped here.
namespace Dlg320 {
// Close has id 1, as in dialog 163, and the dialog has no Abbrechen button.
enum Control : int {
    Panel = 1000, Heading = 1038, Explanation = 1101, Code = 1102, State = 1103, Address = 1104,
    StartStop = 1105, NewKey = 1106, Close = 1
};
// Address is multi-line and read-only, so the address can be selected and copied but not edited,
// and its 36 units let a long address wrap. Code is a 100 × 100 square, with State, Address and
// the buttons in the column at x 122 to its right.
inline constexpr DlgControl kControls[] = {
    {Panel, DlgKind::Frame, "", 7, 7, 266, 170, 0},
    {Heading, DlgKind::PushButton, "<htext><big><b>Sammlung im Heimnetz<line>", 14, 12, 252, 16, dlgstyle::OwnerDraw},
    {Explanation, DlgKind::Text,
     "Zeigt Ihre Filme nur zum Lesen auf Telefon und Tablet im selben Netz. Scannen Sie den Code mit der Kamera "
     "oder geben Sie die Adresse im Browser ein.",
     14, 32, 252, 26, 0},
    {Code, DlgKind::Picture, "", 14, 62, 100, 100, 0},
    {State, DlgKind::Text, "Nicht gestartet.", 122, 62, 144, 10, 0},
    {Address, DlgKind::Edit, "", 122, 76, 144, 36, dlgstyle::MultiLine | dlgstyle::ReadOnly | dlgstyle::TabStop},
    {StartStop, DlgKind::PushButton, "&Starten", 122, 118, 66, 14, dlgstyle::TabStop},
    {NewKey, DlgKind::PushButton, "Schlüssel &erneuern", 192, 118, 74, 14, dlgstyle::TabStop},
    {kStaticId, DlgKind::Text, "Ein neuer Schlüssel sperrt alle Geräte aus, die die alte Adresse kennen.", 122, 138,
     144, 24, 0},
    {Close, DlgKind::DefPushButton, "&Schliessen", 223, 184, 50, 14, dlgstyle::TabStop},
};
// A height of 205 holds the panel (7 + 170 = 177) and Schliessen at y 184.
inline constexpr DlgTemplate kTemplate = {320, "Im Heimnetz zeigen", 280, 205, dlgframe::ModalFrame, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg320
namespace WebShareDlg = Dlg320;
