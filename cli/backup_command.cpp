#include <csignal>

#include "app/date.h"
#include "app/folders.h"
#include "app/ui_port.h"
#include "catalogue/text_format.h"
#include "cli/cli.h"
#include "exchange/backup.h"
#include "exchange/restore.h"
#include "resources/string_table.h"

namespace {

std::atomic<bool> g_backupStop{false};

extern "C" void StopBackupOnSignal(int) { g_backupStop = true; }

}  // namespace

int RunBackupCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
        err << "Aufruf: cinaro-cli backup DATEI\n";
        return 1;
    }
    // Ctrl+C stops the compression threads and removes the unfinished file.
    struct sigaction stop {}, previous {};
    stop.sa_handler = StopBackupOnSignal;
    sigaction(SIGINT, &stop, &previous);
    bool ok = Backup(ProgramFolder(), args[0], kBackupVersion, {.stop = &g_backupStop});
    sigaction(SIGINT, &previous, nullptr);
    if (g_backupStop) {
        err << "Die Sicherung wurde abgebrochen.\n";
        return 130;
    }
    if (!ok) {
        NewMessageBox(154, 0);
        return 1;
    }
    NewMessageBox(FormatText(LoadString(155).c_str(), args[0].c_str()), MB_ICONINFORMATION);
    return 0;
}

int RunRestoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    bool force = false;
    for (const std::string& a : args) {
        if (a == "--force") {
            force = true;
        } else if (file.empty() && a.rfind("--", 0) != 0) {
            file = a;
        } else {
            err << "Aufruf: cinaro-cli restore DATEI [--force]\n";
            return 1;
        }
    }
    if (file.empty()) {
        err << "Aufruf: cinaro-cli restore DATEI [--force]\n";
        return 1;
    }
    BackupHead head;
    if (!ReadBackupHead(file, head) || head.version != kBackupVersion) {
        NewMessageBox(244, 0);
        return 1;
    }
    CDatum date;
    date.FromStorage(head.date);
    out << "Sicherung vom " << (date.IsEmpty() ? std::string("(ohne Datum)") : date.Format()) << "\n";
    out.flush();
    if (!Restore(file, ProgramFolder(), force ? ChecksumPolicy::Accept : ChecksumPolicy::Fail)) {
        NewMessageBox(241, 0);
        return 1;
    }
    err << "Die Daten wurden erfolgreich wiederhergestellt.\n";
    return 0;
}
