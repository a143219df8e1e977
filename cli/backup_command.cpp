#include "app/date.h"
#include "app/folders.h"
#include "app/ui_port.h"
#include "catalogue/text_format.h"
#include "cli/cli.h"
#include "exchange/backup.h"
#include "exchange/backup_text.h"
#include "exchange/restore.h"
#include "resources/string_table.h"

int RunBackupCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
        err << "Aufruf: cinaro-cli backup DATEI\n";
        return 1;
    }
    if (!Backup(ProgramFolder(), args[0], kBackupVersion)) {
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
    RestoreStatus status = RestoreFolder(file, ProgramFolder(), force ? ChecksumPolicy::Accept : ChecksumPolicy::Fail);
    if (status != RestoreStatus::Restored) {
        NewMessageBox(status == RestoreStatus::FolderInUse ? kTextFolderInUse : 241, 0);
        return 1;
    }
    err << "Die Daten wurden erfolgreich wiederhergestellt.\n";
    return 0;
}
