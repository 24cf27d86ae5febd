/*
 * Derives the rows of the top bar's two choosers from fixed data: a ten-row table ties each
 * list-chooser row to a list, the owner's tab page and a caption suffix, and the backdrop chooser
 * reads the background menu's shown items.
 */
#include "previewlogic/PreviewChoosers.h"

namespace torvek {

namespace {

// Rows 0 and 1 are both the map list, told apart by gadgetRects; whichListRowOf picks between them
// by mode and searches only from row 2.
const std::array<WhichListRow, kWhichListRowCount> kRows = {{
    {SmList::SM, 0, " - Gadget-Rects", true},
    {SmList::SM, 0, " - Center-X/Y", false},
    {SmList::SA, 1, "", std::nullopt},
    {SmList::Gadgets, 2, "", std::nullopt},
    {SmList::SEMAP, 3, " - SEMAP", std::nullopt},
    {SmList::SENAME, 3, " - SENAME", std::nullopt},
    {SmList::NavalAllied, 4, " - Allied naval maps", std::nullopt},
    {SmList::NavalAxis, 4, " - Axis naval maps", std::nullopt},
    {SmList::Debrief, 5, "", std::nullopt},
    {SmList::RedCircle, 6, "", std::nullopt},
}};

}  // namespace

const std::array<WhichListRow, kWhichListRowCount>& whichListRows() { return kRows; }

std::vector<std::string> whichListRowTexts(const std::array<std::string, 7>& tabCaptions) {
  std::vector<std::string> texts;
  for (const WhichListRow& row : kRows) texts.push_back(tabCaptions[static_cast<size_t>(row.page)] + row.suffix);
  return texts;
}

std::optional<int32_t> whichListRowOf(std::optional<SmList> focus, bool mapListShowsGadgetRects) {
  if (!focus) return std::nullopt;
  if (*focus == SmList::SM) return mapListShowsGadgetRects ? 0 : 1;
  for (int32_t i = 2; i < kWhichListRowCount; ++i)
    if (kRows[static_cast<size_t>(i)].list == *focus) return i;
  return std::nullopt;
}

std::vector<std::string> backgroundRowTexts(const BackgroundMenu& menu) {
  std::vector<std::string> texts;
  for (const BackgroundMenuItem& item : menu.items()) {
    if (!item.visible) break;
    texts.push_back(item.text);
  }
  return texts;
}

int32_t backgroundRowOf(const BackgroundMenu& menu) {
  const int32_t checked = menu.checkedIndex();
  // A checked index past the shown rows falls back to row 0: with three shown rows and item 5
  // checked, the row is 0.
  return checked < static_cast<int32_t>(backgroundRowTexts(menu).size()) ? checked : 0;
}

}  // namespace torvek
