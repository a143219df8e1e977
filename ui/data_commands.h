#pragma once
// "Daten wiederherstellen" of the window: the restore flow of exchange/restore.h, with
// the data it replaces saved first as a safety copy so that a restore can be undone.
#include "exchange/backup.h"

// Open-file chooser, head check (244), question 242 with the backup's date, the restore
// into the program folder behind a safety copy, 241 on failure or 240 on success. On
// Succeeded the caller ends the program.
CommandResult RestoreDataSafely();
