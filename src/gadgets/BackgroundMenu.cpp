#include "gadgets/BackgroundMenu.h"

namespace torvek {

BackgroundMenu::BackgroundMenu() { items_.push_back({kNoBackdropChoice, true, true}); }

int32_t BackgroundMenu::checkedIndex() const {
  for (int32_t i = 0; i < count(); ++i)
    if (items_[static_cast<size_t>(i)].checked) return i;
  return 0;
}

void BackgroundMenu::takeNames(const std::vector<std::string>& names) {
  const size_t n = names.size();
  if (items_.size() < n + 1) items_.resize(n + 1);
  for (size_t i = 0; i < n; ++i) {
    items_[i + 1].text = names[i];
    items_[i + 1].visible = true;
  }
  for (size_t i = n + 1; i < items_.size(); ++i) items_[i].visible = false;
  check(0);
}

void BackgroundMenu::check(int32_t index) {
  // Exactly one item is checked: a choice that names no item falls back to
  // item 0, so the menus never show no choice at all.
  if (index < 0 || index >= count()) index = 0;
  for (int32_t i = 0; i < count(); ++i) items_[static_cast<size_t>(i)].checked = i == index;
}

}  // namespace torvek
