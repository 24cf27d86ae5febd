#pragma once
// One step of the mouse wheel over a control, sent to its window as the
// desktop sends it: Qt hands it to the control under the pointer and on to
// what holds it, as for the user's wheel.

#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "platform/WindowTestHelpers.h"

namespace torvek::test {

// delta -120 is one step towards the user (the next row of a pop-up).
inline void wheelOverControl(QWidget* control, int delta = -120) {
  QWidget* window = control->window();
  const QPoint at = control->mapTo(window, control->rect().center());
  QWheelEvent wheel(QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  sendAsFromTheDesktop(window->windowHandle(), &wheel);
  settle();
}

}  // namespace torvek::test
