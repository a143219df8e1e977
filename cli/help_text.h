#pragma once
// The tool's help texts (UTF-8), kept in one place: --help, "help COMMAND",
// the usage lines of usage errors and the manual page all come from here.
#include <string>

std::string UsageText();  // the usage lines of every command
std::string HelpText();   // the overview: commands, --dir, exit codes, an example
// The help of one command; empty for an unknown command.
std::string CommandHelpText(const std::string& command);
// The usage line of one command (every command's lines for an unknown one).
std::string CommandUsage(const std::string& command);
