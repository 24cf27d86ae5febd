/*
 * Rules of the VL list that need no widget: parsed coordinate and exit cells feed the out-of-grid
 * test and the row colour, and the pop-up menus' items map back to cell text.
 */
#include "btd/BTDListRules.h"

#include "btd/VictoryLocationClass.h"
#include "core/TextNumbers.h"

namespace torvek {

std::optional<int32_t> vlCoordinateOfCell(std::string_view text) { return wholeInt32(text); }

std::optional<int32_t> vlExitOfCell(std::string_view text) {
  // An empty exit cell is valid and means no exit, while an empty coordinate cell is not valid.
  if (text.empty()) return kExitNone;
  return wholeInt32(text);
}

bool IsEntryVL(std::string_view exitText) { return exitText == "-3" || exitText == "-4"; }

bool IsOldEntryVL(std::string_view exitText) { return exitText == "-2"; }

bool vlRowIsOutOfGrid(const ListBoxData& list, int32_t row, int32_t megaX, int32_t megaY) {
  if (row < 0 || row >= list.ListCount()) return false;
  const auto x = vlCoordinateOfCell(list.CellRef(row, kVLColMegaX));
  const auto y = vlCoordinateOfCell(list.CellRef(row, kVLColMegaY));
  // A coordinate that cannot be parsed counts as out of grid, so the row is drawn in the outside
  // colour.
  if (!x || !y) return true;
  return *x < 0 || *y < 0 || *x >= megaX || *y >= megaY;
}

Color vlRowTextColor(const ListBoxData& list, int32_t row, int32_t megaX, int32_t megaY, const VLRowColors& colors) {
  const std::string& exitText = list.CellRef(row, kVLColExit);
  // This is checked first, so an out-of-grid or invalid-exit row keeps the outside colour even
  // when its exit marks an entry.
  if (vlRowIsOutOfGrid(list, row, megaX, megaY) || !vlExitOfCell(exitText)) return colors.outside;
  if (IsEntryVL(exitText)) return colors.entryWaR;
  if (IsOldEntryVL(exitText)) return colors.entryCC4;
  return list.Selected(row) ? Color(255, 255, 255) : Color(0, 0, 0);
}

std::vector<std::string> valuePointsMenuItems() {
  return {"50   tertiary target", "100  secondary target", "200  primary target"};
}

std::vector<std::string> mapExitMenuItems(const std::vector<std::string>& exitTargets) {
  std::vector<std::string> items = exitTargets;
  for (const char* fixed : {kPopupSeparator, "-3 (Allied Entry VL)", "-4 (Axis Entry VL)", kPopupSeparator,
                            "-1 (no Exit VL)"}) {
    items.emplace_back(fixed);
  }
  return items;
}

std::optional<std::string> cellTextOfMenuChoice(std::string_view itemText) {
  if (itemText.empty() || itemText == kPopupSeparator) return std::nullopt;
  // For example, "100  secondary target" writes "100" and "-3 (Allied Entry VL)" writes "-3"; an
  // item without a blank is kept whole.
  return std::string(itemText.substr(0, itemText.find(' ')));
}

bool popupMarkerHit(int32_t column, int32_t x, int32_t columnWidth, int32_t markerWidth) {
  if (column != kVLColPoints && column != kVLColExit) return false;
  // Widened to 64 bits so the subtraction cannot overflow; a hit is any x within the cell's
  // rightmost markerWidth + 4 pixels or beyond.
  return int64_t{x} >= int64_t{columnWidth} - 4 - markerWidth;
}

}  // namespace torvek
