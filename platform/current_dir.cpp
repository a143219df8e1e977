/*
 * Reads the current directory with getcwd. On ERANGE it doubles a 512-byte buffer, up to 2 MiB,
 * before giving up with an empty string.
 */
#include "platform/current_dir.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

std::string CurrentDirectory() {
    std::vector<char> buf(512);
    for (;;) {
        if (::getcwd(buf.data(), buf.size())) return std::string(buf.data());
        if (errno != ERANGE || buf.size() > (1u << 20)) return {};
        buf.resize(buf.size() * 2);
    }
}
