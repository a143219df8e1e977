#pragma once
// Putting the files of a backup back into the program folder.
#include <string>

#include "exchange/backup.h"
#include "exchange/backup_format.h"

// What to do when a restored file's checksum differs from the stored one.
enum class ChecksumPolicy {
    Ask,     // plain message box with OK and Cancel: Cancel fails the restore
    Fail,    // report the difference and fail
    Accept,  // report the difference and go on
};

// Opens a backup and reads its head. A file too short for a head or with a
// wrong head size shows "Backup-Head falsch"; open and read errors are
// reported as file errors. The version is returned, not checked.
bool ReadBackupHead(const std::string& backupPath, BackupHead& head);

// Restores every entry of the backup below `programFolder`. Entries whose
// path would lead outside the folder (a ".." component, an absolute path, a
// drive letter, a folder linked elsewhere) fail the restore and are never
// written. A damaged stream fails the restore; the file it would have
// replaced stays as it was, files restored before it stay in place.
bool Restore(const std::string& backupPath, const std::string& programFolder,
             ChecksumPolicy checksums = ChecksumPolicy::Ask);

// Where an entry's path lands below the program folder, with the restore's
// name rules (lower case, "thumbs.db" renamed, "$" dropped, "\" as the
// separator of this system, UTF-8 on disk); empty for a path that is refused.
std::string RestoreTargetRelative(const std::string& entryPath);

// The command "Daten wiederherstellen": open-file chooser, head check (244),
// question 242 with the backup's date, restore into ProgramFolder(), 241 on
// failure or 240 on success. On Succeeded the caller ends the program. With
// safetyCopy the data replaced is saved first (exchange/restore_safety.h).
CommandResult RestoreDataCommand(bool safetyCopy = false);
