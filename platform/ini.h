#pragma once
// Private-profile ("INI") files with the behaviour the settings rely on:
// sections and keys match without regard to case, the first occurrence wins,
// values read back are cut at 8095 characters, a write keeps every other
// section, key and their order, and the file is created by the first write.
// Lines may end in CR LF, LF or CR when read; a rewritten file uses CR LF.
// Text is kept as bytes (Windows-1252).
#include <string>
#include <string_view>

constexpr size_t kIniMaxValue = 8095;

// In-memory forms, so a fuzzer can drive the parser.
// Returns true and sets *value when the key exists in the section.
bool IniFind(std::string_view content, std::string_view section, std::string_view key,
             std::string* value);
std::string IniGet(std::string_view content, std::string_view section, std::string_view key,
                   std::string_view defaultValue);
// The content after writing (or replacing) the key. Line breaks inside the
// value become blanks, so a value can never start a new key or section.
std::string IniSet(std::string_view content, std::string_view section, std::string_view key,
                   std::string_view value);
// The content without the key (unchanged when it is not there).
std::string IniRemove(std::string_view content, std::string_view section, std::string_view key);

// File forms. A missing or unreadable file reads as the default.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path);
// Rewrites the file atomically; false when the key is unusable or the file
// cannot be written (the old file then stays as it was).
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path);
bool DeletePrivateProfileKey(const std::string& section, const std::string& key,
                             const std::string& path);
