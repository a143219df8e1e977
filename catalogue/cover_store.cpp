/*
 * Lists, adds and deletes the covers in the picture folder. AddCoverFile works out the target
 * name, reads the source, lets the caller's check judge the bytes and writes them atomically.
 * DeleteCoverFile unlinks the file and then syncs the folder. Each failure is shown as a warning
 * naming the file and a cause taken from errno.
 */
#include "catalogue/cover_store.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/folders.h"
#include "app/text_ids.h"
#include "app/ui_port.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/vanishing_file.h"
#include "storage/errors.h"

namespace {

enum : int { kTextNotAPicture = 37303 };

bool IsJpegName(const std::string& name) {
    // Only the last four characters are compared, lower-cased for ASCII letters only, so "a.JPG"
    // matches and "a.jpeg" does not.
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".jpg";
}

// A name that stays inside the picture folder.
bool IsBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// An err of 0 is reported as EIO, so a failure that left no errno still gets a cause text.
std::string CauseText(int err) { return FileCauseText(CauseFromErrno(err ? err : EIO)); }

}  // namespace

std::string CoverTargetName(const std::string& fileName) {
    // Example: a 200-character name becomes its first 120 characters plus ".jpg", 124 characters
    // in all; a name of exactly 128 characters is kept as it is.
    if (fileName.size() <= 128) return fileName;
    return fileName.substr(0, 120) + ".jpg";
}

std::vector<std::string> CoverFileNames() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(PicturePath(""), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Hidden names are the program's own temporaries, never covers.
        if (name[0] == '.' || !IsJpegName(name)) continue;
        std::error_code kind;
        if (it->is_regular_file(kind)) names.push_back(std::move(name));
    }
    return names;
}

CoverAdded AddCoverFile(const FilePath& source, const PictureCheck& isPicture) {
    CoverAdded added;
    added.name = CoverTargetName(source.FileName().Native());
    const std::string target = PicturePath(added.name);
    // When the source already is the target file, nothing is read or written: ok is set and copied
    // stays false.
    if (target == source.Native()) {
        added.ok = true;
        return added;
    }
    std::string bytes;
    if (!IsBareName(added.name) || !ReadWholeFile(source.Native(), bytes)) {
        // A name that is not bare is reported as EISDIR without reading; otherwise the errno left
        // by the failed read is the cause.
        const int err = IsBareName(added.name) ? errno : EISDIR;
        NewMessageBox(FormatText(kTextCoverNotRead, source.DisplayText(), CauseText(err)), MB_ICONWARNING);
        return added;
    }
    if (!isPicture(bytes)) {
        NewMessageBox(kTextNotAPicture, MB_ICONWARNING);
        return added;
    }
    // Synced with its folder before anyone lists it.
    int err = 0;
    if (!WriteFileAtomically(target, bytes, &err)) {
        NewMessageBox(FormatText(kTextCoverNotStored, FilePath(added.name).DisplayText(), CauseText(err)), MB_ICONWARNING);
        return added;
    }
    added.ok = added.copied = true;
    return added;
}

bool DeleteCoverFile(const std::string& name) {
    // A name that is not bare is refused with EINVAL before any unlink. A file that is already
    // gone (ENOENT) counts as deleted.
    int err = IsBareName(name) ? 0 : EINVAL;
    if (err == 0 && ::unlink(PicturePath(name).c_str()) != 0 && errno != ENOENT) err = errno;
    if (err != 0) {
        NewMessageBox(FormatText(kTextCoverNotDeleted, FilePath(name).DisplayText(), CauseText(err)), MB_ICONWARNING);
        return false;
    }
    SyncFolder(PicturePath(""));
    return true;
}
