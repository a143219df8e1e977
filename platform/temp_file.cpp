#include "platform/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <vector>

namespace {

std::string RandomSuffix() {
    static thread_local std::mt19937_64 rng(std::random_device{}());
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s(6, 'x');
    for (char& c : s) c = kChars[rng() % (sizeof kChars - 1)];
    return s;
}

}  // namespace

TempFile::TempFile(std::string target) : target_(std::move(target)) {
    std::filesystem::path folder = std::filesystem::path(target_).parent_path();
    if (folder.empty()) folder = ".";
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd_ >= 0) return;
    // No unnamed files here (older kernels, some network and FUSE file systems).
    std::string name = target_ + ".partXXXXXX";
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    fd_ = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    ::fchmod(fd_, 0644);
    named_ = buf.data();
}

TempFile::~TempFile() { Discard(); }

bool TempFile::Write(const void* data, std::size_t length) {
    if (fd_ < 0) return false;
    const char* p = static_cast<const char*>(data);
    while (length > 0) {
        ssize_t n = ::write(fd_, p, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            return false;
        }
        p += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

bool TempFile::LinkUnnamed(std::string& linked) {
    // A link cannot replace a file: give it a fresh name, then rename that.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        linked = target_ + ".part" + RandomSuffix();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, linked.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) break;
    }
    error_ = errno;
    linked.clear();
    return false;
}

bool TempFile::Commit() {
    if (fd_ < 0) return false;
    bool ok = ::fsync(fd_) == 0;
    if (!ok) error_ = errno;
    std::string from = named_;
    if (ok && from.empty()) ok = LinkUnnamed(from);
    if (ok && ::rename(from.c_str(), target_.c_str()) != 0) {
        error_ = errno;
        ok = false;
    }
    if (!ok && !from.empty()) ::unlink(from.c_str());
    ::close(fd_);
    fd_ = -1;
    named_.clear();
    return ok;
}

void TempFile::Discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    if (!named_.empty()) ::unlink(named_.c_str());
    named_.clear();
}
