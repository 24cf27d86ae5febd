#pragma once
// Stands in for the system's copies from file to file: each of the two ways
// copies (through the system) at most so many bytes in all, and then stops as
// the system stops, with an errno (a refusal, a failure) or with 0 (as at
// the end of the file). Installed while it lives.

#include <cerrno>
#include <cstdint>
#include <limits>

#include "files/FileCopy.h"

namespace torvek::test {

struct LimitedFileCopies : FileCopyCalls {
  struct Way {
    uint64_t most = std::numeric_limits<uint64_t>::max();
    int stop = 0;  // errno once most bytes are copied; 0 returns 0
    uint64_t copied = 0;
  };
  Way copy, send;

  LimitedFileCopies(Way copyWay, Way sendWay) : copy(copyWay), send(sendWay) { setFileCopyCalls(this); }
  ~LimitedFileCopies() override { setFileCopyCalls(nullptr); }
  LimitedFileCopies(const LimitedFileCopies&) = delete;
  LimitedFileCopies& operator=(const LimitedFileCopies&) = delete;

  int64_t copyFileRange(int from, uint64_t offset, int to, size_t size) override {
    return limited(copy, size, [&](size_t n) { return FileCopyCalls::copyFileRange(from, offset, to, n); });
  }
  int64_t sendFile(int from, uint64_t offset, int to, size_t size) override {
    return limited(send, size, [&](size_t n) { return FileCopyCalls::sendFile(from, offset, to, n); });
  }

 private:
  template <typename Call>
  static int64_t limited(Way& way, size_t size, Call call) {
    if (way.copied >= way.most) {
      if (way.stop == 0) return 0;
      errno = way.stop;
      return -1;
    }
    const int64_t n = call(static_cast<size_t>(std::min<uint64_t>(size, way.most - way.copied)));
    if (n > 0) way.copied += static_cast<uint64_t>(n);
    return n;
  }
};

}  // namespace torvek::test
