#pragma once
// Clicks made as a user makes them, for benchmarks that run on Qt's xcb
// platform under an X server (XServer.h): the pointer moved and the left
// button pressed and released through the X server's test extension, so
// that each click reaches the program the way a mouse's does: as X events,
// read by Qt's event thread, turned into Qt's events, delivered to the
// window under the pointer and the widget there, and answered by a repaint
// that Qt schedules and sends to the X server itself.
//
// A click is timed from the moment it is sent until the widget has handled
// the release, the widget the user looks at has repainted after the press
// or the release (whichever the widget answers: a list selects on the
// press, a button acts on the release),
// what the click left posted has run, and the X server has received what
// was drawn: the main thread's CPU time, the wall time and the page faults
// meanwhile. Moving the pointer there, and what the move and the work
// before it left to draw, are not timed.

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "BenchSupport.h"

namespace torvek::bench {

// Turns the event loop until done holds, for at most ms milliseconds;
// false when the time ran out.
inline bool turnEventLoopUntil(const std::function<bool()>& done, int ms) {
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(ms);
  while (!done()) {
    if (!deadline.isActive()) return false;
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// A round trip on Qt's own connection to the X server: everything Qt sent
// before it, a window's pixels among them, has been handled by the server.
inline void syncWithXServer() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Everything a window had to do and to draw done, untimed: the posted
// events, a whole repaint, and the server's side of it.
inline void settleWindow(QWidget& window) {
  QApplication::processEvents();
  window.repaint();
  QApplication::processEvents();
  syncWithXServer();
  QApplication::processEvents();
}

// A shown window mapped by the X server and exposed; false (and a message)
// when that does not come within ten seconds.
inline bool waitUntilExposed(QWidget& window) {
  const bool exposed = turnEventLoopUntil(
      [&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 10000);
  if (!exposed) std::fprintf(stderr, "ERROR: the window was not shown by the X server\n");
  if (exposed) settleWindow(window);
  return exposed;
}

// Which half of a click a widget answers.
enum class AnsweredOn { Press, Release };

class XClicks : public QObject {
 public:
  XClicks() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
      std::fprintf(stderr, "ERROR: cannot connect to the X server\n");
      return;
    }
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!xtest || !xtest->present) {
      std::fprintf(stderr, "ERROR: the X server has no XTEST extension to make clicks with\n");
      return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) return;
    root_ = screens.data->root;
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
    if (pointer) pointer_ = QPoint(pointer->root_x, pointer->root_y);
    std::free(pointer);
    qApp->installEventFilter(this);
    ready_ = true;
  }
  ~XClicks() override {
    if (qApp) qApp->removeEventFilter(this);
    xcb_disconnect(connection_);
  }
  XClicks(const XClicks&) = delete;
  XClicks& operator=(const XClicks&) = delete;

  bool ready() const { return ready_; }

  // A click of the left button at the point at of target (its coordinates),
  // timed; painted is the widget whose repaint after the half of the click
  // that target answers the user waits for. Nothing, with a message, when
  // the click did not reach target or nothing was repainted within ten
  // seconds.
  std::optional<Times> click(QWidget& target, QPoint at, AnsweredOn answered, QWidget& painted) {
    if (!ready_) return std::nullopt;
    const QPoint global = target.mapToGlobal(at);
    moveTo(global);
    settleWindow(*target.window());
    target_ = &target;
    painted_ = &painted;
    answered_ = answered;
    pressed_ = released_ = repainted_ = false;
    bool reached = false;
    const Times t = measure([&] {
      xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
      xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
      xcb_flush(connection_);
      reached = turnEventLoopUntil([&] { return released_ && repainted_; }, 10000);
      QApplication::processEvents();
      syncWithXServer();
    });
    target_ = painted_ = nullptr;
    if (!reached) {
      std::fprintf(stderr, "ERROR: a click at %d,%d %s\n", global.x(), global.y(),
                   !pressed_ || !released_ ? "did not reach its widget" : "was answered by no repaint");
      return std::nullopt;
    }
    return t;
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove:
        if (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() == pointer_) pointerSeen_ = true;
        break;
      case QEvent::MouseButtonPress:
        if (receiver == target_) pressed_ = true;
        break;
      case QEvent::MouseButtonRelease:
        if (receiver == target_) released_ = true;
        break;
      case QEvent::Paint:
        if (receiver == painted_ && (answered_ == AnsweredOn::Press ? pressed_ : released_)) repainted_ = true;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The pointer moved to global, until Qt has seen it there (a move to
  // where it already is brings no event).
  void moveTo(QPoint global) {
    if (global == pointer_) return;
    pointer_ = global;
    pointerSeen_ = false;
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(global.x()),
                        static_cast<int16_t>(global.y()), 0);
    xcb_flush(connection_);
    turnEventLoopUntil([&] { return pointerSeen_; }, 2000);
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  bool ready_ = false;
  QPoint pointer_{-1, -1};
  bool pointerSeen_ = false;
  QWidget* target_ = nullptr;
  QWidget* painted_ = nullptr;
  AnsweredOn answered_ = AnsweredOn::Release;
  bool pressed_ = false;
  bool released_ = false;
  bool repainted_ = false;
};

}  // namespace torvek::bench
