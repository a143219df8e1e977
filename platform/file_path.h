#pragma once
// A file-system path: the system's own bytes (UTF-8 on Linux), as the file chooser, the
// command line and the program folder give them and as the file functions take them.
// A path is not text: it is never turned into Windows-1252 on its way to a file, only
// when a message names it (DisplayText).
#include <string>
#include <string_view>

class FilePath {
public:
    FilePath() = default;
    explicit FilePath(std::string native) : native_(std::move(native)) {}

    // The bytes the system functions take.
    const std::string& Native() const { return native_; }
    const char* CStr() const { return native_.c_str(); }
    bool Empty() const { return native_.empty(); }

    // The last component ("" when the path ends in a separator).
    FilePath FileName() const;
    // Everything before the last component, without its separator ("/" for a file at the
    // root, "" for a bare name).
    FilePath Folder() const;
    // This path with a name (native bytes) appended after one separator.
    FilePath operator/(std::string_view name) const;

    // The path as Windows-1252 text for a message that names the file. Letters the code
    // page lacks are folded or become '?', so this never leads back to the file.
    std::string DisplayText() const;

    friend bool operator==(const FilePath&, const FilePath&) = default;

private:
    std::string native_;
};
