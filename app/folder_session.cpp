#include "app/folder_session.h"

#include <sys/stat.h>

#include "app/folders.h"
#include "app/restore_journal.h"
#include "app/text_ids.h"
#include "app/ui_port.h"
#include "platform/codepage.h"
#include "platform/folder_lock.h"

std::string FolderLockPath(const std::string& programFolder) {
    std::string folder = programFolder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + kFolderLockName;
}

bool EnterProgramFolder() {
    // A folder without a data folder holds nothing to guard; leave no lock file in it.
    struct stat st;
    if (::stat(DataPath("").c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    FolderLock& lock = ProcessFolderLock();
    if (!lock.Open(FolderLockPath(ProgramFolder()))) return false;
    if (lock.TryExclusive()) {
        // Alone on the folder: no restore is running, so what one left can be settled.
        JournalResult settled = RecoverProgramFolder(ProgramFolder());
        bool shared = lock.TryShared();  // converts in place, no gap for a restore to slip in
        // Told only once the folder is shared again, so nobody waits on the message.
        if (settled.outcome != JournalResult::Done) {
            std::string file = Utf8ToCp1252(ProgramFolder() + settled.failed);
            NewMessageBox(settled.outcome == JournalResult::Undone ? FormatText(kTextStartRestoreUndone, file)
                                                                    : FormatText(kTextStartRestoreUnsettled, file),
                          MB_ICONSTOP);
        }
        return shared;
    }
    // Others hold it shared (they repaired at their start) or a restore holds it.
    return lock.WaitShared();
}
