/*
 * Parses and dispatches the cinaro-cli command line. RunCli first pulls out --dir wherever it
 * stands, then handles help requests and rejects unknown commands with the usage text. Only after
 * that does it record the start directory, change into the program folder and call the matching
 * Run...Command. ArgumentPath uses g_startDirectory, set once by RunCli before the directory
 * change, to keep relative file names tied to where the user started. Commands added through
 * RegisterCliCommand live in a function-local static map, and print commands missing from it are
 * handed, command line and all, to the print program.
 */
#include "cli/cli.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "app/folder_session.h"
#include "app/folders.h"
#include "cli/exit_codes.h"
#include "cli/help_text.h"
#include "cli/import_collection_command.h"
#include "cli/import_command.h"
#include "cli/print_program.h"
#include "platform/current_dir.h"

namespace {

// Stays empty until RunCli sets it just before changing directory; while it is empty, ArgumentPath
// returns every name unchanged.
std::string g_startDirectory;

// The bare word "help" counts only as the command itself; among a command's arguments, RunCli
// looks only for --help and -h.
bool IsHelp(const std::string& a) { return a == "--help" || a == "-h" || a == "help"; }

// A name missing here is refused as unknown even if the dispatch chain at the end of RunCli
// handles it, so a new command needs an entry in both places; "help" needs none because RunCli
// answers it earlier.
bool KnownCommand(const std::string& c) {
    return c == "import" || c == "import-collection" || c == "list" || c == "export" || c == "backup" ||
           c == "restore" || c == "check" || c == "print-list" || c == "print-cover" || c == "serve" ||
           c == "export-web" || c == "lookup";
}

// A function-local static, so the map exists at the first RegisterCliCommand call even if that
// call comes from another file's static initialisation.
std::map<std::string, CliCommandFunction>& RegisteredCommands() {
    static std::map<std::string, CliCommandFunction> commands;
    return commands;
}

}  // namespace

// Registering a name again replaces the earlier function.
void RegisterCliCommand(const std::string& name, CliCommandFunction run) { RegisteredCommands()[name] = run; }

// Example: with start directory "/home/a", "liste.csv" becomes "/home/a/liste.csv", while "/tmp/x"
// and an empty name come back as given; the slash test avoids "//" when the directory already ends
// in one.
std::string ArgumentPath(const std::string& name) {
    if (name.empty() || name[0] == '/' || g_startDirectory.empty()) return name;
    return g_startDirectory + (g_startDirectory.back() == '/' ? "" : "/") + name;
}

// Questions are read from standard input and shown on standard error, so both must be a terminal.
bool UserAtTerminal() { return isatty(STDIN_FILENO) && isatty(STDERR_FILENO); }
bool ProgressToTerminal() { return isatty(STDERR_FILENO); }

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // --dir may stand before or after the command, as "--dir X" or "--dir=X".
    std::vector<std::string> rest;
    std::string folder;
    // Each --dir overwrites the previous one, so the last of several wins.
    bool hasFolder = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dir" || a.rfind("--dir=", 0) == 0) {
            // "--dir" as the very last argument has no value to take.
            if (a == "--dir" && i + 1 >= args.size()) {
                err << "Fehler: --dir braucht einen Ordner.\n" << UsageText();
                return kExitUsage;
            }
            // 6 is the length of "--dir=", so "--dir=/x" gives "/x".
            folder = a == "--dir" ? args[++i] : a.substr(6);
            // Catches both "--dir=" and "--dir" followed by an empty argument.
            if (folder.empty()) {
                err << "Fehler: --dir braucht einen Ordner.\n" << UsageText();
                return kExitUsage;
            }
            hasFolder = true;
        } else {
            rest.push_back(a);
        }
    }
    if (rest.empty()) {
        err << "Fehler: Kein Befehl angegeben.\n" << UsageText();
        return kExitUsage;
    }
    // Because --dir was already removed, "--dir X list" and "list --dir X" leave the same command
    // and arguments.
    const std::string command = rest[0];
    rest.erase(rest.begin());
    if (IsHelp(command)) {
        // "help", "help help" and "help --help" all show the overview.
        if (rest.empty() || IsHelp(rest[0])) {
            out << HelpText();
            return kExitOk;
        }
        std::string text = CommandHelpText(rest[0]);
        // CommandHelpText is empty for names it does not know, and any word after the command
        // name, as in "help list x", is refused as well.
        if (text.empty() || rest.size() > 1) {
            err << "Fehler: Zu \"" << rest[0] << "\" gibt es keine Hilfe.\n" << UsageText();
            return kExitUsage;
        }
        out << text;
        return kExitOk;
    }
    if (!KnownCommand(command)) {
        err << "Fehler: Unbekannter Befehl \"" << command << "\".\n" << UsageText();
        return kExitUsage;
    }
    // A --help or -h anywhere after the command wins over all other arguments, even invalid ones,
    // and is answered before any folder is opened or checked.
    for (const std::string& a : rest)
        if (a == "--help" || a == "-h") {
            out << CommandHelpText(command);
            return kExitOk;
        }
    if (command == "check" && !rest.empty()) {
        err << "Fehler: check hat keine Argumente.\n" << CommandUsage("check");
        return kExitUsage;
    }
    // Without the print commands linked in, the print program takes the whole
    // command line, before any of it (--dir, file names) is acted on.
    const bool print = command.rfind("print-", 0) == 0;
    // The print program receives the untouched args, --dir included, since nothing has been acted
    // on yet.
    if (print && RegisteredCommands().count(command) == 0) return RunPrintProgram(args, err);

    // File names on the command line belong to the directory the user is in.
    g_startDirectory = CurrentDirectory();
    if (hasFolder) {
        std::error_code ec;
        // A restore may bring a program folder into being.
        if (command == "restore") std::filesystem::create_directories(folder, ec);
        // chdir changes the whole process's current directory, so every later relative path,
        // except those passed through ArgumentPath, refers to the program folder.
        if (chdir(folder.c_str()) != 0) {
            err << "Fehler: Der Ordner " << folder << " kann nicht geöffnet werden (" << std::strerror(errno)
                << ").\n";
            return kExitFailed;
        }
    }
    // The program folder is fixed at its first use; it must be the folder chosen here.
    if (ProgramFolder() != ProgramFolderOf(CurrentDirectory())) {
        err << "Fehler: Der Programmordner ist bereits " << ProgramFolder() << ".\n";
        return kExitFailed;
    }
    EnterProgramFolder();
    if (command == "list") return RunListCommand(rest, out, err);
    if (command == "export") return RunExportCommand(rest, out, err);
    if (command == "backup") return RunBackupCommand(rest, out, err);
    if (command == "restore") return RunRestoreCommand(rest, out, err);
    // import takes no streams; it writes its messages directly to standard error.
    if (command == "import") return RunImportCommand(rest);
    if (command == "import-collection") return RunImportCollectionCommand(rest, out, err);
    if (command == "serve") return RunServeCommand(rest, out, err);
    if (command == "export-web") return RunExportWebCommand(rest, out, err);
    if (command == "lookup") return RunLookupCommand(rest, out, err);
    // Only registered print commands get here, because unregistered ones already went to the print
    // program.
    if (print) return RegisteredCommands()[command](rest, out, err);
    // check is the only known command left at this point.
    return RunCheckCommand(rest, out, err);
}
