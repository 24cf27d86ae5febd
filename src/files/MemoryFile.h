#pragma once
// A file in memory for bytes that come from no file (a picture another
// program handed over), for the readers of files: filled a part at a time,
// so that a large one need not hold the program up in one piece, then
// sealed, so that nothing can change, shorten or lengthen it any more, and
// only then given to a reader.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "files/FileDescriptor.h"
#include "files/RegularFile.h"

namespace torvek {

class MemoryFile {
 public:
  // A new one for size bytes, empty yet (closed for a program started from
  // here); nothing when none can be made.
  static std::optional<MemoryFile> make(uint64_t size);

  uint64_t size() const { return size_; }
  uint64_t filled() const { return filled_; }
  bool complete() const { return filled_ == size_; }
  // Writes part after what is filled, as far as size; false when the
  // write fails (or part goes past size), with the system's error in
  // error() (EFBIG past the file-size limit this program runs under).
  bool fill(std::string_view part);
  int error() const { return error_; }
  // The whole, sealed, as a file read from its start; nothing when it is
  // not complete or cannot be sealed. Either way this one is empty after.
  std::optional<RegularFile> seal();

 private:
  MemoryFile(FileDescriptor fd, uint64_t size) : fd_(std::move(fd)), size_(size) {}
  FileDescriptor fd_;
  uint64_t size_ = 0;
  uint64_t filled_ = 0;
  int error_ = 0;
};

}  // namespace torvek
