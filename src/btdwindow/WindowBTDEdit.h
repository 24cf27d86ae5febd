#pragma once
// PLACEHOLDER of the BTD editing window: only what start-up needs of it so
// far. It shows the application's menu bar, takes its geometry from the
// settings, skips its first re-layout after start-up, and gives its geometry
// back when it closes. The full window replaces this file.

#include "platform/Window.h"

namespace torvek {

class WindowBTDEdit : public platform::Window {
  Q_OBJECT

 public:
  WindowBTDEdit();
  // The one BTD window, created (and opened) on first use.
  static WindowBTDEdit& instance();

  // True while the window's own open handling runs.
  bool WeAreOpeningThisWindow = false;
  // How often the window has laid itself out again after a resize.
  int layoutCount() const { return layouts_; }

 protected:
  void eventOpen() override;     // Event_Open
  void eventResized() override;  // Event_Resized
  void eventClose() override;    // Event_Close

 private:
  void layOut();
  int layouts_ = 0;
};

}  // namespace torvek
