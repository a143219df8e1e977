/*
 * Runs the import command: it parses the file name and the --column and --source options, reads
 * the file's header to choose the title column, reads the titles and hands them to a CImportRun.
 * The run works on its own; this thread polls it every 50 ms and asks it to stop once a SIGINT
 * handler has set g_interrupted. The previous SIGINT handler is restored afterwards. Counts and
 * warnings go straight to standard error. The exit status is chosen from storage failure,
 * interruption and failed lookups.
 */
#include "cli/import_command.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <chrono>
#include <thread>

#include "app/text_ids.h"
#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "cli/help_text.h"
#include "exchange/import_engine.h"
#include "online/film_source.h"
#include "online/online_client.h"
#include "online/source_settings.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {


// Written only by OnInterrupt and polled by the wait loop in RunImportCommand; sig_atomic_t makes
// the write safe inside a signal handler.
volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

// Prints a message (Windows-1252) as UTF-8 on standard error.
void Say(const std::string& text) { std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str()); }

// At most 9 digits keeps atoi within int: 999999999 is below 2147483647. Signs, spaces and empty
// text are refused.
bool ParseColumn(const std::string& text, int& column) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return false;
    column = std::atoi(text.c_str());
    return true;
}

int UsageError(const char* what) {
    std::fprintf(stderr, "Fehler: %s\n%s", what, CommandUsage("import").c_str());
    return kExitUsage;
}

// One line on the terminal, rewritten for every title: count, share, title.
void ShowProgress(int done, int total, const std::string& title) {
    // Example: 3 of 8 done gives 300 / 8 = 37 %; with no titles at all, 100 is shown.
    int percent = total > 0 ? done * 100 / total : 100;
    // The title is cut before conversion: Windows-1252 has one byte per character, so 60 bytes are
    // 60 characters and no UTF-8 sequence is split.
    std::string shown = Cp1252ToUtf8(title.substr(0, 60));
    std::fprintf(stderr, "\r%d von %d (%d %%) %s\033[K", done, total, percent, shown.c_str());
    std::fflush(stderr);
}

}  // namespace

// Gets no streams; every message goes to standard error through Say or fprintf.
int RunImportCommand(const std::vector<std::string>& args) {
    std::string file;
    int column = -1;
    int onlyQuelle = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--source") {
            // SourceFromName returns a negative value for a name it does not know, which counts as
            // a usage error here.
            if (i + 1 >= args.size() || (onlyQuelle = SourceFromName(args[i + 1])) < 0)
                return UsageError("--source braucht eine Quelle: tmdb, wikidata oder cinaro.");
            ++i;
        } else if (args[i] == "--column") {
            if (i + 1 >= args.size() || !ParseColumn(args[i + 1], column))
                return UsageError("--column braucht die Nummer einer Spalte (ab 0).");
            ++i;
        } else if (file.empty() && !args[i].empty() && args[i][0] != '-') {
            file = args[i];
        } else {
            std::string what = "Unerwartetes Argument \"" + args[i] + "\".";
            return UsageError(what.c_str());
        }
    }
    if (file.empty()) return UsageError("import braucht den Namen der Importdatei.");
    // Resolved against the start directory, since the process now runs in the program folder.
    file = ArgumentPath(file);
    // File names on the command line are UTF-8; the core keeps Windows-1252.
    ImportHeader header;
    if (!ReadImportHeader(file, header)) {
        Say(FormatText(kTextImportUnreadable, Utf8ToCp1252(file)));
        return kExitFailed;
    }
    const int columns = static_cast<int>(header.fields.size());
    // -1 means --column was not given, so ChooseTitleColumn picks the column from the header.
    if (column < 0) {
        column = ChooseTitleColumn(header.fields);
    } else if (column >= columns) {
        Say(FormatText(kTextImportNoColumn, column, columns - 1));
        return kExitUsage;
    }
    std::vector<std::string> titles;
    int blank = 0;
    // blank receives the number of lines without a title, reported at the end.
    if (!ReadTitleList(file, column, header.separator, titles, &blank)) {
        Say(FormatText(kTextImportUnreadable, Utf8ToCp1252(file)));
        return kExitFailed;
    }
    if (header.unmappable > 0)
        std::fprintf(stderr,
                     "Hinweis: %d Zeichen der UTF-8-Datei gibt es in Windows-1252 nicht; sie stehen in den "
                     "Titeln als \"?\".\n",
                     header.unmappable);
    // The returned count is reported as titles skipped because they are already stored.
    const int skipped = BlankStoredTitles(titles);

    // Cleared before the handler is installed, so an earlier interrupt cannot stop this run.
    g_interrupted = 0;
    struct sigaction action{}, previous{};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // The old handler is kept in previous and put back after the run, so Ctrl+C afterwards acts as
    // it did before the import.
    sigaction(SIGINT, &action, &previous);

    const bool terminal = ProgressToTerminal();
    const std::string endpoint = OnlineDbEndpoint();
    OnlineSourceSettings sources = OnlineSourceSettings::Load();
    if (onlyQuelle >= 0) sources.order = {onlyQuelle};
    // Only a source order of exactly kQuelleCinaro selects the warning that names the OnlineDB
    // endpoint instead of listing the sources.
    const bool originalOnly = sources.order == std::vector<int>{kQuelleCinaro};
    CImportRun run;
    run.UseSources(sources);
    CImportRun::Progress progress;
    if (terminal)
        progress = [&titles](int done, int total) {
            ShowProgress(done, total, done < total ? titles[static_cast<size_t>(done)] : std::string());
        };
    bool started = run.Start(titles, progress, nullptr);
    if (started) {
        // A stop is only requested, so the run ends at a point of its own choosing; the loop keeps
        // polling until IsFinished.
        while (!run.IsFinished()) {
            if (g_interrupted) run.RequestStop();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        run.Join();
    }
    // Restored before any return below, including the one for a run that did not start.
    sigaction(SIGINT, &previous, nullptr);
    if (terminal && started) std::fputc('\n', stderr);
    if (!started) {
        std::fprintf(stderr, "Fehler: Der Import konnte nicht gestartet werden.\n");
        return kExitFailed;
    }
    // A storage failure also gets the "stopped" message, with the number of films added so far.
    if (run.StopRequested() || run.StorageFailed())
        Say(FormatText(kTextImportStopped, run.Added()));
    else
        Say(FormatText(kTextImportDone, run.Added(), run.FoundOnline()));
    std::fprintf(stderr,
                 "  mit Daten aus der Onlinedatenbank: %d\n"
                 "  nur mit dem Titel:                 %d\n"
                 "  übersprungen, schon gespeichert:   %d\n"
                 "  übersprungen, Zeilen ohne Titel:   %d\n",
                 run.FoundOnline(), run.TitleOnly(), skipped, blank);
    // Priority of statuses: storage failure 1, then interruption 130, then failed lookups 3, else
    // 0.
    if (run.StorageFailed()) return kExitFailed;
    // A stopped import did not do what was asked, however many films it stored.
    if (run.StopRequested()) return kExitInterrupted;
    if (run.LookupFailed() > 0) {
        if (originalOnly) {
            std::fprintf(stderr,
                         "Warnung: Die Onlinedatenbank %s war für %d Titel nicht erreichbar (keine Verbindung, "
                         "Zeitüberschreitung oder HTTP-Fehler); diese Filme wurden nur mit dem Titel gespeichert. "
                         "Die Adresse steht unter \"OnlineDB\" in daten/cinaro.ini.\n",
                         endpoint.c_str(), run.LookupFailed());
        } else {
            std::string names;
            // The source labels are joined with ", " in the order they were asked.
            for (int q : sources.order) names += std::string(names.empty() ? "" : ", ") + SourceLabel(q);
            std::fprintf(stderr,
                         "Warnung: Keine der Filmdatenbanken (%s) war für %d Titel erreichbar (keine Verbindung, "
                         "Zeitüberschreitung, Schlüssel abgelehnt oder HTTP-Fehler); diese Filme wurden nur mit "
                         "dem Titel gespeichert. Die Quellen stehen unter \"OnlineSources\" in daten/cinaro.ini.\n",
                         names.c_str(), run.LookupFailed());
        }
        return kExitLookupFailed;
    }
    return kExitOk;
}
