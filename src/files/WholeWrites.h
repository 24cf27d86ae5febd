#pragma once
// Writing all of a run of bytes to an open file: the system may write fewer
// than asked, or be interrupted before it writes any.

#include <cstddef>
#include <cstdint>

namespace torvek {

// All size bytes to the file open as fd, from its file position; false with
// errno set when a write fails (EIO when it writes nothing).
bool writeWhole(int fd, const char* bytes, size_t size);
// The same from offset on, leaving the file position alone.
bool writeWholeAt(int fd, const char* bytes, size_t size, uint64_t offset);

}  // namespace torvek
