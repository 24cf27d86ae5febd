#pragma once
// What the StratMap window benchmarks share: a child's side run with the
// program's own set-up around it, and the window as those benchmarks open
// it and close it again.

#include <QApplication>
#include <QEvent>
#include <functional>

#include "core/FileTypes.h"
#include "core/Settings.h"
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

}  // namespace torvek::bench
