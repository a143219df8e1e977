#pragma once
// Menus as data over the command ids of resources/commands.h: the views' menu bars,
// the context menus, the toolbar drop-down and the navigation bar's groups. A menu is
// a row of popups, a popup a list of items; an item with command 0 is a separator.
// Every item carries its own text, because one command reads differently in
// different menus ("&Daten ändern", "&Filmdaten ändern").
#include <span>

#include "resources/commands.h"

struct MenuItem {
    int command;       // 0: separator
    const char* text;  // UTF-8, "&" before the access key; nullptr for a separator
};

struct MenuPopup {
    const char* text;  // menu bar title or navigation group; "" for a context menu
    std::span<const MenuItem> items;
};

struct MenuTable {
    int id;
    std::span<const MenuPopup> popups;  // a context menu or drop-down has one
};

namespace menu_items {
inline constexpr MenuItem Separator = {0, nullptr};
inline constexpr MenuItem FilmList = {cmd::FilmList, "&Filmliste"};
inline constexpr MenuItem LentFilms = {cmd::LentFilms, "&Verliehen"};
inline constexpr MenuItem Search = {cmd::Search, "Suchen"};
inline constexpr MenuItem Backup = {cmd::Backup, "Daten &sichern"};
inline constexpr MenuItem Restore = {cmd::Restore, "Daten &wiederherstellen"};
inline constexpr MenuItem Options = {cmd::Options, "&Optionen"};
inline constexpr MenuItem BackToList = {cmd::BackToList, "&Zurück zur Liste"};
inline constexpr MenuItem Exit = {cmd::Exit, "&Beenden"};
inline constexpr MenuItem NewFilm = {cmd::NewFilm, "&Neuer Film"};
inline constexpr MenuItem EditData = {cmd::EditFilm, "&Daten ändern"};
inline constexpr MenuItem EditFilmData = {cmd::EditFilm, "&Filmdaten ändern"};
inline constexpr MenuItem DeleteFilms = {cmd::DeleteFilms, "Film(e) &löschen"};
inline constexpr MenuItem ShowDetails = {cmd::ShowDetails, "&Details anzeigen"};
inline constexpr MenuItem LendFilms = {cmd::LendFilms, "Fil&m(e) verleihen"};
inline constexpr MenuItem ReturnFilms = {cmd::ReturnFilms, "&Verleih zurück"};
inline constexpr MenuItem BuyOnline = {cmd::BuyOnline, "&Bei Amazon kaufen"};
inline constexpr MenuItem PrintCover = {cmd::PrintCover, "&Cover drucken"};
inline constexpr MenuItem RefreshOnline = {cmd::RefreshOnline, "N&eu übertragen"};
inline constexpr MenuItem PrintList = {cmd::PrintList, "Liste &drucken"};
inline constexpr MenuItem ExportCsv = {cmd::ExportCsv, "&CSV-Datei"};

inline constexpr MenuItem kView[] = {{cmd::ToggleToolBar, "&Symbolleiste"}, {cmd::ToggleStatusBar, "Status&leiste"}};
inline constexpr MenuItem kHelp[] = {{cmd::About, "&Info über Cinaro..."}};
}  // namespace menu_items

// 128: the frame's menu before the first view.
namespace menu128 {
using namespace menu_items;
inline constexpr MenuItem kProgram[] = {
    {cmd::DetailView, "&Detailansicht"}, Options, FilmList, LentFilms, Separator, Exit};
inline constexpr MenuItem kHelp[] = {{cmd::About, "&Info über cinaro..."}};
inline constexpr MenuPopup kPopups[] = {{"&Programm", kProgram}, {"&Ansicht", kView}, {"&Hilfe", kHelp}};
}  // namespace menu128
inline constexpr MenuTable kMenu128 = {128, menu128::kPopups};

// 133: the detail view.
namespace menu133 {
using namespace menu_items;
inline constexpr MenuItem kProgram[] = {FilmList, {cmd::LentFilms, "Verleihliste"}, Search, Separator, Backup, Restore,
                                        Options, Separator, BackToList, Separator, Exit};
inline constexpr MenuItem kFilm[] = {NewFilm, EditData, Separator, PrintCover, Separator, RefreshOnline, Separator,
                                     BuyOnline};
inline constexpr MenuPopup kPopups[] = {
    {"&Programm", kProgram}, {"&Film", kFilm}, {"&Ansicht", kView}, {"&Hilfe", kHelp}};
}  // namespace menu133
inline constexpr MenuTable kMenu133 = {133, menu133::kPopups};

// 134: the options view.
namespace menu134 {
using namespace menu_items;
inline constexpr MenuItem kProgram[] = {FilmList, LentFilms, Search, Separator, Backup, Restore,
                                        Separator, BackToList, Separator, Exit};
inline constexpr MenuItem kOptions[] = {{cmd::CastMembers, "&Darsteller"}, {cmd::Languages, "&Sprachen"},
                                        {cmd::Genres, "&Genre einstellen"}, {cmd::Locations, "&Lagerorte"},
                                        {cmd::Owners, "&Besitzer"},          {cmd::Media, "&Medium"},
                                        {cmd::ColourScheme, "&Farbschema"}};
inline constexpr MenuItem kImport[] = {{cmd::ImportData, "Daten &importieren"},
                                       {cmd::ImportCollection, "&Sammlung übernehmen..."}};
inline constexpr MenuPopup kPopups[] = {{"&Programm", kProgram}, {"&Optionen", kOptions}, {"&Import", kImport},
                                        {"&Ansicht", kView},     {"&Hilfe", kHelp}};
}  // namespace menu134
inline constexpr MenuTable kMenu134 = {134, menu134::kPopups};

// Access keys: where two items of one popup would share a letter ("Status&leiste",
// "&Listenfelder"; "&Bei Amazon kaufen", "&Barcode scannen") the later one moves to another
// letter, so the key picks its item at once instead of cycling between the two.

// 135: the film list.
namespace menu135 {
using namespace menu_items;
inline constexpr MenuItem kProgram[] = {FilmList, LentFilms, Search, Separator, Backup, Restore, Options, Separator, Exit};
inline constexpr MenuItem kFilm[] = {NewFilm,   EditFilmData, DeleteFilms, Separator, ShowDetails,
                                     Separator, LendFilms,    ReturnFilms, Separator, BuyOnline,
                                     Separator, {cmd::ScanBarcode, "Barcode &scannen"}};
inline constexpr MenuItem kOutput[] = {PrintList, ExportCsv};
inline constexpr MenuItem kListView[] = {kView[0], kView[1], Separator, {cmd::ListFields, "Listen&felder"}};
inline constexpr MenuItem kListHelp[] = {kHelp[0], Separator, {cmd::Manual, "&Handbuch"}};
inline constexpr MenuPopup kPopups[] = {{"&Programm", kProgram}, {"&Film", kFilm}, {"A&usgabe", kOutput},
                                        {"&Ansicht", kListView}, {"&Hilfe", kListHelp}};
}  // namespace menu135
inline constexpr MenuTable kMenu135 = {135, menu135::kPopups};

// 132: the navigation bar's groups.
namespace menu132 {
inline constexpr MenuItem kDvd[] = {{cmd::NewFilm, "Neuer Film"},
                                    {cmd::FilmList, "Filmlisten"},
                                    {cmd::LentFilms, "Verliehen"},
                                    {cmd::Search, "Suchen"}};
inline constexpr MenuItem kOptions[] = {{cmd::Options, "Einstellungen"}, {cmd::Exit, "Beenden"}};
inline constexpr MenuPopup kPopups[] = {{"DVD", kDvd}, {"Optionen", kOptions}};
}  // namespace menu132
inline constexpr MenuTable kMenu132 = {132, menu132::kPopups};

// 151: context menu of the film list.
namespace menu151 {
using namespace menu_items;
inline constexpr MenuItem kItems[] = {NewFilm,   EditFilmData, DeleteFilms, Separator, ShowDetails,
                                      Separator, LendFilms,    ReturnFilms, Separator, BuyOnline};
inline constexpr MenuPopup kPopups[] = {{"", kItems}};
}  // namespace menu151
inline constexpr MenuTable kMenu151 = {151, menu151::kPopups};

// 159: the list toolbar's "Ausgabe" drop-down.
namespace menu159 {
using namespace menu_items;
inline constexpr MenuItem kItems[] = {PrintList, ExportCsv};
inline constexpr MenuPopup kPopups[] = {{"", kItems}};
}  // namespace menu159
inline constexpr MenuTable kMenu159 = {159, menu159::kPopups};

// 161: context menu of the detail view.
namespace menu161 {
using namespace menu_items;
inline constexpr MenuItem kItems[] = {EditData, RefreshOnline, Separator, PrintCover, Separator, BuyOnline};
inline constexpr MenuPopup kPopups[] = {{"", kItems}};
}  // namespace menu161
inline constexpr MenuTable kMenu161 = {161, menu161::kPopups};

// Every menu's items are commands of the command table.
constexpr bool MenuUsesKnownCommands(const MenuTable& menu) {
    for (const MenuPopup& popup : menu.popups)
        for (const MenuItem& item : popup.items)
            if (item.command != 0 && (!IsCommand(item.command) || !item.text)) return false;
    return true;
}
static_assert(MenuUsesKnownCommands(kMenu128) && MenuUsesKnownCommands(kMenu132) &&
              MenuUsesKnownCommands(kMenu133) && MenuUsesKnownCommands(kMenu134) &&
              MenuUsesKnownCommands(kMenu135) && MenuUsesKnownCommands(kMenu151) &&
              MenuUsesKnownCommands(kMenu159) && MenuUsesKnownCommands(kMenu161));
