/*
 * Copies a byte range from a BinaryReader into a SafeSave or a std::string. The public overloads
 * each call one template per operation, and put and sinkOk adapt that template to the two kinds of
 * sink. copyTo streams the range in stored order. copyRowsReversedTo writes fixed-size rows with
 * the last stored row first. Both read through the growing buffer_ from buffer() and give the
 * event loop turns during long copies.
 */
#include "archivetools/PixelCopy.h"

#include <algorithm>

#include "core/UiSeam.h"

namespace torvek {
namespace {
// 1,048,576 bytes: the most copyTo moves per step, and the largest image copyRowsReversedTo reads
// in a single read.
constexpr uint64_t kChunk = 1 << 20;

bool put(SafeSave& out, const char* bytes, uint64_t size) { return out.write(bytes, static_cast<size_t>(size)); }
bool put(std::string& out, const char* bytes, uint64_t size) {
  out.append(bytes, static_cast<size_t>(size));
  return true;
}
bool sinkOk(const SafeSave& out) { return out.ok(); }
bool sinkOk(const std::string&) { return true; }

}  // namespace

char* PixelCopier::buffer(uint64_t size) {
  // The buffer only ever grows, so one allocation serves every later call of the same or smaller
  // size. A pointer returned earlier stays valid only until a larger size is requested.
  if (buffer_.size() < size) buffer_.resize(static_cast<size_t>(size));
  return buffer_.data();
}

template <typename Sink>
bool PixelCopier::copyTo(BinaryReader& in, uint64_t offset, uint64_t size, Sink& out) {
  // An empty copy reads nothing and reports only whether the sink is still usable.
  if (size == 0) return sinkOk(out);
  in.seek(offset);
  if (in.failed()) return false;
  while (size > 0) {
    const uint64_t n = std::min(size, kChunk);
    // Bytes the reader holds already go out from where they are; others are
    // read into the chunk first.
    const char* bytes = reinterpret_cast<const char*>(in.readHeld(n));
    if (!bytes) {
      char* chunk = buffer(n);
      if (!in.readInto(chunk, n)) return false;
      bytes = chunk;
    }
    if (!put(out, bytes, n)) return false;
    size -= n;
    // No yield after the last chunk. For example, 2.5 MiB goes out as 1 MiB, 1 MiB and 0.5 MiB,
    // with two yields.
    if (size > 0) ui().yieldTurn();
  }
  return true;
}

template <typename Sink>
bool PixelCopier::copyRowsReversedTo(BinaryReader& in, uint64_t offset, uint64_t rowBytes, uint64_t rows,
                                     Sink& out) {
  const uint64_t total = rowBytes * rows;
  if (total == 0) return sinkOk(out);
  if (total <= kChunk) {
    // Small images: one read, rows written from the end of the buffer.
    char* all = buffer(total);
    in.seek(offset);
    if (in.failed() || !in.readInto(all, total)) return false;
    // r counts down from rows - 1 to 0, so with 3 rows the stored rows go out in the order 2, 1,
    // 0.
    for (uint64_t r = rows; r-- > 0;) {
      if (!put(out, all + r * rowBytes, rowBytes)) return false;
    }
    return true;
  }
  char* row = buffer(rowBytes);
  for (uint64_t r = rows; r-- > 0;) {
    in.seek(offset + r * rowBytes);
    if (in.failed() || !in.readInto(row, rowBytes)) return false;
    if (!put(out, row, rowBytes)) return false;
    if ((r & 63) == 0) ui().yieldTurn();
  }
  return true;
}

bool PixelCopier::copy(BinaryReader& in, uint64_t offset, uint64_t size, SafeSave& out) {
  return copyTo(in, offset, size, out);
}

bool PixelCopier::copyRowsReversed(BinaryReader& in, uint64_t offset, uint64_t rowBytes, uint64_t rows,
                                   SafeSave& out) {
  return copyRowsReversedTo(in, offset, rowBytes, rows, out);
}

bool PixelCopier::copy(BinaryReader& in, uint64_t offset, uint64_t size, std::string& out) {
  return copyTo(in, offset, size, out);
}

bool PixelCopier::copyRowsReversed(BinaryReader& in, uint64_t offset, uint64_t rowBytes, uint64_t rows,
                                   std::string& out) {
  return copyRowsReversedTo(in, offset, rowBytes, rows, out);
}

}  // namespace torvek
