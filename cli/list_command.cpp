#include <sys/stat.h>

#include <charconv>
#include <fstream>

#include "app/folders.h"
#include "app/global_daten.h"
#include "catalogue/film_list.h"
#include "cli/cli.h"
#include "exchange/csv_export.h"
#include "platform/codepage.h"

namespace {

struct ListOptions {
    int mode = -1;
    int select = 0;
    bool hasSelect = false;
    std::vector<int> columns;
    int sort = -1;
    bool hasTitle = false, hasCast = false, description = false;
    std::string title, cast;
};

bool ParseNumber(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, value);
    return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

bool ParseColumn(const std::string& text, int& column) {
    return ParseNumber(text, column) && column >= 0 && column < kListColumnCount;
}

bool ParseOptions(const std::vector<std::string>& args, size_t at, ListOptions& o, std::ostream& err) {
    for (; at < args.size(); ++at) {
        const std::string& a = args[at];
        auto value = [&](const char* what) -> const std::string* {
            if (at + 1 < args.size()) return &args[++at];
            err << "Fehler: " << a << " braucht " << what << ".\n";
            return nullptr;
        };
        const std::string* v = nullptr;
        if (a == "--mode") {
            if (!(v = value("eine Zahl von 0 bis 6"))) return false;
            if (!ParseNumber(*v, o.mode) || o.mode < 0 || o.mode > 6) {
                err << "Fehler: Der Modus muss eine Zahl von 0 bis 6 sein, nicht \"" << *v << "\".\n";
                return false;
            }
        } else if (a == "--select") {
            if (!(v = value("eine Zahl"))) return false;
            if (!ParseNumber(*v, o.select)) {
                err << "Fehler: Die Auswahl muss eine Zahl sein, nicht \"" << *v << "\".\n";
                return false;
            }
            o.hasSelect = true;
        } else if (a == "--columns") {
            if (!(v = value("eine Liste von Spalten"))) return false;
            o.columns.clear();
            size_t start = 0;
            for (;;) {
                size_t comma = v->find(',', start);
                std::string piece = v->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                int column;
                if (!ParseColumn(piece, column)) {
                    err << "Fehler: \"" << piece << "\" ist keine Spalte (0 bis 15).\n";
                    return false;
                }
                o.columns.push_back(column);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--sort") {
            if (!(v = value("eine Spalte"))) return false;
            if (!ParseColumn(*v, o.sort)) {
                err << "Fehler: \"" << *v << "\" ist keine Spalte (0 bis 15).\n";
                return false;
            }
        } else if (a == "--title") {
            if (!(v = value("einen Suchtext"))) return false;
            o.title = Utf8ToCp1252(*v);
            o.hasTitle = true;
        } else if (a == "--cast") {
            if (!(v = value("einen Namen"))) return false;
            o.cast = Utf8ToCp1252(*v);
            o.hasCast = true;
        } else if (a == "--description") {
            o.description = true;
        } else {
            err << "Fehler: Unbekannte Option \"" << a << "\".\n";
            return false;
        }
    }
    if (o.hasTitle && o.hasCast) {
        err << "Fehler: --title und --cast schließen sich aus.\n";
        return false;
    }
    return true;
}

// Builds the list as the film list view would show it; false with a message
// on `err` when the options do not fit together.
bool BuildList(const ListOptions& o, FilmList& list, std::ostream& err) {
    struct stat st;
    std::string data = DataPath("");
    if (stat(data.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err << "Fehler: Der Datenordner " << data << " fehlt.\n";
        return false;
    }
    CGlobalDaten settings;
    bool searching = o.hasTitle || o.hasCast;
    int mode = o.mode >= 0 ? o.mode : searching ? int(kModeSearch) : settings.GetInt("ListePage", 0);
    if (mode < 0 || mode > 6) {
        err << "Fehler: Der gespeicherte Modus " << mode << " ist ungültig; bitte --mode angeben.\n";
        return false;
    }
    if (searching && mode != kModeSearch) {
        err << "Fehler: --title und --cast gelten nur im Modus 6.\n";
        return false;
    }
    if (o.hasSelect && (mode < kModeGenre || mode > kModeFsk)) {
        err << "Fehler: --select gilt nur in den Modi 1 bis 4.\n";
        return false;
    }
    list.mode = mode;
    list.selection.genre = settings.GetInt("ListeGenre", 0);
    list.selection.medium = settings.GetInt("ListeMedium", 0);
    list.selection.owner = settings.GetInt("ListeBesitzer", 0);
    list.selection.ageClass = settings.GetInt("ListeFSK", 0);
    if (o.hasSelect) {
        int* slot[] = {nullptr, &list.selection.genre, &list.selection.medium, &list.selection.owner,
                       &list.selection.ageClass};
        *slot[mode] = o.select;
    }
    if (o.columns.empty()) {
        list.columns = ShownColumnsFromSettings(mode);
    } else {
        std::array<bool, kListColumnCount> flags{};
        for (int c : o.columns) flags[c] = true;
        list.columns = ShownColumns(flags, mode);
    }
    FilmSearch().Clear();
    if (o.hasTitle) FilmSearch().SetTitleSearch(o.title, o.description);
    if (o.hasCast) FilmSearch().SetCastSearch(o.cast);
    list.FillList();
    if (o.sort >= 0) {
        int index = -1;
        for (size_t i = 0; i < list.columns.size(); ++i)
            if (list.columns[i] == o.sort) index = static_cast<int>(i);
        if (index < 0) {
            err << "Fehler: Die Spalte " << o.sort << " wird nicht angezeigt.\n";
            return false;
        }
        list.SortBy(index);
    }
    return true;
}

std::string ListCsv(const FilmList& list) {
    return CsvDocument(list.Headers(), list.rows.size(),
                       [&](size_t i) -> const CsvRow& { return list.rows[i].cells; });
}

}  // namespace

int RunListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ListOptions o;
    FilmList list;
    if (!ParseOptions(args, 0, o, err) || !BuildList(o, list, err)) return 1;
    out << ListCsv(list);
    out.flush();
    return out ? 0 : 1;
}

int RunExportCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    if (args.empty() || args[0].rfind("--", 0) == 0) {
        err << "Fehler: export braucht den Namen der CSV-Datei.\n";
        return 1;
    }
    ListOptions o;
    FilmList list;
    if (!ParseOptions(args, 1, o, err) || !BuildList(o, list, err)) return 1;
    std::vector<CsvRow> rows;
    for (const FilmRow& row : list.rows) rows.push_back(row.cells);
    if (!ExportCsv(args[0], list.Headers(), rows)) {
        err << "Fehler: Die Datei " << args[0] << " konnte nicht geschrieben werden.\n";
        return 1;
    }
    err << "CSV-Datei erstellt: " << args[0] << " (" << list.rows.size() << " Film(e))\n";
    return 0;
}
