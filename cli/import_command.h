#pragma once
// cinaro-cli import FILE [--column N]: the film import without its dialog.
// Progress "%d von %d" goes to standard error; Ctrl+C stops after the current
// title and keeps the films added so far. Exit status 0 when the run ended.
#include <string>
#include <vector>

int RunImportCommand(const std::vector<std::string>& args);
