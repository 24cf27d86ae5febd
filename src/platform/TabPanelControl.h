#pragma once
// A tab panel of a window. Its tab row takes the mouse wheel only while it
// has the keyboard focus, and the wheel never gives it the focus: rolling
// the wheel over a window never changes its page on the way (nor, where a
// page change moves the keyboard, where the next key goes). Clicks and keys
// work as in any tab panel.

#include <QTabWidget>

namespace torvek::platform {

class TabPanelControl : public QTabWidget {
 public:
  explicit TabPanelControl(QWidget* parent = nullptr);
};

}  // namespace torvek::platform
