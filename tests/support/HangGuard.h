#pragma once
// Ends the test program with a message when the guarded code has not
// returned within the given time: a test of something that must never
// block (opening a FIFO, say) then fails instead of hanging the suite.

namespace torvek::test {

class HangGuard {
 public:
  HangGuard(unsigned seconds, const char* what);
  ~HangGuard();
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace torvek::test
