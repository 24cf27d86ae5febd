#pragma once
// The application's default menu bar, shown by the BTD editing window and by
// every window without a bar of its own (help, preferences, About, text).
// Its captions are the BTD window's command keys.

#include "menus/MenuModel.h"

namespace torvek {

class MenuBar1 : public MenuBarModel {
 public:
  // The one bar of the program: built on the first call, the same object
  // afterwards, alive until the program ends.
  static MenuBar1& instance();

  // Builds a fresh, separate bar. Windows use instance(); a separate bar is
  // for code that must not touch the shared one (tests).
  MenuBar1();
};

}  // namespace torvek
