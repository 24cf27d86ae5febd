#pragma once
// Swaps what stands at a path between a regular file and a FIFO, over and
// over from a thread of its own, while it lives: a reader that looks at the
// path and then opens it by name meets the FIFO at the opening sooner or
// later (within a few thousand reads), and then waits for a writer for
// ever, where one that opens once and judges what it opened never waits.
// Each swap is one atomic exchange of two names, so the path always names
// one or the other. At the end the regular file stands there.

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace torvek::test {

class PathFlipper {
 public:
  PathFlipper(std::string path, std::string_view bytes);
  ~PathFlipper();
  PathFlipper(const PathFlipper&) = delete;
  PathFlipper& operator=(const PathFlipper&) = delete;

  // How many times the two have been swapped so far.
  long swaps() const { return swaps_.load(); }

 private:
  std::string path_;
  std::string other_;  // the one not at path
  std::atomic<bool> stop_{false};
  std::atomic<long> swaps_{0};
  std::thread thread_;
};

}  // namespace torvek::test
