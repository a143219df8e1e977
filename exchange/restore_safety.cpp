#include "exchange/restore_safety.h"

#include <cstdio>

#include "exchange/backup.h"
#include "exchange/backup_format.h"

std::string RestoreSafetyPath(const std::string& programFolder) {
    std::string path = programFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + kRestoreSafetyFile;
}

SafeRestoreResult SafeRestoreOf(RestoreStatus status) {
    switch (status) {
        case RestoreStatus::Restored:
            return SafeRestoreResult::Restored;
        case RestoreStatus::FolderInUse:
            return SafeRestoreResult::FolderInUse;
        default:
            return SafeRestoreResult::RestoreFailed;
    }
}

SafeRestoreResult RestoreWithSafetyCopy(const std::string& backupPath, const std::string& programFolder,
                                        ChecksumPolicy checksums) {
    const std::string safety = RestoreSafetyPath(programFolder);
    const std::string fresh = safety + ".neu";
    if (!Backup(programFolder, fresh, kBackupVersion)) {
        std::remove(fresh.c_str());
        return SafeRestoreResult::SafetyCopyFailed;
    }
    const RestoreStatus status = RestoreFolder(backupPath, programFolder, checksums);
    // Also after a failed restore: the copy holds the data from before it. Should
    // the rename fail, the copy stays under its temporary name rather than be lost.
    std::rename(fresh.c_str(), safety.c_str());
    return SafeRestoreOf(status);
}
