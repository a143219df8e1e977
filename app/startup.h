#pragma once
// The start-up steps that need no window: the version switch, the control
// tables and the colour scheme setting. The Qt program runs them first and
// then builds its windows; tests run them directly.
#include <string>

// True when "/version" occurs anywhere in the command line, in any letter case.
bool HasVersionSwitch(const std::string& commandLine);

// "<program folder>build/release/version.htm": where the version step writes.
std::string VersionFilePath();

// Writes the version number (string 100, no line end) into VersionFilePath(),
// creating its folders when needed, and prints "Version <number>" to standard
// output. A file that cannot be written is not reported; returns whether it was.
bool RunVersionStep();

struct StartupCore {
    bool ended = false;    // the version step ran: the process ends without a window
    int colorScheme = 0;   // the setting "Farbe", to be applied to the palette
};

// Sets the control style (2), and either runs the version step or sets the
// control bitmap slots 2, 3 and 6, reads "Farbe" and fills the command icon table.
StartupCore RunStartupCore(const std::string& commandLine);
