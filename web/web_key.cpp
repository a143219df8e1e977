/*
 * Makes, checks and stores the web access key. WebKey returns the stored key when it is 32
 * lowercase hex digits and otherwise stores a fresh one; RenewWebKey always stores a fresh one,
 * and each store limits the settings file to its owner.
 */
#include "web/web_key.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>

#include "app/global_daten.h"

namespace {

constexpr size_t kKeyBytes = 16;

bool Usable(const std::string& key) {
    if (key.size() != kKeyBytes * 2) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// getrandom may return fewer bytes than asked or fail with EINTR, so it loops until all 16 arrive;
// any other failure yields an empty key, which StoreNewKey does not store.
std::string RandomKey() {
    unsigned char bytes[kKeyBytes];
    size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::string();
        }
        got += static_cast<size_t>(n);
    }
    static const char hex[] = "0123456789abcdef";
    std::string key;
    for (unsigned char b : bytes) {
        key += hex[b >> 4];
        key += hex[b & 15];
    }
    return key;
}

std::string StoreNewKey() {
    std::string key = RandomKey();
    CGlobalDaten settings;
    if (key.empty() || !settings.WriteString("WebKey", key)) return std::string();
    // Later rewrites of the file keep its mode.
    chmod(settings.FilePath().c_str(), S_IRUSR | S_IWUSR);
    return key;
}

}  // namespace

std::string WebKey() {
    std::string key = CGlobalDaten().GetString("WebKey", "");
    return Usable(key) ? key : StoreNewKey();
}

std::string RenewWebKey() { return StoreNewKey(); }

// An empty key never matches. For equal lengths the XOR of every byte pair is ORed together, so
// the loop always covers the whole key.
bool SameKey(const std::string& given, const std::string& key) {
    if (key.empty() || given.size() != key.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < key.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ key[i]);
    return diff == 0;
}
