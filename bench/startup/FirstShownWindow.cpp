// Built into both programs of the start-up benchmark: once the program's
// first window has shown on the screen and painted, the process says so on
// its standard output and ends at once, without its own ending (no window
// closes, the editor writes no settings). So a run costs exactly its start,
// and both programs pay alike for this watch.

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWindow>

namespace {

class FirstShownWindow : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Expose) {
      const auto* window = qobject_cast<QWindow*>(watched);
      if (window && window->isExposed()) {
        seen_ = true;
        // After the expose has been answered: the window has painted.
        QMetaObject::invokeMethod(this, &FirstShownWindow::end, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  static void end() {
    static const char kShown[] = "first window shown\n";
    if (write(STDOUT_FILENO, kShown, sizeof kShown - 1) < 0) _exit(1);
    _exit(0);
  }
  bool seen_ = false;
};

void watchForTheFirstWindow() { QCoreApplication::instance()->installEventFilter(new FirstShownWindow); }

}  // namespace

// Runs as soon as the program's application object exists.
Q_COREAPP_STARTUP_FUNCTION(watchForTheFirstWindow)
