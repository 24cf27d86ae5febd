#pragma once
// Makes the files this process writes stop growing at a size, the way a full
// disk stops them, whoever runs the test (root included): a write past the
// limit fails with "File too large" instead of raising SIGXFSZ.

namespace torvek::test {

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(unsigned long bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  unsigned long savedCurrent_ = 0;
  void (*savedHandler_)(int) = nullptr;
};

}  // namespace torvek::test
