/*
 * Holds a VanishingFile with an open flag and the last errno. Write loops over write(2), retrying
 * on EINTR and discarding the file at the first failure. After Commit or Discard, every Write and
 * Commit returns false.
 */
#include "platform/temp_file.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

TempFile::TempFile(std::string target) {
    open_ = file_.Create(target);
    if (!open_) error_ = errno;
}

TempFile::~TempFile() { Discard(); }

bool TempFile::Write(const void* data, std::size_t length) {
    if (!open_) return false;
    const char* p = static_cast<const char*>(data);
    while (length > 0) {
        ssize_t n = ::write(file_.fd(), p, length);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 would loop forever, so it is reported as ENOSPC.
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            Discard();
            return false;
        }
        p += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

bool TempFile::Commit() {
    if (!open_) return false;
    open_ = false;
    if (file_.Commit()) return true;
    error_ = errno;
    return false;
}

void TempFile::Discard() {
    open_ = false;
    file_.Discard();
}
