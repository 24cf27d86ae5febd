#pragma once
// The menu bar of the gadget preview screens, one object shared by all of
// them. Some captions are the preview's own command keys; the View items it
// shares by name with the StratMap bar read differently here ("this
// Gadg-Preview screen"), so commands forwarded to a StratMap window must use
// that window's captions, not these.

#include "menus/MenuModel.h"

namespace torvek {

class MenuBar3 : public MenuBarModel {
 public:
  // The one bar of all preview screens: built on the first call, the same
  // object afterwards, alive until the program ends.
  static MenuBar3& instance();

  // Builds a fresh, separate bar (for tests); windows use instance().
  MenuBar3();
};

}  // namespace torvek
