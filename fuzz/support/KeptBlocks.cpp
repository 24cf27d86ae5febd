#include "support/KeptBlocks.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "support/FuzzSupport.h"

namespace torvek::fuzz {
namespace {

// Smaller blocks come from the sanitizer's size classes, which reuse them
// already. The largest kept block and all kept blocks together are bounded,
// so keeping never holds much more than one input takes.
constexpr size_t kKeptFrom = size_t{128} << 10;
constexpr size_t kKeptUpTo = size_t{64} << 20;
constexpr size_t kKeptAtMost = size_t{256} << 20;
// What the sanitizer fills a fresh block's first bytes with, and how many.
constexpr unsigned char kFreshFill = 0xBE;
constexpr size_t kFreshFillBytes = 4096;

struct Lent {
  size_t capacity = 0;
  size_t size = 0;
};

struct Blocks {
  std::mutex mutex;
  std::unordered_map<void*, Lent> lent;
  std::vector<std::pair<size_t, void*>> kept;  // capacity, block
  size_t keptBytes = 0;
};

// Never destroyed: the kept blocks stay reachable, so the leak check at
// exit does not count them.
Blocks& blocks() {
  static Blocks* all = new Blocks;
  return *all;
}

}  // namespace

void* takeAlignedBlock(size_t size, size_t alignment) {
  alignment = std::max(alignment, sizeof(void*));
  if (size < kKeptFrom || size > kKeptUpTo) {
    void* block = nullptr;
    return posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
  }
  Blocks& b = blocks();
  std::lock_guard lock(b.mutex);
  // The smallest kept block that holds the size without wasting more than
  // the size again.
  auto best = b.kept.end();
  for (auto it = b.kept.begin(); it != b.kept.end(); ++it) {
    if (it->first >= size && it->first <= 2 * size && reinterpret_cast<uintptr_t>(it->second) % alignment == 0 &&
        (best == b.kept.end() || it->first < best->first))
      best = it;
  }
  if (best == b.kept.end()) {
    void* block = nullptr;
    if (posix_memalign(&block, alignment, size) != 0) return nullptr;
    b.lent[block] = {size, size};
    return block;
  }
  const auto [capacity, block] = *best;
  b.kept.erase(best);
  b.keptBytes -= capacity;
  __asan_unpoison_memory_region(block, size);
  std::memset(block, kFreshFill, std::min(size, kFreshFillBytes));
  b.lent[block] = {capacity, size};
  countKeptBlock(static_cast<int64_t>(capacity));
  return block;
}

void* takeBlock(size_t size) { return takeAlignedBlock(size, alignof(std::max_align_t)); }

void giveBackBlock(void* block) {
  if (!block) return;
  Blocks& b = blocks();
  std::lock_guard lock(b.mutex);
  const auto found = b.lent.find(block);
  if (found == b.lent.end()) {
    std::free(block);
    return;
  }
  const size_t capacity = found->second.capacity;
  b.lent.erase(found);
  if (b.keptBytes + capacity > kKeptAtMost) {
    std::free(block);
    return;
  }
  __asan_poison_memory_region(block, capacity);
  b.kept.emplace_back(capacity, block);
  b.keptBytes += capacity;
  countKeptBlock(-static_cast<int64_t>(capacity));
}

void* resizeBlock(void* block, size_t size) {
  if (!block) return takeBlock(size);
  size_t oldSize = 0;
  {
    Blocks& b = blocks();
    std::lock_guard lock(b.mutex);
    const auto found = b.lent.find(block);
    if (found == b.lent.end()) return std::realloc(block, size);
    oldSize = found->second.size;
  }
  // Like realloc: on failure the old block stays as it was.
  void* moved = takeBlock(size);
  if (!moved) return nullptr;
  std::memcpy(moved, block, std::min(oldSize, size));
  giveBackBlock(block);
  return moved;
}

}  // namespace torvek::fuzz
