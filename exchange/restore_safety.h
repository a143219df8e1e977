#pragma once
// A restore that can be undone: the data it replaces is saved first into
// "vor-wiederherstellung.bkp" at the top of the program folder (files there
// are never part of a backup), so restoring that file gives the state back.
// The command-line tool and the window program's restore both go through it.
#include <string>

#include "exchange/restore.h"

constexpr const char* kRestoreSafetyFile = "vor-wiederherstellung.bkp";

// The safety copy's path for a program folder (with or without a trailing separator).
std::string RestoreSafetyPath(const std::string& programFolder);

// Restores with the safety copy: the folder is backed up into the staging
// folder once the restore holds the folder, and the copy takes the place of
// the previous one together with the restored files, through the restore's
// journal. A restore that is refused, fails or is undone keeps the previous
// copy; one killed after its journal was written puts the new one in place at
// the next start. Restoring the safety copy itself works and is undoable too.
RestoreStatus RestoreWithSafetyCopy(const std::string& backupPath, const std::string& programFolder,
                                    ChecksumPolicy checksums);
