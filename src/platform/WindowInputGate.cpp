#include "platform/WindowInputGate.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/Window.h"

namespace torvek::platform {

WindowInputGate::WindowInputGate(Window& window) : QObject(&window), window_(window) {}

bool WindowInputGate::eventFilter(QObject*, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool wheel = type == QEvent::Wheel;
  if (!wheel && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
  if (!wheel) clicked_ = true;
  // The window's own coordinates: the events reach its desktop window
  // before any of its controls.
  const QPoint at = static_cast<QSinglePointEvent*>(event)->position().toPoint();
  const QWidget* target = window_.childAt(at);
  if (!target || passesFreely(target, wheel)) return false;
  return !window_.readyForCommand();
}

bool WindowInputGate::passesFreely(const QWidget* target, bool wheel) const {
  // The window's focus widget, also while another window is active.
  const QWidget* typing = window_.focusWidget();
  for (const QWidget* w = target; w && w != &window_; w = w->parentWidget()) {
    if (w == typing || w == window_.menuWidget()) return true;
    // A click on a list's scroll bar gives the list the focus; the wheel
    // only scrolls it.
    if (wheel && qobject_cast<const QAbstractScrollArea*>(w)) return true;
  }
  return false;
}

}  // namespace torvek::platform
