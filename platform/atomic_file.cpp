/*
 * Writes a whole file through a VanishingFile that is committed only after every byte has been
 * written, and reads a whole file back in 64 KiB chunks. Both loops retry a read or write that a
 * signal interrupted (EINTR).
 */
#include "platform/atomic_file.h"

#include "platform/vanishing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

// A write may accept only part of the bytes, so this loop keeps writing until all are taken. A
// write that takes nothing is reported as ENOSPC, which stops the loop from spinning forever.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, int* errnoOut) {
    // Sets both *errnoOut and errno to the same value, so a caller may read either one.
    auto fail = [&](int err) {
        if (errnoOut) *errnoOut = err;
        errno = err;
        return false;
    };
    // A path that cannot name a file, such as "" or "movies/", fails with EISDIR before anything
    // is created.
    if (path.empty() || path.back() == '/') return fail(EISDIR);

    // The new file keeps the old one's permissions; a new one gets the usual 0644.
    // It has no name until it replaces the old one, so a killed writer leaves nothing.
    struct stat st {};
    // The mask 07777 drops the file-type bits and keeps the permission, setuid, setgid and sticky
    // bits. For example, 0100640 becomes 0640.
    mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    VanishingFile file;
    if (!file.Create(path, static_cast<int>(mode))) return fail(errno);
    if (!WriteAll(file.fd(), bytes)) {
        // errno is saved before Discard, so the write's error is the one reported.
        int err = errno;
        file.Discard();
        return fail(err);
    }
    if (!file.Commit()) return fail(errno);
    if (errnoOut) *errnoOut = 0;
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // errno is saved because close may change it. A failed read returns with bytes empty,
            // never partly filled.
            int err = errno;
            ::close(fd);
            bytes.clear();
            errno = err;
            return false;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}
