#pragma once
// Whole-file rewrite that leaves either the old file or the new one, never a
// mix: the bytes go to a temporary file in the same folder, are synced to disk
// and then renamed over the target.
#include <string>

// On failure the target is untouched, the temporary file is removed and
// *errnoOut (when given) holds the error.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, int* errnoOut = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
