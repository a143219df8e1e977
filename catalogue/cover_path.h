#pragma once
// Cover files are looked up ignoring letter case: a restore writes file names in
// lower case while records keep the names as they were given.
#include <string>

// The path of the file `name` in `folder` (which ends with a separator), matched exactly
// or else ignoring case (code page 1252 letters); empty when there is none.
std::string FindCoverFile(const std::string& folder, const std::string& name);
