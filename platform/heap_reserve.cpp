#include "platform/heap_reserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void ReserveHeapInHugePages(std::size_t bytes) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    static bool done = false;
    if (done) return;
    done = true;
    constexpr std::uintptr_t kHugePage = 2u << 20;
    // The C library takes no larger separate-mapping threshold than this.
    constexpr std::size_t kMaxThreshold = 32u << 20;
    if (bytes > kMaxThreshold - kHugePage) bytes = kMaxThreshold - kHugePage;
    // Blocks below the threshold come from the heap, and freed memory stays in it.
    if (!mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMaxThreshold)) ||
        !mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kMaxThreshold)))
        return;
    // Moved to a huge page boundary, the program break makes the heap's next
    // growth (the block below) start on one, so that all of it can be advised.
    const auto brk = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (brk % kHugePage) sbrk(static_cast<intptr_t>(kHugePage - brk % kHugePage));
    void* block = std::malloc(bytes);
    if (!block) return;
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t from = at & ~(kHugePage - 1), to = (at + bytes) & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    // Back to the heap's free top, from where the next blocks are cut.
    std::free(block);
#else
    (void)bytes;
#endif
}
