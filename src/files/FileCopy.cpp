#include "files/FileCopy.h"

#include <sys/sendfile.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace torvek {
namespace {

// The most one call is asked to copy: within what both calls take at once.
constexpr uint64_t kMostPerCall = 1u << 30;

FileCopyCalls systemCalls;
FileCopyCalls* currentCalls = &systemCalls;

}  // namespace

int64_t FileCopyCalls::copyFileRange(int from, uint64_t offset, int to, size_t size) {
  auto at = static_cast<off_t>(offset);
  return ::copy_file_range(from, &at, to, nullptr, size, 0);
}

int64_t FileCopyCalls::sendFile(int from, uint64_t offset, int to, size_t size) {
  auto at = static_cast<off_t>(offset);
  return ::sendfile(to, from, &at, size);
}

FileCopyCalls& fileCopyCalls() { return *currentCalls; }

void setFileCopyCalls(FileCopyCalls* calls) { currentCalls = calls ? calls : &systemCalls; }

uint64_t copyBetweenFiles(int from, uint64_t offset, int to, uint64_t size) {
  FileCopyCalls& calls = fileCopyCalls();
  uint64_t done = 0;
  // Whatever stops one way (a refusal, an error, an early end) is left to
  // the next, and in the end to the caller's own reading and writing.
  for (auto copy : {&FileCopyCalls::copyFileRange, &FileCopyCalls::sendFile}) {
    while (done < size) {
      const auto ask = static_cast<size_t>(std::min(size - done, kMostPerCall));
      const int64_t n = (calls.*copy)(from, offset + done, to, ask);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<uint64_t>(n);
    }
  }
  return done;
}

}  // namespace torvek
