/*
 * Finds the safety copy's path and runs RestoreFolder with its safety-copy flag set.
 */
#include "exchange/restore_safety.h"

std::string RestoreSafetyPath(const std::string& programFolder) {
    std::string path = programFolder;
    // An empty folder gives the bare file name, and a trailing backslash still gets '/' appended.
    if (!path.empty() && path.back() != '/') path += '/';
    return path + kRestoreSafetyFile;
}

RestoreStatus RestoreWithSafetyCopy(const std::string& backupPath, const std::string& programFolder,
                                    ChecksumPolicy checksums) {
    return RestoreFolder(backupPath, programFolder, checksums, true);
}
