#include "menus/MenuTable.h"

namespace torvek {

namespace {
MenuItemKind itemKind(MenuRow::Kind kind) {
  switch (kind) {
    case MenuRow::Kind::Separator: return MenuItemKind::Separator;
    case MenuRow::Kind::Submenu: return MenuItemKind::Submenu;
    case MenuRow::Kind::Quit: return MenuItemKind::Quit;
    case MenuRow::Kind::Preferences: return MenuItemKind::Preferences;
    case MenuRow::Kind::About: return MenuItemKind::About;
    case MenuRow::Kind::Plain:
    case MenuRow::Kind::ArrayStart: break;
  }
  return MenuItemKind::Plain;
}
}  // namespace

MenuItem* addMenuFromTable(MenuBarModel& bar, const char* name, const char* caption,
                           std::initializer_list<MenuRow> rows) {
  MenuItem* menu = bar.addMenu(name, caption);
  menu->setAutoEnable(true);
  MenuItem* openSubmenu = nullptr;
  for (const MenuRow& row : rows) {
    auto item = std::make_unique<MenuItem>(row.name, row.caption, itemKind(row.kind));
    item->setAutoEnable(true);
    if (row.kind == MenuRow::Kind::ArrayStart) item->setIndex(0);
    item->setShortcut(row.shortcut);
    // A row marked for a submenu without one before it is a table mistake;
    // it then lands in the menu rather than being lost.
    MenuItem* holder = row.inSubmenu && openSubmenu ? openSubmenu : menu;
    MenuItem* added = holder->append(std::move(item));
    if (row.kind == MenuRow::Kind::Submenu) openSubmenu = added;
  }
  return menu;
}

}  // namespace torvek
