#pragma once
// The menu bar of the StratMap editing windows, one object shared by all of
// them. Its captions are the StratMap window's command keys.

#include "menus/MenuModel.h"

namespace torvek {

class MenuBar2 : public MenuBarModel {
 public:
  // The one bar of all StratMap windows: built on the first call, the same
  // object afterwards, alive until the program ends.
  static MenuBar2& instance();

  // Builds a fresh, separate bar (for tests); windows use instance().
  MenuBar2();
};

}  // namespace torvek
