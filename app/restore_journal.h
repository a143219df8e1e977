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

// What became of a journalled restore.
struct JournalResult {
    enum Outcome {
        Done,    // every file is in place (also: there was no journal)
        Undone,  // a file could not be replaced; the moves made were undone
        Stuck,   // ... and could not all be undone: journal and staging folder stay
    } outcome = Done;
    std::string failed;  // the target that could not be replaced, below the folder
    int err = 0;         // why
};

// Moves every staged file that is still staged into place (creating a missing
// target folder one level deep); the file each one replaces is put aside in
// the staging folder first. Then the journal and the staging folder with the
// replaced files go. When a move fails, every move made is reversed (the new
// file back into the staging folder, the replaced one back in place), so that
// each step leaves a state the journal can go on from; once all are undone
// the journal and the staging folder go. Whatever cannot be settled now is
// kept for the next start, which tries again.
JournalResult ApplyRestoreJournal(const std::string& programFolder);

// Removes the staging folder and everything in it.
void DiscardStaging(const std::string& programFolder);

// Start-up repair, to be run while no other instance uses the folder: finishes
// a journalled restore (or undoes it when a file cannot be replaced), drops an
// unjournalled staging folder and removes stale temporary files of dead
// processes in the program folder and its data, picture and large-cover folders.
JournalResult RecoverProgramFolder(const std::string& programFolder);
