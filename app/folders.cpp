#include "app/folders.h"

#include "platform/current_dir.h"

namespace {

std::string WithSeparator(std::string dir) {
    // A folder that already ends in a separator (a drive or file-system root) gets no second one.
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
    return dir;
}

}  // namespace

std::string ProgramFolderOf(const std::string& currentDirectory) {
    return WithSeparator(currentDirectory);
}

const std::string& ProgramFolder() {
    // Filled once, at the first call; later changes of the current directory do not move it.
    static const std::string folder = WithSeparator(CurrentDirectory());
    return folder;
}

std::string DataPath(const std::string& name) { return ProgramFolder() + "daten/" + name; }
std::string PicturePath(const std::string& name) { return ProgramFolder() + "bilder/" + name; }
std::string LargeCoverPath(const std::string& name) { return ProgramFolder() + "xxl/" + name; }
std::string ManualPath() { return ProgramFolder() + "handbuch/index.htm"; }
std::string CachePath(const std::string& name) { return ProgramFolder() + kCacheFolderName + "/" + name; }
