/*
 * Declares the five film-editor pages as child-dialog templates that share the 300 × 214 size and
 * the style constants from film_page. Each page starts with a full-width heading line, a push
 * button spanning x 7 to 293 with a <head><b> caption, followed by static labels and the edit,
 * combo or list controls that carry the page's Control ids. The short aliases after each namespace
 * name the pages by role.
 */
#pragma once
// The pages of the film editor (property pages, child dialogs without caption):
// 134 "Film", 135 "Genre"/"Sprachen", 140 "Cover", 149 "Darsteller", 150 "Beschreibung".
#include "resources/dialog_templates.h"

namespace film_page {
// Shared page size, so all pages of the editor have the same extent; each page template below
// passes kWidth and kHeight.
inline constexpr int kWidth = 300;
inline constexpr int kHeight = 214;
// The base style of editable fields; fields add Number, or MultiLine and VScroll, on top of it,
// and the FSK combo also takes its tab stop from it.
inline constexpr unsigned kEdit = dlgstyle::TabStop;
// The owner-drawn drop-down list used by the Lagerort, Besitzer, Medium and Bewertung combos; the
// FSK combo has the same bits without OwnerDraw.
inline constexpr unsigned kSymbolCombo =
    dlgstyle::OwnerDraw | dlgstyle::DropDownList | dlgstyle::VScroll | dlgstyle::TabStop;
}  // namespace film_page

namespace Dlg134 {
// Ids are not in numeric order; the order of the rows on the page comes from kControls, not from
// these values.
enum Control : int {
    Number = 1014,    // Extern, digits only
    Title = 1005,     // Titel, 99 characters
    AgeClass = 1003,  // FSK, strings 2080-2085
    Year = 1006,      // Jahrgang, digits only
    Runtime = 1007,   // Laufzeit, "%d Minuten"
    Location = 1008,
    Owner = 1009,
    Medium = 1013,
    Rating = 1015,
    LentOn = 1011,    // VerliehenAm
    Borrower = 1012,  // Name, 39 characters
};
using namespace film_page;
// Each row pairs a label at x 14 with its field at x 80, the label 2 units lower than the 12-unit
// field, and rows step 16 units: Filmnummer at y 25/23, Filmtitel at 41/39; Jahrgang and Laufzeit
// share the row at y 73/71.
inline constexpr DlgControl kControls[] = {
    {kStaticId, DlgKind::PushButton, "<head><b> Hauptdaten des Films:", 7, 5, 286, 12, 0},
    {kStaticId, DlgKind::Text, "Filmnummer:", 14, 25, 60, 8, 0},
    {Number, DlgKind::Edit, "", 80, 23, 60, 12, kEdit | dlgstyle::Number},
    {kStaticId, DlgKind::Text, "Filmtitel:", 14, 41, 60, 8, 0},
    {Title, DlgKind::Edit, "", 80, 39, 206, 12, kEdit},
    {kStaticId, DlgKind::Text, "FSK:", 14, 57, 60, 8, 0},
    {AgeClass, DlgKind::ComboBox, "", 80, 55, 130, 90, dlgstyle::DropDownList | dlgstyle::VScroll | kEdit},
    {kStaticId, DlgKind::Text, "Jahrgang:", 14, 73, 60, 8, 0},
    {Year, DlgKind::Edit, "", 80, 71, 40, 12, kEdit | dlgstyle::Number},
    {kStaticId, DlgKind::Text, "Laufzeit:", 150, 73, 40, 8, 0},
    {Runtime, DlgKind::Edit, "", 196, 71, 60, 12, kEdit},
    {kStaticId, DlgKind::Text, "Lagerort:", 14, 89, 60, 8, 0},
    {Location, DlgKind::ComboBox, "", 80, 87, 130, 120, kSymbolCombo},
    {kStaticId, DlgKind::Text, "Besitzer:", 14, 105, 60, 8, 0},
    {Owner, DlgKind::ComboBox, "", 80, 103, 130, 120, kSymbolCombo},
    {kStaticId, DlgKind::Text, "Medium:", 14, 121, 60, 8, 0},
    {Medium, DlgKind::ComboBox, "", 80, 119, 130, 120, kSymbolCombo},
    {kStaticId, DlgKind::Text, "Bewertung:", 14, 137, 60, 8, 0},
    {Rating, DlgKind::ComboBox, "", 80, 135, 130, 90, kSymbolCombo},
    {kStaticId, DlgKind::PushButton, "<head><b> Film verliehen?", 7, 157, 286, 12, 0},
    {kStaticId, DlgKind::Text, "Verliehen am:", 14, 177, 60, 8, 0},
    {LentOn, DlgKind::Edit, "", 80, 175, 70, 12, kEdit},
    {kStaticId, DlgKind::Text, "an (Name):", 14, 193, 60, 8, 0},
    {Borrower, DlgKind::Edit, "", 80, 191, 150, 12, kEdit},
};
inline constexpr DlgTemplate kTemplate = {134, "", kWidth, kHeight, dlgframe::Child, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg134
namespace FilmNamePage = Dlg134;

// One class serves genres and languages; heading and text are set with the list's name.
namespace Dlg135 {
// Heading and Prompt have ids of their own, while the headings and prompts of the other pages use
// kStaticId.
enum Control : int { Heading = 1004, Prompt = 1044, Entries = 1001, New = 1016, Change = 1017, Delete = 49174 };
using namespace film_page;
// The captions hold the genre wording; the Sort bit makes the list keep its entries sorted rather
// than in insertion order.
inline constexpr DlgControl kControls[] = {
    {Heading, DlgKind::PushButton, "<head><b> Genre", 7, 5, 286, 12, 0},
    {Prompt, DlgKind::Text, "Bitte wählen Sie die passenden Genre für diesen Film aus:", 14, 22, 272, 8, 0},
    {Entries, DlgKind::ListBox, "", 14, 34, 272, 154,
     dlgstyle::Sort | dlgstyle::OwnerDraw | dlgstyle::VScroll | dlgstyle::TabStop},
    {New, DlgKind::PushButton, "Neu hinzufügen", 14, 193, 62, 14, dlgstyle::TabStop},
    {Change, DlgKind::PushButton, "Ändern", 80, 193, 50, 14, dlgstyle::TabStop},
    {Delete, DlgKind::PushButton, "Löschen", 134, 193, 50, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {135, "", kWidth, kHeight, dlgframe::Child, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg135
namespace FilmChoicePage = Dlg135;

namespace Dlg140 {
// The cover page shows the picture in a control with an id, the file name in an owner-drawn
// <textwnd> field, and two buttons to choose and remove the file.
enum Control : int { Picture = 1002, Choose = 1024, Remove = 1025, FileName = 1020 };
using namespace film_page;
// The picture spans x 14 to 124 and the buttons start at x 134, leaving a 10-unit gap; the
// file-name row sits below the picture at y 182.
inline constexpr DlgControl kControls[] = {
    {kStaticId, DlgKind::PushButton, "<head><b> Cover", 7, 5, 286, 12, 0},
    {kStaticId, DlgKind::Text, "Bitte wählen Sie eine Grafikdatei als Cover", 14, 22, 272, 8, 0},
    {Picture, DlgKind::Picture, "", 14, 34, 110, 140, 0},
    {Choose, DlgKind::PushButton, "Auswahl...", 134, 34, 60, 14, dlgstyle::TabStop},
    {Remove, DlgKind::PushButton, "Löschen", 134, 52, 60, 14, dlgstyle::TabStop},
    {kStaticId, DlgKind::Text, "Dateiname:", 14, 184, 44, 8, 0},
    {FileName, DlgKind::PushButton, "<textwnd>", 62, 182, 224, 13, dlgstyle::OwnerDraw},
};
inline constexpr DlgTemplate kTemplate = {140, "", kWidth, kHeight, dlgframe::Child, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg140
namespace FilmCoverPage = Dlg140;

// Directors above, actors below; names at most 39 characters, with completion.
namespace Dlg149 {
// Each of the two lists has its own name field and add and delete buttons, so only the ids tell
// the director half from the actor half.
enum Control : int {
    Directors = 1001,
    DirectorName = 1052,
    AddDirector = 1056,
    DeleteDirectors = 1057,
    Actors = 1002,
    ActorName = 1054,
    AddActor = 1017,
    DeleteActors = 1019,
};
// DlgControl has no length field, so the name limit is kept as a constant next to the template.
inline constexpr int kNameLength = 39;
using namespace film_page;
// The same bits as the genre/language list: sorted, owner-drawn, scrollable, in the tab order.
inline constexpr unsigned kNameList = dlgstyle::Sort | dlgstyle::OwnerDraw | dlgstyle::VScroll | dlgstyle::TabStop;
// The heights split the page: the director list is 44 units tall, the actor list 78, and the actor
// row ends at 191 + 12 = 203, inside the 214-unit page.
inline constexpr DlgControl kControls[] = {
    {kStaticId, DlgKind::PushButton, "<head><b> Regie", 7, 5, 286, 12, 0},
    {Directors, DlgKind::ListBox, "", 14, 21, 272, 44, kNameList},
    {kStaticId, DlgKind::Text, "Regisseur:", 14, 72, 44, 8, 0},
    {DirectorName, DlgKind::Edit, "", 62, 70, 120, 12, kEdit},
    {AddDirector, DlgKind::PushButton, "Hinzufügen", 186, 69, 48, 14, dlgstyle::TabStop},
    {DeleteDirectors, DlgKind::PushButton, "Löschen", 238, 69, 48, 14, dlgstyle::TabStop},
    {kStaticId, DlgKind::PushButton, "<head><b> Darsteller", 7, 90, 286, 12, 0},
    {Actors, DlgKind::ListBox, "", 14, 106, 272, 78, kNameList},
    {kStaticId, DlgKind::Text, "Darsteller:", 14, 193, 44, 8, 0},
    {ActorName, DlgKind::Edit, "", 62, 191, 120, 12, kEdit},
    {AddActor, DlgKind::PushButton, "Hinzufügen", 186, 190, 48, 14, dlgstyle::TabStop},
    {DeleteActors, DlgKind::PushButton, "Löschen", 238, 190, 48, 14, dlgstyle::TabStop},
};
inline constexpr DlgTemplate kTemplate = {149, "", kWidth, kHeight, dlgframe::Child, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg149
namespace FilmCastPage = Dlg149;

// The description: at most 2799 characters (the record field), Enter breaks the line.
namespace Dlg150 {
// Only the edit needs an id; the heading and the label use kStaticId.
enum Control : int { Description = 1059 };
// Like kNameLength, kept as a constant because the template holds no length.
inline constexpr int kDescriptionLength = 2799;
using namespace film_page;
// The edit fills the page below the label, from y 34 to 206, with MultiLine and VScroll added to
// the tab-stop base.
inline constexpr DlgControl kControls[] = {
    {kStaticId, DlgKind::PushButton, "<head><b> Kurzbeschreibung", 7, 5, 286, 12, 0},
    {kStaticId, DlgKind::Text, "Kurzbeschreibung zum Film (max. 3000 Zeichen)", 14, 22, 272, 8, 0},
    {Description, DlgKind::Edit, "", 14, 34, 272, 172, dlgstyle::MultiLine | dlgstyle::VScroll | kEdit},
};
inline constexpr DlgTemplate kTemplate = {150, "", kWidth, kHeight, dlgframe::Child, kControls};
static_assert(ValidDialogTemplate(kTemplate));
}  // namespace Dlg150
namespace FilmDescriptionPage = Dlg150;
