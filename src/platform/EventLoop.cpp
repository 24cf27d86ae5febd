#include "platform/EventLoop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <vector>

namespace torvek::platform {
namespace {

int commandDepth = 0;
std::vector<std::function<void()>>& pendingWork() {
  static std::vector<std::function<void()>> work;
  return work;
}

void queue(std::function<void()> work) {
  if (!QCoreApplication::instance()) return;
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
}

}  // namespace

void yieldToEventLoop() {
  static QElapsedTimer sinceLast;
  if (sinceLast.isValid() && sinceLast.elapsed() < 50) return;
  sinceLast.start();
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
