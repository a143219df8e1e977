#pragma once
// cinaro-cli: the film collection on the command line, over the program's core.
// Commands, options and exit statuses are described in cli/help_text.cpp.
//
// Results go to `out` (the film list in the locale's encoding, other results
// as UTF-8 lines), German messages to `err` (messages of the core go through
// the user-interface port, which a console program prints to standard
// error). The result is the exit status of cli/exit_codes.h.
#include <ostream>
#include <string>
#include <vector>

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The single commands, with the arguments after the command's name.
int RunListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunBackupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRestoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A file name from the command line: relative names are taken relative to the
// current directory the tool was started in, not to the program folder.
std::string ArgumentPath(const std::string& name);

// Whether standard input and standard error are a terminal (questions), and
// whether standard error is one (progress lines).
bool UserAtTerminal();
bool ProgressToTerminal();

// What a record file walk found.
struct RecordCheck {
    int records = 0;   // occupied records
    int repaired = 0;  // slots the engine rewrote while reading
    bool ok = true;    // false when the file could not be read
};
RecordCheck CheckFilmFile();
RecordCheck CheckCastFile();
