#pragma once
// Reading the whole catalogue into a list touches megabytes of fresh heap. On
// some machines (virtual ones above all) a page fault per 4 KB costs more than
// the work done on the page, so a process about to do that asks for its heap
// in one piece, backed by huge pages where the kernel offers them.
#include <cstddef>

// Grows the heap by `bytes` at once and keeps it (no trimming, blocks up to
// 32 MB from the heap), advising the kernel to back it with huge
// pages. Memory is still only taken as it is touched. Only the first call acts,
// and it must come before the process starts threads (it moves the program
// break); without the C library's or the kernel's support it does nothing.
void ReserveHeapInHugePages(std::size_t bytes);
