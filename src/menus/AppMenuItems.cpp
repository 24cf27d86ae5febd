#include "menus/AppMenuItems.h"

namespace torvek {

namespace {
MenuItem* createArrayElement(MenuBar1& bar, const char* name, const char* caption) {
  auto element = std::make_unique<MenuItem>(name, caption);
  element->setAutoEnable(true);
  element->setIndex(0);  // the bar gives it the next free index
  element->setShortcut("");
  return bar.installArrayElement(std::move(element));
}
}  // namespace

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

MenuItem& FileClose() { return *MenuBar1::instance().find("FileClose"); }

}  // namespace torvek
