#pragma once
// PLACEHOLDER of the About window: the program's icon, name and version.
// The full window replaces this file.

#include "platform/Window.h"

namespace torvek {

class WindowAbout : public platform::Window {
  Q_OBJECT

 public:
  WindowAbout();
  static WindowAbout& instance();
};

}  // namespace torvek
