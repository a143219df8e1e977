#pragma once
// The print commands of cinaro-cli: the program's list and cover printing into a PDF
// file, without a window and without a display. Linked into the print program, they
// register themselves.
#include <ostream>
#include <string>
#include <vector>

int RunPrintListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunPrintCoverCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
