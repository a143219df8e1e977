#pragma once
// The program folder is the current directory at first use (with a trailing
// separator); every data file path is built on it.
#include <string>

const std::string& ProgramFolder();
std::string DataPath(const std::string& name);        // <program>/daten/<name>
std::string PicturePath(const std::string& name);     // <program>/bilder/<name>
std::string LargeCoverPath(const std::string& name);  // <program>/xxl/<name>
