#include "exchange/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>

#include "app/folders.h"
#include "app/restore_journal.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/vanishing_file.h"

namespace {

// File names on disk are UTF-8; the backup holds Windows-1252. A name that is
// not plain UTF-8 text is kept byte for byte.
std::string NameForBackup(const std::string& name) {
    bool ascii = true;
    for (unsigned char c : name) ascii &= c < 0x80;
    if (ascii) return name;
    std::string cp = Utf8ToCp1252(name);
    return Cp1252ToUtf8(cp) == name ? cp : name;
}

// The program's own temporary, staging and partial files are never data.
bool IsOwnWorkFile(const std::string& name) {
    if (IsTemporaryName(name) || name == kStagingFolderName) return true;
    // Whole-file rewrites go through "<name>.tmpXXXXXX".
    size_t tmp = name.rfind(".tmp");
    return tmp != std::string::npos && tmp + 10 == name.size();
}

struct Walker {
    const std::function<bool(const WalkedFile&)>& visit;
    std::string* failedPath;
    int* cause;

    bool Fail(const std::string& path, int err) {
        if (failedPath) *failedPath = path;
        if (cause) *cause = CauseFromErrno(err);
        return false;
    }

    bool Walk(const std::string& folder, const std::string& prefix, bool topLevel) {
        int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
        if (!dir) {
            int err = errno;
            if (fd >= 0) close(fd);
            return Fail(folder, err);
        }
        bool ok = true;
        while (ok) {
            errno = 0;
            dirent* e = readdir(dir);
            if (!e) {
                if (errno) ok = Fail(folder, errno);
                break;
            }
            std::string name = e->d_name;
            if (name == "." || name == ".." || Cp1252EqualNoCase(name, "thumbs.db") || IsOwnWorkFile(name))
                continue;
            // Looked up relative to the open folder; a listed file or folder is
            // no link, so one look suffices, anything else needs both.
            struct stat st;
            bool link = false;
            if (e->d_type == DT_REG || e->d_type == DT_DIR) {
                if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            } else {
                struct stat own;
                if (fstatat(fd, e->d_name, &own, AT_SYMLINK_NOFOLLOW) != 0 || fstatat(fd, e->d_name, &st, 0) != 0)
                    continue;
                link = S_ISLNK(own.st_mode);
            }
            if (S_ISDIR(st.st_mode)) {
                // A linked folder could lead back up the tree: only real folders are walked.
                if (link) continue;
                // Answers of the online databases are fetched again when missing.
                if (topLevel && name == kCacheFolderName) continue;
                ok = Walk(folder + name + "/", prefix + NameForBackup(name) + "\\", false);
            } else if (S_ISREG(st.st_mode) && st.st_size > 0 && !topLevel) {
                WalkedFile f{prefix + NameForBackup(name), folder + name, static_cast<uint64_t>(st.st_size),
                             st.st_dev, st.st_ino};
                ok = visit(f);
            }
        }
        closedir(dir);
        return ok;
    }
};

}  // namespace

bool WalkSavedFiles(const std::string& programFolder,
                    const std::function<bool(const WalkedFile&)>& visit, std::string* failedPath,
                    int* cause) {
    std::string folder = programFolder;
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    Walker w{visit, failedPath, cause};
    return w.Walk(folder, "", true);
}
