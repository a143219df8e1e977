/*
 * Keeps film-database answers as one file per key, named by a 64-bit FNV-1a hash of the key and
 * written through WriteFileAtomically. Put stamps each file with Now() and the full key. Get
 * rereads that header, rejects files whose key differs or whose age falls outside the allowed
 * window, and returns the rest of the file as the body. Now() reads a process-wide override first,
 * so tests can age entries without waiting.
 */
#include "online/answer_cache.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "app/folders.h"
#include "platform/atomic_file.h"

namespace {

// Every file starts with this line; Get treats any file that starts differently as a miss.
constexpr const char* kMagic = "CINARO-ANTWORT 1\n";
// Shared by all caches and threads; 0 means the system clock is used.
std::atomic<int64_t> g_nowOverride{0};

// FNV-1a: each byte is xored in, then the hash is multiplied by the prime, wrapping modulo 2^64. A
// collision only picks the same file name, because Get still compares the stored key.
uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

CAnswerCache::CAnswerCache() : CAnswerCache(CachePath("")) {}
CAnswerCache::CAnswerCache(std::string folder) : folder_(std::move(folder)) {
    // Makes folder_ end in '/' so FileFor can append the name directly; an empty folder stays
    // empty, and names are then relative to the working directory.
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

int64_t CAnswerCache::Now() {
    int64_t pinned = g_nowOverride.load();
    return pinned != 0 ? pinned : static_cast<int64_t>(std::time(nullptr));
}

void CAnswerCache::SetNowOverride(int64_t seconds) { g_nowOverride = seconds; }

std::string CAnswerCache::FileFor(const std::string& key) const {
    char name[32];
    // 16 hex digits plus ".antwort" plus the terminator is 25 characters, which fits name[32].
    std::snprintf(name, sizeof name, "%016llx.antwort", static_cast<unsigned long long>(Fnv1a(key)));
    return folder_ + name;
}

// File: the magic line, "<seconds>\n", "<key length>\n", the key, then the body.
bool CAnswerCache::Get(const std::string& key, std::string& body) const {
    body.clear();
    std::string bytes;
    if (!ReadWholeFile(FileFor(key), bytes)) return false;
    const std::string magic = kMagic;
    if (bytes.compare(0, magic.size(), magic) != 0) return false;
    size_t pos = magic.size();
    // Reads one decimal line at pos and moves pos past its newline. An empty line, a non-digit or
    // more than 18 digits fails; 18 digits keep v below 10^18, inside long long.
    auto number = [&](long long& v) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos || end == pos || end - pos > 18) return false;
        v = 0;
        for (size_t i = pos; i < end; ++i) {
            if (bytes[i] < '0' || bytes[i] > '9') return false;
            v = v * 10 + (bytes[i] - '0');
        }
        pos = end + 1;
        return true;
    };
    long long stored = 0, keyLength = 0;
    if (!number(stored) || !number(keyLength)) return false;
    // keyLength cannot be negative because only digits were accepted. For example, 20 bytes left
    // and a length of 25 fail here, before compare could read past the end.
    if (static_cast<unsigned long long>(keyLength) > bytes.size() - pos) return false;
    if (bytes.compare(pos, static_cast<size_t>(keyLength), key) != 0 || static_cast<size_t>(keyLength) != key.size())
        return false;
    const int64_t age = Now() - stored;
    // A time from the future (a clock set back) is no reason to trust the answer for ever.
    if (age < -86400 || age > int64_t{kMaxAgeDays} * 86400) return false;
    body = bytes.substr(pos + static_cast<size_t>(keyLength));
    return true;
}

bool CAnswerCache::Put(const std::string& key, const std::string& body) {
    // Only the last folder level is created; an existing folder is fine, but a missing parent
    // makes Put fail.
    if (::mkdir(folder_.c_str(), 0755) != 0 && errno != EEXIST) return false;
    std::string bytes = kMagic;
    bytes += std::to_string(Now()) + "\n" + std::to_string(key.size()) + "\n" + key + body;
    return WriteFileAtomically(FileFor(key), bytes);
}
