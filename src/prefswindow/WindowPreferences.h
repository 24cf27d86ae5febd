#pragma once
// PLACEHOLDER of the preferences window: its geometry from the settings
// (given back when it closes) and the preferences file's path. The full
// window with every setting replaces this file.

#include "platform/Window.h"

namespace torvek {

class WindowPreferences : public platform::Window {
  Q_OBJECT

 public:
  WindowPreferences();
  // The one preferences window, created when none is open; never nothing.
  static WindowPreferences& instance();

 protected:
  void eventOpen() override;
  void eventActivate() override;
  void eventClose() override;
};

}  // namespace torvek
