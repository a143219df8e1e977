#pragma once
// The walk over the program folder that decides which files a backup saves:
// every non-empty file in every sub-folder at any depth, in the order the file
// system lists them; files lying directly in the program folder and every
// "thumbs.db" (any case) are left out, and so are the program's own temporary,
// staging and partial (".part") files and the online answer cache ("cache").
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

struct WalkedFile {
    std::string relative;  // Windows-1252, "\" between names, e.g. "daten\film.dat"
    std::string path;      // the file's path on this system
    uint64_t size = 0;
    dev_t device = 0;  // of the file itself, links followed
    ino_t inode = 0;
};

// Calls `visit` for each file to save; stops when it returns false. Returns
// false when a folder cannot be listed (its path in *failedPath, the cause of
// the storage error table in *cause) or when `visit` stopped the walk.
bool WalkSavedFiles(const std::string& programFolder,
                    const std::function<bool(const WalkedFile&)>& visit,
                    std::string* failedPath = nullptr, int* cause = nullptr);
