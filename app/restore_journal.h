#pragma once
// The moves that finish a restore, written down before the first one is made,
// so that a process killed among them is completed at the next start. Files
// are decoded into a staging folder first; until the journal exists a killed
// restore has replaced nothing and its staging folder is simply removed.
#include <string>
#include <vector>

// Names below the program folder; all are excluded from backups.
constexpr const char* kStagingFolderName = ".cinaro-staging";
constexpr const char* kRestoreJournalName = ".cinaro-restore.journal";

struct StagedMove {
    std::string staged;    // file name inside the staging folder
    std::string relative;  // target below the program folder, "/" between names
};

// Writes the journal atomically; from then on the restore counts as made.
bool WriteRestoreJournal(const std::string& programFolder, const std::vector<StagedMove>& moves, int* err);

// Moves every staged file that is still staged into place (creating a missing
// target folder one level deep), then removes the journal and the staging
// folder. A move that cannot be made is skipped; false when any was.
bool ApplyRestoreJournal(const std::string& programFolder);

// Removes the staging folder and everything in it.
void DiscardStaging(const std::string& programFolder);

// Start-up repair, to be run while no other instance uses the folder: finishes
// a journalled restore, drops an unjournalled staging folder and removes stale
// temporary files of dead processes in the program folder and its data,
// picture and large-cover folders.
void RecoverProgramFolder(const std::string& programFolder);
