#pragma once
// Moves 16-bit pixel data from one file into another unchanged, in large
// chunks, with a turn of the event loop between chunks. Memory stays at one
// chunk (or one row, when rows must be turned round), whatever the image.

#include <cstdint>
#include <string>
#include <vector>

#include "core/BinaryStream.h"
#include "files/SafeSave.h"

namespace torvek {

class PixelCopier {
 public:
  // size bytes from offset of in, in stored order. False when in ends first
  // or out fails.
  bool copy(BinaryReader& in, uint64_t offset, uint64_t size, SafeSave& out);
  // rows rows of rowBytes each, stored from offset bottom row first, written
  // top row first (and the other way round: the operation is its own inverse).
  bool copyRowsReversed(BinaryReader& in, uint64_t offset, uint64_t rowBytes, uint64_t rows, SafeSave& out);

  // The same, appended to bytes in memory.
  bool copy(BinaryReader& in, uint64_t offset, uint64_t size, std::string& out);
  bool copyRowsReversed(BinaryReader& in, uint64_t offset, uint64_t rowBytes, uint64_t rows, std::string& out);

 private:
  template <typename Sink>
  bool copyTo(BinaryReader& in, uint64_t offset, uint64_t size, Sink& out);
  template <typename Sink>
  bool copyRowsReversedTo(BinaryReader& in, uint64_t offset, uint64_t rowBytes, uint64_t rows, Sink& out);
  char* buffer(uint64_t size);
  std::vector<char> buffer_;
};

}  // namespace torvek
