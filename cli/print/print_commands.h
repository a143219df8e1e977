#pragma once
// The print commands of cinaro-cli: the program's list and cover printing into a PDF
// file, without a window and without a display. The print program registers them
// before it runs the command line.
#include <ostream>
#include <string>
#include <vector>

int RunPrintListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPrintCoverCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Adds print-list and print-cover to the tool's commands (cli/cli.h).
void RegisterPrintCommands();
