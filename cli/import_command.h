#pragma once
// cinaro-cli import FILE [--column N]: the film import without its dialog.
// Progress is one line on standard error when that is a terminal; Ctrl+C
// stops after the current title and keeps the films added so far. The report
// (films with data, title only, skipped) goes to standard error. Exit status:
// 0 done or stopped, 1 unreadable file or a storage error, 2 usage, 3 done but
// the online database was unreachable for some titles.
#include <string>
#include <vector>

int RunImportCommand(const std::vector<std::string>& args);
