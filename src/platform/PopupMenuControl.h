#pragma once
// A pop-up menu control of a window (a choice among fixed items). It takes
// the mouse wheel only while it has the keyboard focus, and the wheel never
// gives it the focus: rolling the wheel over a window never changes a
// choice on the way. Clicks and keys work as in any pop-up menu.

#include <QComboBox>

#include "platform/WheelOnlyWithFocus.h"

namespace torvek::platform {

class PopupMenuControl : public WheelOnlyWithFocus<QComboBox> {
 public:
  explicit PopupMenuControl(QWidget* parent = nullptr);
};

}  // namespace torvek::platform
