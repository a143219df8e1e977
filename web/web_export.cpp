/*
 * Builds the static catalogue in a hidden temporary folder beside the target, flushes it, then
 * swaps it into the target's place. ExportWebFolder checks the target, then writes the marker, the
 * assets, each film's pictures and page, and the list page before calling Swap. Fail removes the
 * temporary folder on an error.
 */
#include "web/web_export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/folders.h"
#include "web/thumbnails.h"
#include "web/web_assets.h"
#include "web/web_catalogue.h"
#include "web/web_html.h"

namespace fs = std::filesystem;

namespace {

// The stream state is read after close, so a failure while flushing on close counts too.
bool Write(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

// syncfs flushes the whole file system holding the folder; fsync flushes only the folder's own
// entries.
bool SyncPath(const fs::path& path, bool wholeFileSystem) {
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = (wholeFileSystem ? syncfs(fd) : fsync(fd)) == 0;
    close(fd);
    return ok;
}

// Replaces `target` by `fresh` in one step where the file system can swap two
// names; the old folder ends up under `fresh`'s name.
bool Swap(const fs::path& fresh, const fs::path& target, bool targetExists) {
    if (!targetExists) return std::rename(fresh.c_str(), target.c_str()) == 0;
    if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return true;
    // EINVAL or ENOSYS mean the exchange is unsupported, so three renames follow: target aside,
    // fresh in, old folder to fresh's name. If fresh cannot move in, the old folder is put back.
    if (errno != EINVAL && errno != ENOSYS) return false;
    fs::path aside = fresh;
    aside += ".alt";
    if (std::rename(target.c_str(), aside.c_str()) != 0) return false;
    if (std::rename(fresh.c_str(), target.c_str()) != 0) {
        std::rename(aside.c_str(), target.c_str());
        return false;
    }
    return std::rename(aside.c_str(), fresh.c_str()) == 0;
}

WebExportResult Fail(const std::string& text, const fs::path& temp) {
    std::error_code ec;
    if (!temp.empty()) fs::remove_all(temp, ec);
    WebExportResult r;
    r.error = text;
    return r;
}

}  // namespace

WebExportResult ExportWebFolder(const std::string& targetName) {
    std::error_code ec;
    // A trailing separator leaves an empty file name: /tmp/web/ becomes /tmp/web.
    fs::path target = fs::absolute(fs::path(targetName), ec).lexically_normal();
    if (target.has_filename() == false) target = target.parent_path();
    // symlink_status does not follow links, so a link at the target is refused as not a folder.
    bool exists = fs::exists(fs::symlink_status(target, ec));
    if (exists) {
        if (!fs::is_directory(fs::symlink_status(target, ec)))
            return Fail("Fehler: " + target.string() + " ist kein Ordner.", {});
        if (!fs::is_empty(target, ec) && !fs::exists(target / kWebExportMark, ec))
            return Fail("Fehler: Der Ordner " + target.string() +
                            " enthält andere Dateien; bitte einen leeren oder neuen Ordner angeben.",
                        {});
    }
    fs::path parent = target.parent_path();
    if (!fs::is_directory(parent, ec)) return Fail("Fehler: Der Ordner " + parent.string() + " fehlt.", {});
    // Sharing the target's parent keeps the final rename on one file system: /tmp/web gives
    // /tmp/.web.neu-XXXXXX.
    std::string pattern = (parent / ("." + target.filename().string() + ".neu-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return Fail("Fehler: In " + parent.string() + " kann nicht geschrieben werden (" + std::strerror(errno) + ").",
                    {});
    const fs::path temp = pattern;

    std::shared_ptr<const WebSnapshot> snap = ReadWebSnapshot();
    const WebLinks links{false};
    WebExportResult result;
    // Indexed by film number and grown on demand, so the list page can tell which rows have a
    // thumbnail.
    std::vector<bool> hasThumb;
    bool ok = Write(temp / kWebExportMark, "Cinaro\n") && Write(temp / "app.css", WebStyleSheet()) &&
              Write(temp / "app.js", WebScript());
    for (const WebFilm& f : snap->films) {
        if (!ok) break;
        std::string path = CoverFileFor(PicturePath(""), f.cover);
        std::string jpeg, thumb;
        // A missing, oversized or unreadable cover leaves the film without picture files, and its
        // page is written without a cover.
        bool cover = !path.empty() && ReadFileCapped(path, 32u << 20, jpeg) &&
                     MakeJpegThumbnail(jpeg, kThumbWidth, kThumbHeight, thumb);
        if (cover) {
            std::string n = std::to_string(f.nummer);
            ok = Write(temp / ("thumb-" + n + ".jpg"), thumb) && Write(temp / ("cover-" + n + ".jpg"), jpeg);
            ++result.pictures;
            if (hasThumb.size() <= static_cast<size_t>(f.nummer)) hasThumb.resize(static_cast<size_t>(f.nummer) + 1);
            hasThumb[static_cast<size_t>(f.nummer)] = true;
        }
        ok = ok && Write(temp / ("film-" + std::to_string(f.nummer) + ".html"),
                         RenderFilmPage(f, links, cover, false));
        ++result.films;
    }
    ok = ok && Write(temp / "index.html", RenderListPage(*snap, WebFilter{}, 0, 0, links, &hasThumb));
    // One flush for the whole folder, then the swap and the parent's entry.
    ok = ok && SyncPath(temp, true);
    if (!ok) return Fail("Fehler: Der Ordner konnte nicht geschrieben werden (" + std::string(std::strerror(errno)) + ").", temp);
    if (!Swap(temp, target, exists))
        return Fail("Fehler: " + target.string() + " konnte nicht ersetzt werden (" + std::strerror(errno) + ").", temp);
    SyncPath(parent, false);
    // After an exchange, temp holds the old export; after a plain rename nothing is there.
    fs::remove_all(temp, ec);  // the old export, if there was one
    result.ok = true;
    return result;
}
