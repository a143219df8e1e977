#pragma once
// Saving all of the program's data into one backup file.
#include <string>

// Saves every file the folder walk selects (exchange/folder_walk.h) below
// `programFolder` into `backupPath`, with today's date and `version` in the
// head. File errors are reported through the storage error message. The file
// is written beside its target and renamed over it at the end, so a failed
// backup leaves an older file of that name untouched.
bool Backup(const std::string& programFolder, const std::string& backupPath, int version);

enum class CommandResult { Cancelled, Failed, Succeeded };

// The command "Daten sichern": save-file chooser, backup of ProgramFolder(),
// message 154 on failure or 155 on success.
CommandResult BackupDataCommand();
