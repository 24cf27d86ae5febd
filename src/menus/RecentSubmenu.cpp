#include "menus/RecentSubmenu.h"

namespace torvek {

namespace {

// Element i of the array, created (and counted) while missing.
MenuItem* elementOrNew(MenuBarModel& bar, const std::string& name, int32_t i, int32_t& elementCount) {
  MenuItem* item = nullptr;
  while (!(item = bar.find(name, i))) {
    auto element = std::make_unique<MenuItem>(name, kRecentNone);
    element->setAutoEnable(true);
    element->setIndex(0);  // the bar gives it the next free index
    if (!bar.installArrayElement(std::move(element))) return nullptr;
    ++elementCount;
  }
  return item;
}

void show(MenuItem* item, const std::string& text) {
  if (!item) return;
  item->setText(text);
  item->setVisible(true);
}

}  // namespace

void populateRecentSubmenu(MenuBarModel& bar, const std::string& arrayName, const RecentList& list,
                           int32_t listCount, int32_t& elementCount) {
  int32_t shown = 1;
  if (listCount == 0 || list[0].empty()) {
    show(bar.find(arrayName, 0), kRecentNone);
  } else {
    show(bar.find(arrayName, 0), list[0]);
    int32_t i = 1;
    for (; i < kRecentSlots && !list[static_cast<size_t>(i)].empty(); ++i)
      show(elementOrNew(bar, arrayName, i, elementCount), list[static_cast<size_t>(i)]);
    show(elementOrNew(bar, arrayName, i, elementCount), "-");
    show(elementOrNew(bar, arrayName, i + 1, elementCount), kRecentClear);
    shown = i + 2;
  }
  // Hides every existing element beyond, whatever the counter says (it may
  // be shared with another bar's array of another length).
  for (MenuItem* item : bar.arrayElements(arrayName))
    if (item->index().value_or(0) >= shown) item->setVisible(false);
}

bool recentElementIsPath(const std::string& text) {
  return !text.empty() && text != kRecentNone && text != "-" && text != kRecentClear;
}

}  // namespace torvek
