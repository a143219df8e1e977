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

enum class SafeRestoreResult {
    Restored,
    SafetyCopyFailed,  // nothing was restored
    RestoreFailed,     // the safety copy holds the data from before
    FolderInUse,       // another program holds the folder; nothing was restored
};

// What a plain restore's status means in these terms.
SafeRestoreResult SafeRestoreOf(RestoreStatus status);

// Backs the folder up into a new copy, restores, then puts the copy in place
// of the previous safety copy. The copy is moved in only after the restore has
// read the backup, so restoring the safety copy itself works and is undoable too.
SafeRestoreResult RestoreWithSafetyCopy(const std::string& backupPath, const std::string& programFolder,
                                        ChecksumPolicy checksums);
