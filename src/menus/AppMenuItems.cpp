/*
 * Thin accessors over MenuBar1. The element creators work on the bar they are given, while the
 * lookups always search the shared instance().
 */
#include "menus/AppMenuItems.h"

#include "menus/RecentMenus.h"

namespace torvek {

MenuItem* createShowStratmapElement(MenuBar1& bar) {
  return createArrayElement(bar, "ShowStratmap", "");
}

MenuItem* createMenuRecentInstallationElement(MenuBar1& bar) {
  return createArrayElement(bar, "MenuRecentInstallation", "none");
}

MenuItem* ShowStratmap(int32_t index) { return MenuBar1::instance().find("ShowStratmap", index); }

MenuItem* MenuRecentInstallation(int32_t index) {
  return MenuBar1::instance().find("MenuRecentInstallation", index);
}

// Dereferenced without a check; this relies on MenuBar1's constructor adding a FileClose item.
MenuItem& FileClose() { return *MenuBar1::instance().find("FileClose"); }

}  // namespace torvek
