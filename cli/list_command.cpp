/*
 * Builds the film list the film list view would show and hands it to three commands: list prints
 * it as text, CSV or JSON, export writes a CSV file, and BuildListFromOptions serves another
 * printing command. Each command parses its arguments into a ListOptions with ParseOptions.
 * BuildList then checks the data folder, resolves the mode from the options or the saved settings,
 * loads the saved selections and fills and sorts a FilmList. The output step differs per command.
 * Usage errors return kExitUsage after the command's usage text; missing data and write failures
 * return kExitFailed.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "app/folders.h"
#include "app/global_daten.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"
#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "cli/help_text.h"
#include "cli/list_names.h"
#include "cli/list_output.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/heap_reserve.h"
#include "storage/record_file.h"

namespace {

// Parsed command-line options. A field keeps its default when its option is absent, and a repeated
// option overwrites the earlier value.
struct ListOptions {
    // -1 means no --mode; BuildList then picks search or the saved mode.
    int mode = -1;
    std::string select;  // resolved once the mode is known
    bool hasSelect = false;
    std::vector<int> columns;
    // Column number to sort by, or -1 for the list's own order.
    int sort = -1;
    bool hasTitle = false, hasCast = false, description = false;
    std::string title, cast;
    bool hasFormat = false;
    ListFormat format = ListFormat::Csv;
    bool utf8File = false;  // export only
};

// The heap a list of the whole catalogue takes at most: rows, cells, sort
// keys and the output text, measured at 100 000 films, with room to spare.
size_t ListHeapBytes() {
    // 30 MiB is the floor; at 600 bytes a film it is exceeded only above 52 428 films, and 100 000
    // films reserve 60 000 000 bytes.
    constexpr size_t kBase = 30u << 20, kPerFilm = 600;
    CFilm film;
    CBase* file = film.GetFile();
    // Without a record file the count is 0 and the floor applies.
    const int films = file ? file->RecordCount() : 0;
    return std::max(kBase, static_cast<size_t>(std::max(films, 0)) * kPerFilm);
}

// Which command's options are parsed: list has --format, export --encoding, the
// print command neither.
enum class OptionSet { List, Export, Print };

// Parses the options of the command from `at` on; false with a message on `err`
// for a usage error.
bool ParseOptions(const std::vector<std::string>& args, size_t at, OptionSet set, ListOptions& o,
                  std::ostream& err) {
    // Options are read in order; an option that takes a value moves `at` past that value.
    for (; at < args.size(); ++at) {
        const std::string& a = args[at];
        auto value = [&](const char* what) -> const std::string* {
            // Increments `at` so the loop's own ++at skips the consumed value; nullptr when the
            // option is the last argument.
            if (at + 1 < args.size()) return &args[++at];
            err << "Fehler: " << a << " braucht " << what << ".\n";
            return nullptr;
        };
        const std::string* v = nullptr;
        if (a == "--mode") {
            if (!(v = value("einen Modus"))) return false;
            if (!ParseListMode(*v, o.mode)) {
                err << "Fehler: Unbekannter Modus \"" << *v << "\"; möglich sind " << ListModeNames()
                    << " oder 0 bis 6.\n";
                return false;
            }
        } else if (a == "--select") {
            if (!(v = value("einen Eintrag"))) return false;
            o.select = *v;
            o.hasSelect = true;
        } else if (a == "--columns") {
            if (!(v = value("eine Liste von Spalten"))) return false;
            // A later --columns replaces an earlier one instead of adding to it.
            o.columns.clear();
            size_t start = 0;
            for (;;) {
                size_t comma = v->find(',', start);
                std::string piece = v->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                int column;
                if (!ParseListColumn(piece, column)) {
                    err << "Fehler: \"" << piece << "\" ist keine Spalte (Namen und Nummern: cinaro-cli help list).\n";
                    return false;
                }
                // Duplicates are dropped and the first position is kept: "1,3,1" gives columns 1
                // and 3.
                if (std::find(o.columns.begin(), o.columns.end(), column) == o.columns.end())
                    o.columns.push_back(column);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--sort") {
            if (!(v = value("eine Spalte"))) return false;
            if (!ParseListColumn(*v, o.sort)) {
                err << "Fehler: \"" << *v << "\" ist keine Spalte (Namen und Nummern: cinaro-cli help list).\n";
                return false;
            }
        } else if (a == "--title") {
            if (!(v = value("einen Suchtext"))) return false;
            // Search texts are converted to Windows-1252, the encoding the catalogue compares in.
            o.title = Utf8ToCp1252(*v);
            o.hasTitle = true;
        } else if (a == "--cast") {
            if (!(v = value("einen Namen"))) return false;
            o.cast = Utf8ToCp1252(*v);
            o.hasCast = true;
        } else if (a == "--description") {
            o.description = true;
        } else if (a == "--format" && set == OptionSet::List) {
            if (!(v = value("text, csv oder json"))) return false;
            if (*v == "text") o.format = ListFormat::Text;
            else if (*v == "csv") o.format = ListFormat::Csv;
            else if (*v == "json") o.format = ListFormat::Json;
            else {
                err << "Fehler: Unbekanntes Format \"" << *v << "\"; möglich sind text, csv und json.\n";
                return false;
            }
            o.hasFormat = true;
        } else if (a == "--encoding" && set == OptionSet::Export) {
            if (!(v = value("windows-1252 oder utf-8"))) return false;
            std::string e = Cp1252ToLower(*v);
            if (e == "utf-8" || e == "utf8") o.utf8File = true;
            else if (e == "windows-1252" || e == "cp1252") o.utf8File = false;
            else {
                err << "Fehler: Unbekannte Kodierung \"" << *v << "\"; möglich sind windows-1252 und utf-8.\n";
                return false;
            }
        } else {
            err << "Fehler: Unbekannte Option \"" << a << "\".\n";
            return false;
        }
    }
    // The cross-option rules are checked only after every argument is read, so the order of the
    // options does not matter.
    if (o.hasTitle && o.hasCast) {
        err << "Fehler: --title und --cast schließen sich aus.\n";
        return false;
    }
    if (o.description && !o.hasTitle) {
        err << "Fehler: --description gilt nur mit --title.\n";
        return false;
    }
    return true;
}

// The columns in the order given: a title column first when "Filmtitel" is
// not among them, and the lent list always shows its two lending columns.
std::vector<int> GivenColumns(const std::vector<int>& given, int mode) {
    std::vector<int> columns;
    // Either title column counts as a title: given {3} becomes {TitleAndDirector, 3}, while a list
    // that already contains Title stays as given.
    const int title = ColumnNumber(FilmColumn::Title), both = ColumnNumber(FilmColumn::TitleAndDirector);
    bool hasTitle = std::find(given.begin(), given.end(), title) != given.end();
    if (!hasTitle && std::find(given.begin(), given.end(), both) == given.end()) columns.push_back(both);
    columns.insert(columns.end(), given.begin(), given.end());
    // Lending columns the user listed stay where they are; only missing ones are appended.
    if (mode == kModeLent)
        for (int c : {ColumnNumber(FilmColumn::LentOn), ColumnNumber(FilmColumn::LentTo)})
            if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
    return columns;
}

// Builds the list as the film list view would show it; an exit status other
// than 0 after a message on `err`.
int BuildList(const ListOptions& o, FilmList& list, std::ostream& err) {
    struct stat st;
    std::string data = DataPath("");
    // A missing or non-directory data folder fails before any settings or records are touched.
    if (stat(data.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err << "Fehler: Der Datenordner " << data << " fehlt.\n";
        return kExitFailed;
    }
    // Rows, their texts and sort keys of a large catalogue take megabytes.
    ReserveHeapInHugePages(ListHeapBytes());
    CGlobalDaten settings;
    bool searching = o.hasTitle || o.hasCast;
    // An explicit --mode wins; otherwise --title or --cast implies search, and without either the
    // saved list page is used, with 0 when nothing is saved.
    int mode = o.mode >= 0 ? o.mode : searching ? int(kModeSearch) : settings.GetInt("ListePage", 0);
    // Only the saved value can be out of range here, because ParseListMode already rejected bad
    // --mode values; so this is kExitFailed rather than a usage error.
    if (mode < 0 || mode > 6) {
        err << "Fehler: Der gespeicherte Modus " << mode << " ist ungültig; bitte --mode angeben.\n";
        return kExitFailed;
    }
    if (searching && mode != kModeSearch) {
        err << "Fehler: --title und --cast gelten nur im Modus search.\n";
        return kExitUsage;
    }
    // --select only works with the four modes that have a selection; other modes return
    // kExitUsage.
    if (o.hasSelect && (mode < kModeGenre || mode > kModeFsk)) {
        err << "Fehler: --select gilt nur in den Modi genre, medium, owner und fsk.\n";
        return kExitUsage;
    }
    list.mode = mode;
    // All four selections start from the saved settings, so --select changes only the one that
    // belongs to the current mode.
    list.selection.genre = settings.GetInt("ListeGenre", 0);
    list.selection.medium = settings.GetInt("ListeMedium", 0);
    list.selection.owner = settings.GetInt("ListeBesitzer", 0);
    list.selection.ageClass = settings.GetInt("ListeFSK", 0);
    if (o.hasSelect) {
        // Indexed by mode: entry 0 is unused and the rest follow the genre, medium, owner and fsk
        // order. Only those modes get this far.
        int* slot[] = {nullptr, &list.selection.genre, &list.selection.medium, &list.selection.owner,
                       &list.selection.ageClass};
        if (!ParseListSelection(o.select, mode, *slot[mode])) {
            err << "Fehler: \"" << o.select << "\" ist kein Eintrag dieser Liste.\n";
            return kExitUsage;
        }
    }
    list.columns = o.columns.empty() ? ShownColumnsFromSettings(mode) : GivenColumns(o.columns, mode);
    // A sort column that is not shown is filled along and dropped after sorting.
    bool hiddenSort = o.sort >= 0 && std::find(list.columns.begin(), list.columns.end(), o.sort) == list.columns.end();
    if (hiddenSort) list.columns.push_back(o.sort);
    // The search criteria are reset first so that only this command's --title or --cast applies to
    // FillList.
    FilmSearch().Clear();
    if (o.hasTitle) FilmSearch().SetTitleSearch(o.title, o.description);
    if (o.hasCast) FilmSearch().SetCastSearch(o.cast);
    list.FillList();
    if (o.sort >= 0) {
        auto at = std::find(list.columns.begin(), list.columns.end(), o.sort);
        // SortBy takes a position in list.columns, not a column number, so the column is looked up
        // first.
        list.SortBy(static_cast<int>(at - list.columns.begin()));
    }
    if (hiddenSort) {
        list.columns.pop_back();
        // Every row loses its last cell to match the dropped sort column.
        for (FilmRow& row : list.rows) row.cells.pop_back();
    }
    return kExitOk;
}

}  // namespace

// Uses the print option set, which has neither --format nor --encoding. The caller supplies the
// command name for the usage text and sets up the FilmList, including firstLinesOnly.
int BuildListFromOptions(const std::vector<std::string>& args, const std::string& command, FilmList& list,
                         std::ostream& err) {
    ListOptions o;
    if (!ParseOptions(args, 0, OptionSet::Print, o, err)) {
        err << CommandUsage(command);
        return kExitUsage;
    }
    return BuildList(o, list, err);
}

int RunListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ListOptions o;
    if (!ParseOptions(args, 0, OptionSet::List, o, err)) {
        err << CommandUsage("list");
        return kExitUsage;
    }
    FilmList list;
    list.firstLinesOnly = true;  // every format shows display texts
    // A non-zero status from BuildList is passed on unchanged; its message is already on err.
    if (int status = BuildList(o, list, err)) return status;
    // Without --format, a terminal on standard output gets aligned text and a pipe or file gets
    // CSV.
    ListFormat format = o.hasFormat ? o.format : (isatty(1) ? ListFormat::Text : ListFormat::Csv);
    // JSON is already UTF-8. Text and CSV are Windows-1252 and are converted only when the locale
    // asks for UTF-8.
    std::string text = format == ListFormat::Json   ? ListAsJson(list)
                       : format == ListFormat::Text ? ToOutputEncoding(ListAsText(list), LocaleWantsUtf8())
                                                    : ToOutputEncoding(ListAsCsv(list), LocaleWantsUtf8());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    // The stream is checked after the flush, so write errors surface here as kExitFailed.
    if (!out) {
        err << "Fehler: Die Liste konnte nicht ausgegeben werden.\n";
        return kExitFailed;
    }
    return kExitOk;
}

int RunExportCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    // The file name must come first and must not look like an option; options are parsed from
    // index 1 on.
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        err << "Fehler: export braucht den Namen der CSV-Datei.\n" << CommandUsage("export");
        return kExitUsage;
    }
    ListOptions o;
    if (!ParseOptions(args, 1, OptionSet::Export, o, err)) {
        err << CommandUsage("export");
        return kExitUsage;
    }
    FilmList list;
    list.firstLinesOnly = true;  // the CSV fields are display texts
    if (int status = BuildList(o, list, err)) return status;
    // Export keeps the CSV document's CR LF line ends, unlike the list command's CSV output.
    std::string csv = ListCsvDocument(list);
    // Spreadsheets recognise UTF-8 by its byte order mark.
    if (o.utf8File) csv = "\xEF\xBB\xBF" + Cp1252ToUtf8(csv);
    std::string path = ArgumentPath(args[0]);
    // The file is written as a whole in one step, so a failure reports kExitFailed and changes
    // nothing else.
    if (!WriteFileAtomically(path, csv)) {
        err << "Fehler: Die Datei " << path << " konnte nicht geschrieben werden.\n";
        return kExitFailed;
    }
    // The confirmation goes to err; the out stream is not used by export.
    err << "CSV-Datei erstellt: " << path << " (" << list.rows.size() << " Film(e))\n";
    return kExitOk;
}
