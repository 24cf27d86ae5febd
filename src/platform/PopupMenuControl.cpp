/*
 * Strong focus: a click or Tab gives it the keyboard, the wheel never.
 */
#include "platform/PopupMenuControl.h"

namespace torvek::platform {

PopupMenuControl::PopupMenuControl(QWidget* parent) : WheelOnlyWithFocus<QComboBox>(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

}  // namespace torvek::platform
