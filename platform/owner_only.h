#pragma once
// Files that hold a secret (the TMDb key in the settings file) are readable by
// their owner only. Whole-file rewrites keep a file's permissions, so making
// the file owner-only before the secret goes in keeps it so afterwards.
#include <string>

// Creates the file empty when missing; then sets its permissions to 0600.
bool MakeOwnerOnly(const std::string& path);
