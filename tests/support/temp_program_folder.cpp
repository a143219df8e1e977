/*
 * Gives each test its own empty temporary directory: mkdtemp makes a unique one, the four
 * subfolders are added on request, and it becomes the current directory. The destructor changes
 * back and deletes the tree. ReadFile and WriteFile move whole files as raw bytes.
 */
#include "tests/support/temp_program_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempProgramFolder::TempProgramFolder(bool withSubfolders) {
    std::string tmpl = (fs::temp_directory_path() / "cinaro-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    if (withSubfolders)
        for (const char* d : {"daten", "bilder", "xxl", "handbuch"}) fs::create_directory(path_ / d);
    previous_ = fs::current_path();
    fs::current_path(path_);
}

TempProgramFolder::~TempProgramFolder() {
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing. Changing back first means the
    // process is not left inside the directory it removes.
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

std::string TempProgramFolder::ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void TempProgramFolder::WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
