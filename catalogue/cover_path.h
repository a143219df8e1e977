#pragma once
// Cover files are looked up ignoring letter case: a restore writes file names in
// lower case while records keep the names as they were given.
#include <string>

// The path of the file `name` in `folder` (which ends with a separator), matched exactly
// or else ignoring case the way the restore writes names (platform/codepage.h:
// FoldFileName), whether either name is UTF-8 or Windows-1252; empty when there is none.
std::string FindCoverFile(const std::string& folder, const std::string& name);
