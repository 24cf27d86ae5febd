/*
 * Answers whether a key is down now. Modifier keys are read from the platform's current modifier
 * state. The arrow keys are looked up in a set that an application-wide event filter keeps from
 * presses and releases. The filter is created on the first call that finds an application
 * instance.
 */
#include "platform/Keyboard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <set>

namespace torvek::platform {
namespace {

// Follows presses and releases of every key delivered to the program.
class KeyTracker : public QObject {
 public:
  std::set<int> down;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Auto-repeat releases come while the key is still held, so erasing on them would drop a
      // held key from the set.
      if (!key->isAutoRepeat()) {
        if (event->type() == QEvent::KeyPress) {
          down.insert(key->key());
        } else {
          down.erase(key->key());
        }
      }
    } else if (event->type() == QEvent::ApplicationDeactivate) {
      down.clear();  // releases outside the program are never seen
    }
    // False lets every event go on to its receiver; the tracker only watches.
    return false;
  }
};

KeyTracker* tracker() {
  static KeyTracker* t = nullptr;
  // Before an application exists this returns null, and keyDown then answers false for the arrow
  // keys.
  if (!t && QCoreApplication::instance()) {
    t = new KeyTracker;
    // Parented to the application, so the filter is deleted with it.
    t->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(t);
  }
  return t;
}

}  // namespace

void followKeyboard() { tracker(); }

int qtKeyForMacKeyCode(int code) {
  switch (code) {
    case 0x7B: return Qt::Key_Left;
    case 0x7C: return Qt::Key_Right;
    case 0x7D: return Qt::Key_Down;
    case 0x7E: return Qt::Key_Up;
    case 0x38: return Qt::Key_Shift;
    case 0x3A: return Qt::Key_Alt;
    case 0x37: return Qt::Key_Control;  // Command is Ctrl here
    case 0x3B: return Qt::Key_Meta;
    default: return 0;
  }
}

bool shiftKeyDown() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

bool keyDown(int macVirtualKeyCode) {
  const int key = qtKeyForMacKeyCode(macVirtualKeyCode);
  if (key == 0) return false;
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  // Modifiers do not depend on the tracker. For example, keyDown(0x7B) maps to Key_Left and is
  // answered from the tracked set.
  if (key == Qt::Key_Shift) return mods.testFlag(Qt::ShiftModifier);
  if (key == Qt::Key_Alt) return mods.testFlag(Qt::AltModifier);
  if (key == Qt::Key_Control) return mods.testFlag(Qt::ControlModifier);
  if (key == Qt::Key_Meta) return mods.testFlag(Qt::MetaModifier);
  KeyTracker* t = tracker();
  return t && t->down.count(key) != 0;
}

}  // namespace torvek::platform
