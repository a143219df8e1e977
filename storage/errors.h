#pragma once
// Storage error messages, shown in the system's plain message box.
#include <string>

// The German text of a cause number 0-14; other numbers give " Diskerror : %d ".
std::string FileCauseText(int cause);
// "Der folgende Fehler ist aufgetreten:\n<cause text>\n<path>", warning icon, OK.
void ReportFileError(const std::string& path, int cause);
// The control-size warning for a record class measured at `measured` bytes.
void WarnControlSize(unsigned long measured, unsigned long controlSize, const std::string& fileName);
