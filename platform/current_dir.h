#pragma once
#include <string>

// The process's current directory without a trailing separator (except "/"
// itself); empty when it cannot be read.
std::string CurrentDirectory();
