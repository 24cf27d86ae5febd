// The recent-installations submenu of the application's menu bar.

#include "app/App.h"
#include "menus/RecentMenus.h"

namespace torvek {

void App::PopulateMenuRecentInstallations() {
  Settings& s = settings();
  populateRecentMenu(bar_, "MenuRecentInstallation", s.gRecentInstallations, s.gRecentOpenedCount,
                     s.gRecentOpenedMenuItemsCount);
}

void App::ClearOpenRecentMenu() {
  Settings& s = settings();
  s.clearRecent(RecentKind::Installations);
  PopulateMenuRecentInstallations();
}

}  // namespace torvek
