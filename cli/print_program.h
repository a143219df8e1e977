#pragma once
// The print commands live in a program of their own, so that the tool's other
// commands start without loading the window toolkit.
#include <ostream>
#include <string>
#include <vector>

// The print program's name; it lies next to cinaro-cli or in ../libexec/cinaro.
inline constexpr const char* kPrintProgramName = "cinaro-cli-print";

// Replaces this process with the print program, handing it the whole command
// line. Returns only when that fails, with an exit status after a message on `err`.
int RunPrintProgram(const std::vector<std::string>& args, std::ostream& err);
