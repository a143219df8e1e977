#pragma once
// A file that appears under its name only once it is complete. Until Commit
// its bytes live in an unnamed file (O_TMPFILE), so a killed process leaves
// nothing behind; where the file system cannot do that, in a named temporary
// "<target>.partXXXXXX" next to the target that Discard and the destructor
// remove. Commit replaces the target atomically.
#include <cstddef>
#include <string>

class TempFile {
public:
    explicit TempFile(std::string target);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // False when no temporary could be created (errno in Error()).
    bool IsOpen() const { return fd_ >= 0; }
    bool Write(const void* data, std::size_t length);
    // Syncs and moves the bytes to the target name; false (and discarded) on failure.
    bool Commit();
    void Discard();
    int Error() const { return error_; }
    // The name of the named temporary; empty while the file is unnamed.
    const std::string& TemporaryName() const { return named_; }

private:
    bool LinkUnnamed(std::string& linked);

    std::string target_;
    std::string named_;
    int fd_ = -1;
    int error_ = 0;
};
