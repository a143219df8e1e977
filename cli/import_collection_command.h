#pragma once
// cinaro-cli import-collection FILE [--format F] [--images DIR]
//                                   [--duplicates skip|keep] [--dry-run]:
// takes over a whole collection of another program or a spreadsheet. The
// report goes to `out` (UTF-8), errors to `err`; a progress line goes to
// standard error when that is a terminal. Exit status 0, 1 when nothing could
// be read or a film could not be stored, 2 usage.
#include <ostream>
#include <string>
#include <vector>

int RunImportCollectionCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
