#pragma once
// Every command of the main window by name, and one table of what each command
// shows: its string (status-bar prompt, a line break, then the tool tip and toolbar
// label; the string's id is the command's id) and its 16-pixel icon (index into the
// command icon strip; -1 for none). Menus, toolbars, context menus and the
// navigation bar (resources/menus.h, resources/toolbars.h) refer to these ids.
#include <span>

namespace cmd {
inline constexpr int DetailView = 32772;
inline constexpr int FilmList = 32774;
inline constexpr int Options = 32776;
inline constexpr int NewFilm = 32778;
inline constexpr int CastMembers = 32781;
inline constexpr int Output = 32784;  // toolbar drop-down of the list
inline constexpr int ShowDetails = 32786;
inline constexpr int BackToList = 32787;
inline constexpr int Search = 32790;
inline constexpr int EditFilm = 32794;
inline constexpr int DeleteFilms = 32796;
inline constexpr int PrintList = 32805;
inline constexpr int LendFilms = 32808;
inline constexpr int ReturnFilms = 32810;
inline constexpr int ListFields = 32812;
inline constexpr int LentFilms = 32814;
inline constexpr int PrintCover = 32817;
inline constexpr int ExportCsv = 32823;
inline constexpr int Languages = 32825;
inline constexpr int Genres = 32827;
inline constexpr int Locations = 32829;
inline constexpr int Owners = 32831;
inline constexpr int Backup = 32833;
inline constexpr int Restore = 32835;
inline constexpr int RefreshOnline = 32837;
inline constexpr int Media = 32839;
inline constexpr int SearchDirector = 32844;
inline constexpr int ImportData = 32848;
inline constexpr int BuyOnline = 32852;
inline constexpr int ColourScheme = 32854;
inline constexpr int ScanBarcode = 32856;
inline constexpr int OnlineSources = 32900;
inline constexpr int ImportCollection = 32910;
inline constexpr int ShowOnNetwork = 32920;  // the web catalogue for phones
inline constexpr int NavigationList = 40002;
inline constexpr int Manual = 40004;
inline constexpr int About = 57664;
inline constexpr int Exit = 57665;
inline constexpr int ToggleToolBar = 59392;
inline constexpr int ToggleStatusBar = 59393;
}  // namespace cmd

struct CommandInfo {
    int id;
    int stringId;  // "prompt\ntool tip" in the string table
    int icon;      // command icon strip index, -1 for none
};

inline constexpr CommandInfo kCommands[] = {
    {cmd::DetailView, cmd::DetailView, -1},      {cmd::FilmList, cmd::FilmList, 36},
    {cmd::Options, cmd::Options, 27},            {cmd::NewFilm, cmd::NewFilm, 63},
    {cmd::CastMembers, cmd::CastMembers, 0},     {cmd::Output, cmd::Output, -1},
    {cmd::ShowDetails, cmd::ShowDetails, 62},    {cmd::BackToList, cmd::BackToList, 49},
    {cmd::Search, cmd::Search, 66},              {cmd::EditFilm, cmd::EditFilm, 64},
    {cmd::DeleteFilms, cmd::DeleteFilms, 65},    {cmd::PrintList, cmd::PrintList, 20},
    {cmd::LendFilms, cmd::LendFilms, 0},         {cmd::ReturnFilms, cmd::ReturnFilms, 12},
    {cmd::ListFields, cmd::ListFields, 60},      {cmd::LentFilms, cmd::LentFilms, 0},
    {cmd::PrintCover, cmd::PrintCover, 20},      {cmd::ExportCsv, cmd::ExportCsv, 46},
    {cmd::Languages, cmd::Languages, 33},        {cmd::Genres, cmd::Genres, 62},
    {cmd::Locations, cmd::Locations, 67},        {cmd::Owners, cmd::Owners, 68},
    {cmd::Backup, cmd::Backup, 3},               {cmd::Restore, cmd::Restore, 3},
    {cmd::RefreshOnline, cmd::RefreshOnline, 40}, {cmd::Media, cmd::Media, 26},
    {cmd::SearchDirector, cmd::SearchDirector, 66}, {cmd::ImportData, cmd::ImportData, 46},
    {cmd::BuyOnline, cmd::BuyOnline, 69},        {cmd::ColourScheme, cmd::ColourScheme, 70},
    {cmd::ScanBarcode, cmd::ScanBarcode, 21},    {cmd::NavigationList, cmd::NavigationList, -1},
    {cmd::OnlineSources, cmd::OnlineSources, 69},
    {cmd::Manual, cmd::Manual, 13},              {cmd::About, cmd::About, 4},
    {cmd::Exit, cmd::Exit, 43},                  {cmd::ToggleToolBar, cmd::ToggleToolBar, -1},
    {cmd::ToggleStatusBar, cmd::ToggleStatusBar, -1},
    {cmd::ImportCollection, 38240, 46},
    {cmd::ShowOnNetwork, cmd::ShowOnNetwork, 36},
};

// nullptr for an id that is not a command.
constexpr const CommandInfo* FindCommand(int id) {
    for (const CommandInfo& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}
// For compile-time checks: GCC 12 with -fsanitize=undefined takes the null test
// of FindCommand's pointer for a non-constant expression.
constexpr bool IsCommand(int id) {
    for (const CommandInfo& c : kCommands)
        if (c.id == id) return true;
    return false;
}
