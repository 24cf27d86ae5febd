// The recent-installations submenu of the application's menu bar.

#include "app/App.h"
#include "menus/AppMenuItems.h"

namespace torvek {
namespace {

MenuItem* element(MenuBar1& bar, int32_t i) { return bar.find("MenuRecentInstallation", i); }

// Item i of the array, created (and counted) when it does not exist yet.
MenuItem* elementOrNew(MenuBar1& bar, int32_t i, Settings& s) {
  MenuItem* item = nullptr;
  // Items are never removed, so creating fills exactly the missing indexes.
  while (!(item = element(bar, i))) {
    if (!createMenuRecentInstallationElement(bar)) return nullptr;
    ++s.gRecentOpenedMenuItemsCount;
  }
  return item;
}

void show(MenuItem* item, const std::string& text) {
  if (!item) return;
  item->setText(text);
  item->setVisible(true);
}

// Hides every existing item from index first on.
void hideFrom(MenuBar1& bar, int32_t first, const Settings& s) {
  for (int32_t i = first;; ++i) {
    MenuItem* item = element(bar, i);
    if (!item) {
      if (i >= s.gRecentOpenedMenuItemsCount) break;
      continue;
    }
    item->setVisible(false);
  }
}

}  // namespace

void App::PopulateMenuRecentInstallations() {
  Settings& s = settings();
  const RecentList& list = s.gRecentInstallations;
  if (s.gRecentOpenedCount == 0 || list[0].empty()) {
    show(element(bar_, 0), "none");
    hideFrom(bar_, 1, s);
    return;
  }
  show(element(bar_, 0), list[0]);
  // The list has ten slots; a full list gives ten paths, "-" and "clear
  // this menu".
  int32_t i = 1;
  for (; i < kRecentSlots && !list[static_cast<size_t>(i)].empty(); ++i)
    show(elementOrNew(bar_, i, s), list[static_cast<size_t>(i)]);
  show(elementOrNew(bar_, i, s), "-");
  show(elementOrNew(bar_, i + 1, s), "clear this menu");
  hideFrom(bar_, i + 2, s);
}

void App::ClearOpenRecentMenu() {
  Settings& s = settings();
  s.clearRecent(RecentKind::Installations);
  PopulateMenuRecentInstallations();
}

}  // namespace torvek
