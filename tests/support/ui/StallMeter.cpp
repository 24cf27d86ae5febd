/*
 * Measures gaps between 10 ms timer ticks while begin and wait run; ticks fire only when the event
 * loop turns, so a blocked loop shows as a long gap.
 */
#include "support/ui/StallMeter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace torvek::test {

int64_t longestStallMs(const std::function<void()>& begin, const std::function<void()>& wait) {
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
  // The gap since the last tick counts too: last tick at 40 ms and return at 300 ms gives 260.
  return std::max<int64_t>(longest, clock.elapsed() - last);
}

}  // namespace torvek::test
