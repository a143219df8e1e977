#include "platform/heap_reserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

void ReserveHeapInHugePages(std::size_t bytes) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    static bool done = false;
    if (done) return;
    done = true;
    constexpr std::uintptr_t kHugePage = 2u << 20;
    // The C library takes no larger separate-mapping threshold than this, so a
    // larger reserve is taken as several blocks, one after the other.
    constexpr std::size_t kMaxThreshold = 32u << 20;
    constexpr std::size_t kBlock = kMaxThreshold - kHugePage;
    // Blocks below the threshold come from the heap, and freed memory stays in it.
    const std::size_t trim = std::max<std::size_t>(2 * kMaxThreshold, 2 * bytes);
    if (trim > static_cast<std::size_t>(INT_MAX) || !mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMaxThreshold)) ||
        !mallopt(M_TRIM_THRESHOLD, static_cast<int>(trim)))
        return;
    // Moved to a huge page boundary, the program break makes the heap's next
    // growth (the blocks below) start on one, so that all of it can be advised.
    const auto brk = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (brk % kHugePage) sbrk(static_cast<intptr_t>(kHugePage - brk % kHugePage));
    std::vector<void*> blocks;
    for (std::size_t left = bytes; left > 0;) {
        const std::size_t size = std::min(left, kBlock);
        void* block = std::malloc(size);
        if (!block) break;
        blocks.push_back(block);
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        // Each block follows the one before at the heap's top; the few bytes
        // between two are advised with the next.
        const std::uintptr_t from = at & ~(kHugePage - 1), to = (at + size) & ~(kHugePage - 1);
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
        left -= size;
    }
    // Back to the heap's free top, from where the next blocks are cut.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
#else
    (void)bytes;
#endif
}
