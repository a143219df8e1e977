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

#include "storage/record_check.h"

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The single commands, with the arguments after the command's name.
int RunListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunBackupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunRestoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunServeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunExportWebCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunLookupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Commands that need more than the core (printing needs Qt) are registered by the
// program that has them, the print program (cli/print/main.cpp); cinaro-cli hands
// those commands to that program (cli/print_program.h).
using CliCommandFunction = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
void RegisterCliCommand(const std::string& name, CliCommandFunction run);

// The film list from the options of list (without --format), for another command's use;
// an exit status other than 0 after a message (with the command's usage) on `err`.
class FilmList;
int BuildListFromOptions(const std::vector<std::string>& args, const std::string& command, FilmList& list,
                         std::ostream& err);

// A file name from the command line: relative names are taken relative to the
// current directory the tool was started in, not to the program folder.
std::string ArgumentPath(const std::string& name);

// Whether standard input and standard error are a terminal (questions), and
// whether standard error is one (progress lines).
bool UserAtTerminal();
bool ProgressToTerminal();

RecordCheck CheckFilmFile();
RecordCheck CheckCastFile();
