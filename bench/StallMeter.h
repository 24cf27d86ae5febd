#pragma once
// The longest a window went without answering while something ran: the
// longest gap between two ticks of a 10 ms repeating timer, from its start
// to the first tick and from the last tick to the end counted as well.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <functional>

namespace torvek::bench {

// The longest gap, in ms, from just before begin() until wait() returns;
// wait runs the event loop (until an outcome has come, say).
inline int64_t longestStallMs(const std::function<void()>& begin, const std::function<void()>& wait) {
  QElapsedTimer clock;
  clock.start();
  int64_t last = 0;
  int64_t longest = 0;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const int64_t now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  ticks.start(10);
  begin();
  wait();
  return std::max<int64_t>(longest, clock.elapsed() - last);
}

}  // namespace torvek::bench
