/*
 * Implements the two print commands, which turn command-line arguments into a PDF painted by the
 * program's Qt printing code. Each command first splits off --pdf and its one flag with
 * TakePrintOptions, then checks its remaining arguments and data. Only after that does it create a
 * PrintingApplication, so argument and data errors are reported without starting Qt. A
 * PdfFileProvider held by a ScopedPrintProvider is set up for the rest of the command, and
 * PrintedTo turns the printer's result and the file's presence into the exit status.
 * RegisterPrintCommands must run before the command line is dispatched.
 */
#include "cli/print/print_commands.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "app/folders.h"
#include "catalogue/display_text.h"
#include "catalogue/film.h"
#include "catalogue/film_list.h"
#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "cli/help_text.h"
#include "controls/fonts.h"
#include "controls/qt_file_path.h"
#include "controls/text_1252.h"
#include "print/cover_layout.h"
#include "print/list_model.h"
#include "print/list_printer.h"
#include "print/print_job.h"
#include "platform/codepage.h"

namespace {

// The printing code paints with Qt; a tool without a display gets an offscreen
// application for the command's duration, with the fonts the program installs.
class PrintingApplication {
public:
    PrintingApplication() {
        // When a Qt application already exists, nothing is created and app_ stays null, so
        // destroying this object leaves that application alone.
        if (QCoreApplication::instance()) return;
        // Qt's own notes (a missing runtime folder and the like) are no concern of the user's.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Only critical and fatal messages reach standard error; warnings, debug and info
            // messages are dropped.
            if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
        });
        // The arguments select Qt's offscreen platform, which paints without a display.
        app_ = std::make_unique<QApplication>(argc_, argv_);
        InstallProgramFonts();
    }

private:
    // These are writable buffers because QApplication takes char**; each array holds its literal
    // plus the terminating zero, e.g. 10 letters + 1 = 11.
    char name_[11] = "cinaro-cli", option_[10] = "-platform", platform_[10] = "offscreen";
    char* argv_[4] = {name_, option_, platform_, nullptr};
    int argc_ = 3;
    // QApplication keeps references to argc_ and argv_, and app_ is declared after them, so it is
    // destroyed while they are still valid.
    std::unique_ptr<QApplication> app_;
};

struct PrintOptions {
    std::string pdf;
    bool flag = false;  // --landscape or --xxl
    // Every argument that is neither --pdf with its value nor the flag, kept in order for the
    // command to check itself.
    std::vector<std::string> rest;
};

// Takes --pdf FILE and the command's one flag out of the arguments; false after a
// usage message on `err`.
bool TakePrintOptions(const std::vector<std::string>& args, const std::string& command, const char* flag,
                      PrintOptions& o, std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pdf") {
            // A missing value or an empty one is a usage error, e.g. "--pdf" as the last argument,
            // or "--pdf" followed by "".
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "Fehler: --pdf braucht den Namen der PDF-Datei.\n" << CommandUsage(command);
                return false;
            }
            // ++i consumes the value so it is not read as an argument; a repeated --pdf overwrites
            // the earlier one.
            o.pdf = ArgumentPath(args[++i]);
        } else if (args[i] == flag) {
            o.flag = true;
        } else {
            o.rest.push_back(args[i]);
        }
    }
    // --pdf is mandatory; without it nothing is printed.
    if (o.pdf.empty()) {
        err << "Fehler: " << command << " braucht --pdf DATEI.\n" << CommandUsage(command);
        return false;
    }
    return true;
}

// Printed, and the file is there (a file that cannot be written fails the job).
int PrintedTo(bool printed, const std::string& pdf, std::ostream& err) {
    // Checking for the file as well catches a job that reports success without writing; callers
    // treat a nonzero status as failure and return it.
    if (!printed || !QFileInfo(ToQtPath(FilePath(pdf))).isFile()) {
        err << "Fehler: Die PDF-Datei " << pdf << " konnte nicht geschrieben werden.\n";
        return kExitFailed;
    }
    return kExitOk;
}

// Builds the printer's model: headers and cells are converted with FromCp1252, and numeric columns
// are right-aligned. Each row is kept twice, as raw cells and as FilmListDisplayText, both aligned
// with the columns.
PrintableList PrintableFilmList(const FilmList& list) {
    PrintableList printable;
    for (size_t c = 0; c < list.columns.size(); ++c) {
        const bool number = ColumnSortKind(list.columns[c]) == SortKind::Number;
        // Relies on Headers() having at least one entry per column.
        printable.columns.push_back({FromCp1252(list.Headers()[c]), number ? LVCFMT_RIGHT : LVCFMT_LEFT});
    }
    for (const FilmRow& row : list.rows) {
        QStringList cells, display;
        for (const std::string& cell : row.cells) {
            cells << FromCp1252(cell);
            display << FromCp1252(FilmListDisplayText(cell));
        }
        printable.cells.push_back(cells);
        printable.display.push_back(display);
    }
    return printable;
}

}  // namespace

int RunPrintListCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    PrintOptions o;
    if (!TakePrintOptions(args, "print-list", "--landscape", o, err)) return kExitUsage;
    FilmList list;
    // A nonzero status from building the list is passed on unchanged.
    if (int status = BuildListFromOptions(o.rest, "print-list", list, err)) return status;
    // An empty list is refused as a failure instead of producing a blank PDF.
    if (list.rows.empty()) {
        err << "Fehler: Die Liste ist leer; es wurde nichts gedruckt.\n";
        return kExitFailed;
    }
    // Qt starts only after every check; the provider and scope below are declared later, so they
    // end before app does.
    PrintingApplication app;
    PdfFileProvider provider(ToQtPath(FilePath(o.pdf)));
    ScopedPrintProvider scope(&provider);
    const QString title = PrintTitleOfCaption(FromCp1252(list.Headline()));
    // Here o.flag means --landscape.
    if (int status = PrintedTo(PrintList(PrintableFilmList(list), title, o.flag), o.pdf, err)) return status;
    err << "PDF-Datei erstellt: " << o.pdf << " (" << list.rows.size() << " Film(e))\n";
    return kExitOk;
}

int RunPrintCoverCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    PrintOptions o;
    if (!TakePrintOptions(args, "print-cover", "--xxl", o, err)) return kExitUsage;
    // std::stoi reports in `used` how many characters it consumed; the check below demands the
    // whole argument, so "12a" (2 of 3) fails and so does "abc" (exception, used 0).
    int nummer = 0;
    size_t used = 0;
    if (o.rest.size() == 1) {
        try {
            nummer = std::stoi(o.rest[0], &used);
        } catch (const std::exception&) {
            used = 0;
        }
    }
    // Exactly one argument, wholly a number, at least 1; e.g. "0" and "-3" fail on nummer < 1.
    if (o.rest.size() != 1 || used != o.rest[0].size() || nummer < 1) {
        err << "Fehler: print-cover braucht genau eine Filmnummer ab 1.\n" << CommandUsage("print-cover");
        return kExitUsage;
    }
    CFilm film;
    if (!film.LoadByNummer(nummer)) {
        err << "Fehler: Einen Film mit der Nummer " << nummer << " gibt es nicht.\n";
        return kExitFailed;
    }
    if (film.GetCover().empty()) {
        err << "Fehler: Der Film " << nummer << " hat kein Cover.\n";
        return kExitFailed;
    }
    // With --xxl and no large cover, only a note is written and printing goes on.
    if (o.flag && !LargeCoverExists(film))
        err << "Hinweis: Das große Cover " << LargeCoverFileName(film).toStdString()
            << " fehlt; gedruckt wird das normale Cover.\n";

    PrintingApplication app;
    CPageDocument document;
    bool lowResolution = false;
    // On failure the message names the picture path chosen for the flag, or, when that is empty,
    // the cover path from the film record.
    if (!LayOutCover(film, o.flag, document, lowResolution)) {
        const QString chosen = CoverPicturePath(film, o.flag);
        err << "Fehler: Die Covergrafik "
            << (chosen.isEmpty() ? PicturePath(Cp1252ToUtf8(film.GetCover())) : chosen.toStdString())
            << " fehlt oder kann nicht gelesen werden.\n";
        return kExitFailed;
    }
    // Low resolution is only a note; the PDF is still written.
    if (lowResolution) err << "Hinweis: Die Auflösung der Covergrafik ist für einen guten Ausdruck zu gering.\n";
    PdfFileProvider provider(ToQtPath(FilePath(o.pdf)));
    ScopedPrintProvider scope(&provider);
    if (int status = PrintedTo(document.Print(true), o.pdf, err)) return status;
    err << "PDF-Datei erstellt: " << o.pdf << "\n";
    return kExitOk;
}

void RegisterPrintCommands() {
    RegisterCliCommand("print-list", RunPrintListCommand);
    RegisterCliCommand("print-cover", RunPrintCoverCommand);
}
