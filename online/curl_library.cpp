/*
 * Loads libcurl once through dlopen and resolves every function the program calls into a static
 * CurlLibrary. Curl() wraps the load in call_once, so concurrent first callers share one result. A
 * failure is remembered as nullptr for the rest of the process.
 */
#include "online/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

// The library's ABI name; the headers we compile against describe this ABI.
constexpr const char* kCurlSoname = "libcurl.so.4";

template <typename F>
bool Resolve(void* handle, const char* name, F& target) {
    // Casts the dlsym address to the field's pointer type, so each field's type must match the
    // real function's signature.
    target = reinterpret_cast<F>(dlsym(handle, name));
    return target != nullptr;
}

const CurlLibrary* Load() {
    static CurlLibrary library;
    void* handle = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    CurlLibrary& l = library;
    const bool complete =
        Resolve(handle, "curl_global_init", l.global_init) && Resolve(handle, "curl_easy_init", l.easy_init) &&
        Resolve(handle, "curl_easy_cleanup", l.easy_cleanup) &&
        Resolve(handle, "curl_easy_setopt", l.easy_setopt) &&
        Resolve(handle, "curl_easy_getinfo", l.easy_getinfo) &&
        Resolve(handle, "curl_easy_perform", l.easy_perform) &&
        Resolve(handle, "curl_slist_append", l.slist_append) &&
        Resolve(handle, "curl_slist_free_all", l.slist_free_all);
    // A single missing symbol or a failed curl_global_init makes the whole library unusable,
    // instead of leaving it partly filled.
    if (!complete || l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &library;  // never unloaded: sessions of other threads may still use it
}

}  // namespace

const CurlLibrary* Curl() {
    static std::once_flag once;
    static const CurlLibrary* loaded = nullptr;
    std::call_once(once, [] { loaded = Load(); });
    return loaded;
}
