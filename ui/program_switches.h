#pragma once
// What the program binary does on a terminal before any window: the usage and
// version switches, and the check that there is a display to show windows on.
#include <string>

// --help (-h) prints the usage, --version the version, both to standard
// output. Gives the exit code when the process is to end now, else -1.
int RunProgramSwitches(int argc, char** argv);

// Whether windows can be shown: the platform asked for (QT_QPA_PLATFORM or
// "-platform") needs no display, or the X or Wayland display named is there.
// Without one, Qt would end the process with an abort.
bool DisplayReachable(int argc, char** argv);

// The one line said when there is no display, for the terminal (UTF-8).
std::string NoDisplayLine();
