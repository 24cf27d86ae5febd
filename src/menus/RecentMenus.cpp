#include "menus/RecentMenus.h"

#include <memory>

namespace torvek {

namespace {

// Item i of the array, created (and counted) when it does not exist yet.
MenuItem* elementOrNew(MenuBarModel& bar, const std::string& name, int32_t i, int32_t& menuItemsCount) {
  MenuItem* item = nullptr;
  // Items are never removed, so creating fills exactly the missing indexes.
  while (!(item = bar.find(name, i))) {
    if (!createArrayElement(bar, name, kRecentNone)) return nullptr;
    ++menuItemsCount;
  }
  return item;
}

void show(MenuItem* item, const std::string& text) {
  if (!item) return;
  item->setText(text);
  item->setVisible(true);
}

// Hides every existing item from index first on.
void hideFrom(MenuBarModel& bar, const std::string& name, int32_t first, int32_t menuItemsCount) {
  for (int32_t i = first;; ++i) {
    MenuItem* item = bar.find(name, i);
    if (!item) {
      if (i >= menuItemsCount) break;
      continue;
    }
    item->setVisible(false);
  }
}

}  // namespace

MenuItem* createArrayElement(MenuBarModel& bar, const std::string& name, const std::string& text) {
  auto element = std::make_unique<MenuItem>(name, text);
  element->setAutoEnable(true);
  element->setIndex(0);  // the bar gives it the next free index
  element->setShortcut("");
  return bar.installArrayElement(std::move(element));
}

void populateRecentMenu(MenuBarModel& bar, const std::string& name, const RecentList& list, int32_t count,
                        int32_t& menuItemsCount) {
  if (count == 0 || list[0].empty()) {
    show(bar.find(name, 0), kRecentNone);
    hideFrom(bar, name, 1, menuItemsCount);
    return;
  }
  show(bar.find(name, 0), list[0]);
  // Ten slots: a full list gives ten paths, "-" and "clear this menu".
  int32_t i = 1;
  for (; i < kRecentSlots && !list[static_cast<size_t>(i)].empty(); ++i)
    show(elementOrNew(bar, name, i, menuItemsCount), list[static_cast<size_t>(i)]);
  show(elementOrNew(bar, name, i, menuItemsCount), "-");
  show(elementOrNew(bar, name, i + 1, menuItemsCount), kRecentClear);
  hideFrom(bar, name, i + 2, menuItemsCount);
}

RecentChoice recentChoice(const std::string& text) {
  if (text == kRecentClear) return RecentChoice::Clear;
  if (text.empty() || text == "-" || text == kRecentNone) return RecentChoice::Nothing;
  return RecentChoice::Load;
}

}  // namespace torvek
