#pragma once
// Small helpers for window tests: finish deferred deletions, run a function
// from the event loop shortly (to press a button of a modal window), send an
// event as the desktop does, and close every window a test left open.

#include <QCoreApplication>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <functional>

#include "platform/Window.h"

namespace torvek::test {

// Sends event to receiver as the window system delivers it: Qt then also
// does what it does only for the user's input, such as giving the focus to
// the control a click or wheel turn lands on.
inline bool sendAsFromTheDesktop(QObject* receiver, QEvent* event) {
  QSpontaneKeyEvent::setSpontaneous(event);
  return QCoreApplication::sendEvent(receiver, event);
}

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Gives the event loop a few turns: queued repaints, timers and deletions.
inline void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    flushDeletes();
  }
}

// Runs f from the event loop once it gets a turn (e.g. inside a modal show).
inline void soon(std::function<void()> f, int ms = 0) {
  QTimer::singleShot(ms, QCoreApplication::instance(), std::move(f));
}

inline void closeAllWindows() {
  for (platform::Window* w : platform::Window::openWindows()) {
    w->setClosableWhileBusy(true);
    w->close();
  }
  flushDeletes();
}

}  // namespace torvek::test
