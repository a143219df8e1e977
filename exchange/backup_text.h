#pragma once
// Own string ids of the data exchange (30500-30549).
#include "catalogue/text_format.h"

enum : int {
    kTextHeadWrong = 30500,       // "Backup-Head falsch"
    kTextWrongVersion = 30501,    // "Falsche Backupversion"
    kTextCompressFailed = 30502,  // "Fehler beim Komprimieren der Datei %s."
    kTextChecksumAsk = 30503,     // checksum difference, asks whether to go on
    kTextBackupFilter = 30504,
    kTextRestoreFilter = 30505,
    kTextCsvFilter = 30506,
    kTextFolderInUse = 30507,     // restore refused: another instance holds the folder
};
