/*
 * Works on the native bytes with '/' as the only separator, and converts to Windows-1252 only for
 * display.
 */
#include "platform/file_path.h"

#include "platform/codepage.h"

FilePath FilePath::FileName() const {
    const size_t slash = native_.find_last_of('/');
    return FilePath(slash == std::string::npos ? native_ : native_.substr(slash + 1));
}

FilePath FilePath::Folder() const {
    const size_t slash = native_.find_last_of('/');
    if (slash == std::string::npos) return {};
    return FilePath(slash == 0 ? std::string("/") : native_.substr(0, slash));
}

FilePath FilePath::operator/(std::string_view name) const {
    std::string joined = native_;
    // A separator is added only between two non-empty parts that lack one, so "a" / "b" gives
    // "a/b", "a/" / "b" gives "a/b" and "" / "b" gives "b".
    if (!joined.empty() && joined.back() != '/' && !name.empty() && name.front() != '/') joined += '/';
    joined += name;
    return FilePath(std::move(joined));
}

std::string FilePath::DisplayText() const {
    // Names on disk are UTF-8 here; bytes that are not pass through the converter as '?'.
    return Utf8ToCp1252(native_);
}
