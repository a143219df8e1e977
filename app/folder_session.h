#pragma once
// Joining the program folder: every program calls this once at start, after
// the program folder is fixed and before it reads any data.
#include <string>

// Takes this process's shared lock on the program folder for its lifetime and,
// when it is the only user, first completes or drops an interrupted restore and
// removes stale temporary files. Waits while a restore holds the folder. False
// when the folder has no data folder or the lock file cannot be made (a
// read-only folder): the program then runs without it.
bool EnterProgramFolder();

// The lock file's path for a program folder.
std::string FolderLockPath(const std::string& programFolder);
