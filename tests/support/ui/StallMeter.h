#pragma once
// The longest a window went without answering while something ran: the
// longest gap between two ticks of a 10 ms repeating timer, from its start
// to the first tick and from the last tick to the end counted as well.

#include <cstdint>
#include <functional>

namespace torvek::test {

// The longest gap, in ms, from just before begin() until wait() returns;
// wait runs the event loop (until an outcome has come, say).
int64_t longestStallMs(const std::function<void()>& begin, const std::function<void()>& wait);

}  // namespace torvek::test
