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

enum class RestoreStatus {
    Restored,
    Failed,            // nothing was replaced
    FolderInUse,       // another program holds the folder: nothing was touched
    SafetyCopyFailed,  // the data could not be saved first: nothing was replaced
    Undone,            // a file could not be replaced, the replaced ones were put back (told)
    Unfinished,        // ... and not all could be put back: the next start settles it (told)
};

// Restores every entry of the backup below `programFolder`, all or nothing:
// the entries are decoded into a staging folder and checked (stream end,
// checksum, paths) before any file is replaced. Entries whose path would lead
// outside the folder (a ".." component, an absolute path, a drive letter, a
// folder linked elsewhere), a damaged stream or an entry head cut short fail
// the restore with nothing replaced. Needs the folder to itself: while another
// program holds it (see app/folder_session.h) the result is FolderInUse and
// nothing is touched. A backup whose head gives its entry count and length
// (exchange/backup_format.h) must hold exactly those. When a file cannot be
// replaced, the files replaced before it are put back and the user is told.
// With safetyCopy the data being replaced is saved first (exchange/restore_safety.h).
RestoreStatus RestoreFolder(const std::string& backupPath, const std::string& programFolder,
                            ChecksumPolicy checksums = ChecksumPolicy::Ask, bool safetyCopy = false);

// RestoreFolder as a yes/no; a folder in use is reported with its own message.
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
