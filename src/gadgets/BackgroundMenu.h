#pragma once
// The choices of the preview's background menus: item 0 "<none selected>"
// and item i for entry i - 1 of the CCImages.pix read into the window. The
// StratMap window's submenu shows them, and the preview copies them into its
// own submenu and popup. Items left from a longer archive read before stay,
// hidden, so their places in the menus do not move.

#include <cstdint>
#include <string>
#include <vector>

namespace torvek {

inline constexpr const char* kNoBackdropChoice = "<none selected>";

struct BackgroundMenuItem {
  std::string text;
  bool visible = true;
  bool checked = false;
  friend bool operator==(const BackgroundMenuItem&, const BackgroundMenuItem&) = default;
};

class BackgroundMenu {
 public:
  BackgroundMenu();  // item 0 alone, checked

  const std::vector<BackgroundMenuItem>& items() const { return items_; }
  int32_t count() const { return static_cast<int32_t>(items_.size()); }
  // The checked item (there is always exactly one).
  int32_t checkedIndex() const;

  // An archive's entry names: items 1 to n named and shown, later items
  // hidden, item 0 the checked one.
  void takeNames(const std::vector<std::string>& names);
  // Item index becomes the only checked item; an index without an item
  // checks item 0.
  void check(int32_t index);

 private:
  std::vector<BackgroundMenuItem> items_;
};

}  // namespace torvek
