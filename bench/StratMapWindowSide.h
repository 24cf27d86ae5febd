#pragma once
// What the StratMap window benchmarks share: a child's side run with the
// program's own set-up around it, the window as those benchmarks open it
// and close it again, and a click sent straight to a list's button.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <functional>
#include <stdexcept>

#include "core/FileTypes.h"
#include "core/Settings.h"
#include "platform/BevelButton.h"
#include "platform/Controls.h"
#include "stratmap/StratMapWindowLayout.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek::bench {

// Runs a child's side with Qt, the file types and the settings set up as
// the program sets them up; the side's result is the child's.
inline int runWindowSide(int argc, char** argv, const std::function<int()>& side) {
  QApplication qt(argc, argv);
  FileTypes::_Initialize();
  appSettings().InitProperties();
  const int result = side();
  FileTypes::_Release();
  return result;
}

// A new StratMap window opened at 800 x 455; when this goes, the window is
// closed without a question about its changes, and deleted.
class BenchStratMapWindow {
 public:
  BenchStratMapWindow() : window_(new WindowStratMap()) {
    window_->open();
    window_->setWindowSize(800, 455);
  }
  ~BenchStratMapWindow() {
    window_->document().MarkChanged(false);
    window_->closeWindow();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  BenchStratMapWindow(const BenchStratMapWindow&) = delete;
  BenchStratMapWindow& operator=(const BenchStratMapWindow&) = delete;

  WindowStratMap& operator*() const { return *window_; }
  WindowStratMap* operator->() const { return window_; }

 private:
  WindowStratMap* window_;
};

// A click of the left mouse button in the middle of button: the press and
// the release sent straight to it, with no window system in between, for
// a benchmark whose figure is the command the button runs. What a user
// waits for after a real click is timed through the X server (XClicks.h).
inline void clickButton(QAbstractButton& button) {
  const QPointF at(button.width() / 2.0, button.height() / 2.0);
  const QPointF global = button.mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &release);
}

// The button under a list that runs the list task (ListTasks.h) of that
// index.
inline QAbstractButton& listTaskButton(WindowStratMap& w, SmList list, int32_t task) {
  for (const BevelArray& array : bevelArrays())
    if (array.list == list) return *platform::control<platform::BevelButton>(&w, array.name, task);
  throw std::logic_error("no buttons under the list");
}

}  // namespace torvek::bench
