#pragma once
// Saving all of the program's data into one backup file.
#include <atomic>
#include <cstdint>
#include <string>

struct BackupOptions {
    // Threads that compress files while the writer writes them in order: -1
    // one per core, 0 none (the writer codes every file itself). The file
    // written is the same either way.
    int workers = -1;
    // Most bytes of compressed stream a worker keeps for one file; a file
    // whose stream needs more is coded by the writer in its turn. 0: the
    // default for the number of workers.
    uint64_t bufferLimit = 0;
    // Set from any thread (or a signal handler) to stop a running backup: it
    // then fails without a message and leaves no file behind.
    const std::atomic<bool>* stop = nullptr;
};

// Saves every file the folder walk selects (exchange/folder_walk.h) below
// `programFolder` into `backupPath`, with today's date and `version` in the
// head. File errors are reported through the storage error message. The file
// is written beside its target and renamed over it at the end, so a failed
// backup leaves an older file of that name untouched.
bool Backup(const std::string& programFolder, const std::string& backupPath, int version,
            const BackupOptions& options = {});

enum class CommandResult { Cancelled, Failed, Succeeded };

// The command "Daten sichern": save-file chooser, backup of ProgramFolder(),
// message 154 on failure or 155 on success.
CommandResult BackupDataCommand();
