/*
 * Runs the backup and restore terminal commands. backup installs a SIGINT handler only while
 * Backup runs; the handler sets a flag that Backup is handed through its options, and the previous
 * handler is put back afterwards. restore parses its flags, then checks the backup's head and
 * version before anything is asked. It asks for confirmation when a user is at the terminal and
 * --yes is absent. Each result of RestoreWithSafetyCopy is then turned into a message and an exit
 * code.
 */
#include <atomic>
#include <csignal>
#include <iostream>
#include <string>

#include "app/date.h"
#include "app/folders.h"
#include "app/text_ids.h"
#include "app/ui_port.h"
#include "cli/cli.h"
#include "cli/exit_codes.h"
#include "cli/help_text.h"
#include "cli/terminal_port.h"
#include "exchange/backup.h"
#include "exchange/backup_text.h"
#include "exchange/restore_safety.h"
#include "platform/codepage.h"
#include "resources/string_table.h"
#include "exchange/restore.h"

namespace {

// Asks on the terminal; only "j" or "ja" (any case) goes on.
bool Confirmed(const std::string& question, std::ostream& err) {
    // The question is written to err. End of input counts as a no.
    err << question << " [j/N] ";
    err.flush();
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    answer = Cp1252ToLower(answer);
    return answer == "j" || answer == "ja";
}

// The flag is set only by the signal handler, read by Backup through its options, and checked here
// afterwards. It is atomic because the handler runs asynchronously.
std::atomic<bool> g_backupStop{false};

extern "C" void StopBackupOnSignal(int) { g_backupStop = true; }

}  // namespace

int RunBackupCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    // backup takes exactly one argument, and it may not begin with "--". The message tells a
    // missing file apart from extra arguments.
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
        err << (args.empty() ? "Fehler: backup braucht den Namen der Sicherungsdatei.\n"
                             : "Fehler: backup erwartet genau eine Datei.\n")
            << CommandUsage("backup");
        return kExitUsage;
    }
    std::string path = ArgumentPath(args[0]);
    // Ctrl+C stops the compression threads and removes the unfinished file.
    struct sigaction stop {}, previous {};
    stop.sa_handler = StopBackupOnSignal;
    // The previous handler is saved so it can be put back once Backup returns, whatever the
    // result.
    sigaction(SIGINT, &stop, &previous);
    bool ok;
    {
        // The braces end the progress scope before the handler is restored and before any message
        // is written.
        ByteProgressScope progress;
        ok = Backup(ProgramFolder(), path, kBackupVersion, {.stop = &g_backupStop});
    }
    sigaction(SIGINT, &previous, nullptr);
    // An interrupt is checked before the result, so a stopped backup gets its own message and exit
    // code rather than the failure message box.
    if (g_backupStop) {
        err << "Die Sicherung wurde abgebrochen.\n";
        return 130;
    }
    if (!ok) {
        NewMessageBox(154, 0);
        return kExitFailed;
    }
    NewMessageBox(FormatText(kTextBackupDone, Utf8ToCp1252(path)), MB_ICONINFORMATION);
    return kExitOk;
}

int RunRestoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    bool force = false, yes = false;
    // Flags may come in any order. The first argument not starting with "-" is the file, and a
    // second such argument or any unknown flag is a usage error.
    for (const std::string& a : args) {
        if (a == "--force") {
            force = true;
        } else if (a == "--yes" || a == "-y") {
            yes = true;
        } else if (file.empty() && a.rfind("-", 0) != 0) {
            file = a;
        } else {
            err << "Fehler: Unerwartetes Argument \"" << a << "\".\n" << CommandUsage("restore");
            return kExitUsage;
        }
    }
    if (file.empty()) {
        err << "Fehler: restore braucht den Namen der Sicherungsdatei.\n" << CommandUsage("restore");
        return kExitUsage;
    }
    file = ArgumentPath(file);
    BackupHead head;
    // A head that cannot be read, or that has another version, stops the command before anything
    // is asked or changed.
    if (!ReadBackupHead(file, head) || head.version != kBackupVersion) {
        NewMessageBox(244, 0);
        return kExitFailed;
    }
    CDatum date;
    date.FromStorage(head.date);
    // An empty stored date is shown as "(ohne Datum)", both in the output line and in the
    // question.
    std::string when = date.IsEmpty() ? std::string("(ohne Datum)") : date.Format();
    out << "Sicherung vom " << when << "\n";
    out.flush();
    // Confirmation is skipped with --yes or when no user is at the terminal, and the restore then
    // goes ahead directly.
    if (!yes && UserAtTerminal() &&
        !Confirmed("Alle Daten in " + ProgramFolder() + " werden durch die Sicherung vom " + when +
                       " ersetzt (die jetzigen Daten kommen nach " + kRestoreSafetyFile + "). Fortfahren?",
                   err)) {
        err << "Abgebrochen, nichts wurde verändert.\n";
        return kExitFailed;
    }
    ByteProgressScope progress;
    // --force passes ChecksumPolicy::Accept instead of ChecksumPolicy::Fail to the restore.
    switch (RestoreWithSafetyCopy(file, ProgramFolder(), force ? ChecksumPolicy::Accept : ChecksumPolicy::Fail)) {
        case RestoreStatus::SafetyCopyFailed:
            err << "Fehler: Die jetzigen Daten konnten nicht nach " << RestoreSafetyPath(ProgramFolder())
                << " gesichert werden; nichts wurde wiederhergestellt.\n";
            return kExitFailed;
        case RestoreStatus::FolderInUse:
            NewMessageBox(kTextFolderInUse, 0);
            return kExitFailed;
        case RestoreStatus::Failed:
            NewMessageBox(241, 0);
            err << "Es wurde nichts verändert.\n";
            return kExitFailed;
        case RestoreStatus::Undone:
        case RestoreStatus::Unfinished:
            return kExitFailed;  // the restore said what happened
        case RestoreStatus::Restored:
            break;
    }
    err << "Die Daten wurden erfolgreich wiederhergestellt. Die Daten von vorher liegen in "
        << RestoreSafetyPath(ProgramFolder()) << ".\n";
    return kExitOk;
}
