/*
 * Restores the data from a chosen backup file. It checks the file's head first, then asks the
 * user, showing the backup's date, and reports success or failure by message.
 */
#include "ui/data_commands.h"

#include "app/date.h"
#include "app/folders.h"
#include "app/ui_port.h"
#include "catalogue/text_format.h"
#include "exchange/backup_format.h"
#include "exchange/backup_text.h"
#include "exchange/restore.h"
#include "exchange/restore_safety.h"
#include "resources/string_table.h"

CommandResult RestoreDataSafely() {
    std::string path = "*.bkp", fileName;
    if (!ChooseOpenFile(LoadString(kTextRestoreFilter), "", path, fileName)) return CommandResult::Cancelled;
    BackupHead head;
    // A head that cannot be read, or that has another version, ends the flow before any question
    // is asked.
    if (!ReadBackupHead(path, head) || head.version != kBackupVersion) {
        NewMessageBox(244, 0);
        return CommandResult::Failed;
    }
    CDatum date;
    date.FromStorage(head.date);
    const std::string question = FormatText(LoadString(242).c_str(), date.Format().c_str());
    if (NewMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return CommandResult::Cancelled;
    // Any result other than Restored counts as a failure.
    if (RestoreWithSafetyCopy(path, ProgramFolder(), ChecksumPolicy::Ask) != SafeRestoreResult::Restored) {
        NewMessageBox(241, 0);
        return CommandResult::Failed;
    }
    NewMessageBox(240, 0);
    return CommandResult::Succeeded;
}
