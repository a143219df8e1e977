#include "cli/cli.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/folder_session.h"
#include "app/folders.h"
#include "platform/current_dir.h"

#if defined(CINARO_CLI_WITH_IMPORT) && __has_include("cli/import_command.h")
#include "cli/import_command.h"
#define CINARO_CLI_HAS_IMPORT 1
#endif

namespace {

const char* const kUsage =
    "Aufruf: cinaro-cli [--dir ORDNER] BEFEHL ...\n"
    "  list   [--mode M] [--select S] [--columns C,C,...] [--sort C]\n"
    "         [--title TEXT] [--description] [--cast NAME]\n"
    "  export DATEI [Optionen wie list]\n"
    "  backup DATEI\n"
    "  restore DATEI [--force]\n"
    "  check\n"
#ifdef CINARO_CLI_HAS_IMPORT
    "  import ...\n"
#endif
    ;

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    size_t at = 0;
    if (at < args.size() && args[at] == "--dir") {
        if (at + 1 >= args.size()) {
            err << "Fehler: --dir braucht einen Ordner.\n" << kUsage;
            return 1;
        }
        const std::string& folder = args[at + 1];
        if (chdir(folder.c_str()) != 0) {
            err << "Fehler: Der Ordner " << folder << " kann nicht geöffnet werden (" << std::strerror(errno)
                << ").\n";
            return 1;
        }
        at += 2;
    }
    // The program folder is fixed at its first use; it must be the folder chosen here.
    if (ProgramFolder() != ProgramFolderOf(CurrentDirectory())) {
        err << "Fehler: Der Programmordner ist bereits " << ProgramFolder() << ".\n";
        return 1;
    }
    EnterProgramFolder();
    if (at >= args.size()) {
        err << kUsage;
        return 1;
    }
    const std::string& command = args[at];
    std::vector<std::string> rest(args.begin() + static_cast<long>(at) + 1, args.end());
    if (command == "list") return RunListCommand(rest, out, err);
    if (command == "export") return RunExportCommand(rest, out, err);
    if (command == "backup") return RunBackupCommand(rest, out, err);
    if (command == "restore") return RunRestoreCommand(rest, out, err);
    if (command == "check") return RunCheckCommand(rest, out, err);
    // --- "import" is provided by the online film import, when it is built in ---
#ifdef CINARO_CLI_HAS_IMPORT
    if (command == "import") return RunImportCommand(rest);
#endif
    err << "Fehler: Unbekannter Befehl \"" << command << "\".\n" << kUsage;
    return 1;
}
