#include "platform/PopupMenuControl.h"

#include <QWheelEvent>

namespace torvek::platform {

PopupMenuControl::PopupMenuControl(QWidget* parent) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }

void PopupMenuControl::wheelEvent(QWheelEvent* event) {
  // Unfocused, the wheel goes on to what holds the control.
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

}  // namespace torvek::platform
