#include "platform/EventLoop.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <optional>
#include <vector>

namespace torvek::platform {
namespace {

int commandDepth = 0;
std::vector<std::function<void()>>& pendingWork() {
  static std::vector<std::function<void()>> work;
  return work;
}

std::function<int64_t()>& yieldClock() {
  static std::function<int64_t()> clock;
  return clock;
}

// When the event loop last turned; none before the first turn.
std::optional<int64_t>& lastYield() {
  static std::optional<int64_t> last;
  return last;
}

int64_t nowMs() {
  if (yieldClock()) return yieldClock()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void queue(std::function<void()> work) {
  if (!QCoreApplication::instance()) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [work = std::move(work)]() mutable {
    // A command may have begun before this turn came (and be turning the
    // event loop in a dialog): the work waits for its end too.
    if (commandDepth > 0) {
      pendingWork().push_back(std::move(work));
    } else {
      work();
    }
  });
}

}  // namespace

void yieldToEventLoop() {
  const int64_t now = nowMs();
  if (lastYield() && now - *lastYield() < 50) return;
  lastYield() = now;
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void setYieldClock(std::function<int64_t()> clock) {
  yieldClock() = std::move(clock);
  lastYield().reset();  // a time of the other clock means nothing to this one
}

bool commandRunning() { return commandDepth > 0; }

CommandScope::CommandScope() { ++commandDepth; }

CommandScope::~CommandScope() {
  if (--commandDepth > 0) return;
  auto work = std::move(pendingWork());
  pendingWork().clear();
  for (auto& w : work) queue(std::move(w));
}

void runWhenIdle(std::function<void()> work) {
  if (commandRunning()) {
    pendingWork().push_back(std::move(work));
  } else {
    queue(std::move(work));
  }
}

void beep() { QApplication::beep(); }

}  // namespace torvek::platform
