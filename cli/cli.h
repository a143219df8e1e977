#pragma once
// cinaro-cli: scripted backups, exports and checks over the program's core.
//
//   cinaro-cli [--dir FOLDER] list   [--mode M] [--select S] [--columns C,C,...] [--sort C]
//                                    [--title TEXT] [--description] [--cast NAME]
//   cinaro-cli [--dir FOLDER] export FILE  [same options as list]
//   cinaro-cli [--dir FOLDER] backup FILE
//   cinaro-cli [--dir FOLDER] restore FILE [--force]
//   cinaro-cli [--dir FOLDER] check
//
// The film list goes to `out` in the CSV export format (Windows-1252); other
// results go to `out` as UTF-8 lines, German messages to `err` (messages of
// the core go through the user-interface port, which a console program prints
// to standard error). The result is the exit status: 0 success, 1 failure.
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

RecordCheck CheckFilmFile();
RecordCheck CheckCastFile();
