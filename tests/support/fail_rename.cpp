// A preload library for tests of the real programs: makes rename() fail with
// EACCES for a target whose path ends with $CINARO_FAIL_RENAME, the first
// $CINARO_FAIL_RENAME_TIMES times (default 1, 0 = always), and kills the
// process at the first rename onto a target ending with $CINARO_KILL_AT_RENAME.
// The product itself has no such switch; this stands in for a file the system
// refuses to replace, and for a kill at an exact moment.
#include <dlfcn.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<int> g_failed{0};

bool EndsWith(const char* to, const char* variable) {
    const char* suffix = std::getenv(variable);
    if (!suffix || !*suffix || !to) return false;
    size_t n = std::strlen(to), m = std::strlen(suffix);
    return n >= m && std::strcmp(to + n - m, suffix) == 0;
}

bool ShouldFail(const char* to) {
    if (!EndsWith(to, "CINARO_FAIL_RENAME")) return false;
    const char* times = std::getenv("CINARO_FAIL_RENAME_TIMES");
    int limit = times ? std::atoi(times) : 1;
    return limit == 0 || g_failed.fetch_add(1) < limit;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (EndsWith(to, "CINARO_KILL_AT_RENAME")) raise(SIGKILL);
    if (ShouldFail(to)) {
        errno = EACCES;
        return -1;
    }
    return real(from, to);
}
