#include "archivetools/PixelCopy.h"

#include <algorithm>

#include "core/UiSeam.h"

namespace torvek {
namespace {
constexpr uint64_t kChunk = 1 << 20;
}

char* PixelCopier::buffer(uint64_t size) {
  if (buffer_.size() < size) buffer_.resize(static_cast<size_t>(size));
  return buffer_.data();
}

bool PixelCopier::copy(BinaryReader& in, uint64_t offset, uint64_t size, SafeSave& out) {
  if (size == 0) return out.ok();
  in.seek(offset);
  if (in.failed()) return false;
  char* chunk = buffer(std::min(size, kChunk));
  while (size > 0) {
    const uint64_t n = std::min(size, kChunk);
    if (!in.readInto(chunk, n)) return false;
    if (!out.write(chunk, static_cast<size_t>(n))) return false;
    size -= n;
    if (size > 0) ui().yieldTurn();
  }
  return true;
}

bool PixelCopier::copyRowsReversed(BinaryReader& in, uint64_t offset, uint64_t rowBytes, uint64_t rows,
                                   SafeSave& out) {
  const uint64_t total = rowBytes * rows;
  if (total == 0) return out.ok();
  if (total <= kChunk) {
    // Small images: one read, rows written from the end of the buffer.
    char* all = buffer(total);
    in.seek(offset);
    if (in.failed() || !in.readInto(all, total)) return false;
    for (uint64_t r = rows; r-- > 0;) {
      if (!out.write(all + r * rowBytes, static_cast<size_t>(rowBytes))) return false;
    }
    return true;
  }
  char* row = buffer(rowBytes);
  for (uint64_t r = rows; r-- > 0;) {
    in.seek(offset + r * rowBytes);
    if (in.failed() || !in.readInto(row, rowBytes)) return false;
    if (!out.write(row, static_cast<size_t>(rowBytes))) return false;
    if ((r & 63) == 0) ui().yieldTurn();
  }
  return true;
}

}  // namespace torvek
