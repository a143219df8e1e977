/*
 * Parses the arguments of import-collection into a file name and CollectionImportOptions, then
 * runs ImportCollection on the file resolved against the start directory. A counter line on
 * standard error shows progress when that is a terminal. The Windows-1252 report, or the error
 * text when nothing could be read, is converted to UTF-8 for output.
 */
#include "cli/import_collection_command.h"

#include <cstdio>

#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "cli/help_text.h"
#include "exchange/collection_import.h"
#include "platform/codepage.h"

namespace {

int UsageError(std::ostream& err, const std::string& what) {
    err << "Fehler: " << what << "\n" << CommandUsage("import-collection");
    return kExitUsage;
}

}  // namespace

int RunImportCollectionCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    CollectionImportOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and advances i past it; returns false when
        // the option is the last argument.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--format") {
            if (!value(v) || !CollectionFormatFromName(v, options.format))
                return UsageError(err, "--format braucht tellico, gcstar, griffith, datacrow, xml oder csv.");
        } else if (a == "--images") {
            if (!value(v) || v.empty()) return UsageError(err, "--images braucht einen Ordner.");
            // The folder is resolved against the start directory because the process now runs in
            // the program folder.
            options.imagesFolder = ArgumentPath(v);
        } else if (a == "--duplicates") {
            if (!value(v) || (v != "skip" && v != "keep"))
                return UsageError(err, "--duplicates braucht skip oder keep.");
            options.keepDuplicates = v == "keep";
        } else if (a == "--dry-run") {
            options.dryRun = true;
        } else if (file.empty() && !a.empty() && a[0] != '-') {
            file = a;
        } else {
            return UsageError(err, "Unerwartetes Argument \"" + a + "\".");
        }
    }
    if (file.empty()) return UsageError(err, "import-collection braucht den Namen der Sammlungsdatei.");

    const bool terminal = ProgressToTerminal();
    std::function<void(int)> progress;
    if (terminal)
        progress = [](int done) {
            // \r returns to the line start and \033[K clears the rest, so each count overwrites
            // the previous one.
            std::fprintf(stderr, "\r%d Filme übernommen\033[K", done);
            std::fflush(stderr);
        };
    CollectionReport report;
    const bool ok = ImportCollection(ArgumentPath(file), options, report, progress);
    // A newline is added only when a count was printed, so the report starts on a fresh line.
    if (terminal && report.stored > 0) std::fputc('\n', stderr);
    // Only a failure that read nothing and carries an error text ends with just that message;
    // every other outcome, failures included, prints the report.
    if (!ok && report.read == 0 && !report.error.empty()) {
        err << "Fehler: " << Cp1252ToUtf8(report.error) << "\n";
        return kExitFailed;
    }
    out << Cp1252ToUtf8(CollectionReportText(report, options.dryRun));
    return ok ? kExitOk : kExitFailed;
}
