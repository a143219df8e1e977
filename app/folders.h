#pragma once
// The program folder is the current directory at first use (with a trailing
// separator); every data file path is built on it.
#include <string>

const std::string& ProgramFolder();
std::string DataPath(const std::string& name);        // <program>/daten/<name>
std::string PicturePath(const std::string& name);     // <program>/bilder/<name>
std::string LargeCoverPath(const std::string& name);  // <program>/xxl/<name>
std::string ManualPath();                             // <program>/handbuch/index.htm
// Answers of the online film databases; a backup never saves this folder.
inline constexpr const char* kCacheFolderName = "cache";
std::string CachePath(const std::string& name);       // <program>/cache/<name>

// The program folder a given current directory yields (the rule ProgramFolder applies).
std::string ProgramFolderOf(const std::string& currentDirectory);
