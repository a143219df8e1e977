#include "app/folder_session.h"

#include <sys/stat.h>

#include "app/folders.h"
#include "app/restore_journal.h"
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
        RecoverProgramFolder(ProgramFolder());
        return lock.TryShared();  // converts in place, no gap for a restore to slip in
    }
    // Others hold it shared (they repaired at their start) or a restore holds it.
    return lock.WaitShared();
}
