#include "files/WholeWrites.h"

#include <unistd.h>

#include <cerrno>

namespace torvek {
namespace {

// Repeats write(done) (the bytes written, or -1 with errno set) until every
// byte is written.
template <typename Write>
bool writeRepeated(size_t size, Write write) {
  for (size_t done = 0; done < size;) {
    const ssize_t n = write(done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool writeWhole(int fd, const char* bytes, size_t size) {
  return writeRepeated(size, [&](size_t done) { return ::write(fd, bytes + done, size - done); });
}

bool writeWholeAt(int fd, const char* bytes, size_t size, uint64_t offset) {
  return writeRepeated(
      size, [&](size_t done) { return ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset + done)); });
}

}  // namespace torvek
