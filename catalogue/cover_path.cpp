/*
 * Finds a cover file by name: an exact path is checked first, then the folder is scanned comparing
 * folded names, and the first regular file that matches is returned; otherwise the result is
 * empty.
 */
#include "catalogue/cover_path.h"

#include <filesystem>
#include <system_error>

#include "platform/codepage.h"

std::string FindCoverFile(const std::string& folder, const std::string& name) {
    if (name.empty()) return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string exact = folder + name;
    if (fs::is_regular_file(exact, ec)) return exact;
    const std::string folded = FoldFileName(name);
    // A folder that cannot be opened, or a failing step of the scan, ends the search with no
    // match.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (FoldFileName(candidate) == folded && it->is_regular_file(ec)) return it->path().string();
    }
    return {};
}
