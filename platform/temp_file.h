#pragma once
// A file written piece by piece that appears under its name only once it is
// complete (downloads). The bytes live in a VanishingFile until Commit, so a
// killed process leaves nothing behind; Commit replaces the target atomically.
#include <cstddef>
#include <string>

#include "platform/vanishing_file.h"

class TempFile {
public:
    explicit TempFile(std::string target);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // False when no temporary could be created (errno in Error()).
    bool IsOpen() const { return open_; }
    bool Write(const void* data, std::size_t length);
    // Syncs and moves the bytes to the target name; false (and discarded) on failure.
    bool Commit();
    void Discard();
    int Error() const { return error_; }
    // The name of the named temporary; empty while the file is unnamed.
    const std::string& TemporaryName() const { return file_.TemporaryName(); }

private:
    VanishingFile file_;
    bool open_ = false;
    int error_ = 0;
};
