#pragma once
// Own string ids of the data exchange (30500-30549); the formats among them
// are named in app/text_ids.h.
#include "app/text_ids.h"

enum : int {
    kTextHeadWrong = 30500,       // "Backup-Head falsch"
    kTextWrongVersion = 30501,    // "Falsche Backupversion"
    kTextBackupFilter = 30504,
    kTextRestoreFilter = 30505,
    kTextCsvFilter = 30506,
    kTextFolderInUse = 30507,     // restore refused: another instance holds the folder
};
