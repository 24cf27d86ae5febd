#pragma once
// PLACEHOLDER of the help window: its geometry from the settings (given back
// when it closes). The full window with its topics replaces this file.

#include "platform/Window.h"

namespace torvek {

class WindowHelp : public platform::Window {
  Q_OBJECT

 public:
  WindowHelp();
  static WindowHelp& instance();

 protected:
  void eventOpen() override;
  void eventActivate() override;
  void eventClose() override;
};

}  // namespace torvek
