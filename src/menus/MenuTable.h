#pragma once
// Menus written as small tables: one row per item, in the order the items
// stand in the menu. The bars' captions are command keys for the windows'
// dispatchers, so each row keeps its caption text exactly as the windows
// compare it.

#include <initializer_list>

#include "menus/MenuModel.h"

namespace torvek {

struct MenuRow {
  enum class Kind { Plain, Separator, Submenu, ArrayStart, Quit, Preferences, About };
  const char* name;
  const char* caption;
  const char* shortcut = "";
  Kind kind = Kind::Plain;
  // The row goes into the submenu opened last in this table rather than
  // into the menu itself.
  bool inSubmenu = false;
};

constexpr MenuRow item(const char* name, const char* caption, const char* shortcut = "") {
  return {name, caption, shortcut, MenuRow::Kind::Plain};
}
constexpr MenuRow separator(const char* name) { return {name, "-", "", MenuRow::Kind::Separator}; }
constexpr MenuRow submenu(const char* name, const char* caption) {
  return {name, caption, "", MenuRow::Kind::Submenu};
}
// Element 0 of an item array; further elements are installed at run time.
constexpr MenuRow arrayStart(const char* name, const char* caption) {
  return {name, caption, "", MenuRow::Kind::ArrayStart};
}
constexpr MenuRow quitItem(const char* name, const char* caption, const char* shortcut) {
  return {name, caption, shortcut, MenuRow::Kind::Quit};
}
constexpr MenuRow preferencesItem(const char* name, const char* caption, const char* shortcut) {
  return {name, caption, shortcut, MenuRow::Kind::Preferences};
}
constexpr MenuRow aboutItem(const char* name, const char* caption) {
  return {name, caption, "", MenuRow::Kind::About};
}
// Marks a row as an item of the submenu opened just before it.
constexpr MenuRow sub(MenuRow row) {
  row.inSubmenu = true;
  return row;
}

// Appends the menu `name` "caption" to the bar and fills it from rows.
// Every item gets AutoEnable on; element 0 of an array gets index 0.
MenuItem* addMenuFromTable(MenuBarModel& bar, const char* name, const char* caption,
                           std::initializer_list<MenuRow> rows);

}  // namespace torvek
