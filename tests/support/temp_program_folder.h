#pragma once
// A fresh program folder per test: a temporary directory with daten/, bilder/,
// xxl/ and handbuch/, made the current directory before the program folder is
// first asked for. Each test runs in its own process, so this is safe.
#include <filesystem>
#include <string>

class TempProgramFolder {
public:
    explicit TempProgramFolder(bool withSubfolders = true);
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Data(const std::string& name) const { return path_ / "daten" / name; }
    std::filesystem::path Pictures(const std::string& name) const { return path_ / "bilder" / name; }
    std::filesystem::path LargeCovers(const std::string& name) const { return path_ / "xxl" / name; }

    static std::string ReadFile(const std::filesystem::path& p);
    static void WriteFile(const std::filesystem::path& p, const std::string& bytes);

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
