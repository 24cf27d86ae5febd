#pragma once
// The rows of the gadget preview's two choosers in its top bar. The list
// chooser's ten rows stand for the owner's nine lists (the map list twice:
// its gadget rectangles and its centre points); the backdrop chooser's rows
// are the shown items of the owner's background menu: "<none selected>" and
// the names of the images of its CCImages.pix.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gadgets/BackgroundMenu.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

struct WhichListRow {
  SmList list;
  int32_t page;                     // the owner's tab that shows the list
  const char* suffix;               // after the tab's caption
  std::optional<bool> gadgetRects;  // map list only: its "Preview Gadget-Rects" (true) or centres (false)
};

inline constexpr int32_t kWhichListRowCount = 10;
const std::array<WhichListRow, kWhichListRowCount>& whichListRows();

// The rows' texts from the owner's seven tab captions.
std::vector<std::string> whichListRowTexts(const std::array<std::string, 7>& tabCaptions);

// The row of the owner's focused list (for the map list, by its mode);
// nothing when no list has the focus.
std::optional<int32_t> whichListRowOf(std::optional<SmList> focus, bool mapListShowsGadgetRects);

// The backdrop chooser's rows: row r stands for item r of the owner's
// background menu, whose shown items are always its first ones.
std::vector<std::string> backgroundRowTexts(const BackgroundMenu& menu);
// The row of the checked item; row 0 when that item is not shown.
int32_t backgroundRowOf(const BackgroundMenu& menu);

}  // namespace torvek
