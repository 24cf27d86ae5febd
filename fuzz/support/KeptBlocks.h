#pragma once
// An allocator for a library that is not instrumented and asks for large
// blocks many times for each input (ImageMagick's PICT decoder zeroes at
// least 128 KB for each row a direct-colour pixmap claims, and a 256 KB
// line, for every pixmap, besides each image's pixels). The sanitizer's
// allocator maps every such block afresh and unmaps it when freed, so each
// one costs its pages' faults and two flushes of the address translation:
// most of a run's time. Here a freed large block is kept and handed out
// again, and checked as the sanitizer checks its own: a kept block is
// poisoned, so is the part of a reused block beyond the size asked for, and
// the first bytes of a reused block are filled as the sanitizer fills fresh
// ones. The allocation meter counts a kept block handed out as taken, and
// one put back as freed.

#include <cstddef>

namespace torvek::fuzz {

// Like malloc, posix_memalign, realloc and free; giveBackBlock takes the
// blocks of all three.
void* takeBlock(size_t size);
void* takeAlignedBlock(size_t size, size_t alignment);
void* resizeBlock(void* block, size_t size);
void giveBackBlock(void* block);

}  // namespace torvek::fuzz
