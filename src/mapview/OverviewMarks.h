#pragma once
// What the overview reads of the VL list: one mark per row, the row standing
// in a cell, and the map-size line under the canvas. The VL list's rows are
// the only store of the open BTD's VLs; these read them afresh on every
// call.
//
// Cells are read by their number value: the leading number of the text, 0
// when it has none, so an empty cell reads 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/ListBoxData.h"
#include "mapview/OverviewGeometry.h"

namespace torvek {

// The five cells of a VL list row.
struct VLCells {
  static constexpr int32_t Name = 0;
  static constexpr int32_t Points = 1;
  static constexpr int32_t MegaX = 2;
  static constexpr int32_t MegaY = 3;
  static constexpr int32_t Exit = 4;
};

// A cell's number value, and the same made whole (truncated toward zero,
// kept within Int32).
double vlCellValue(const ListBoxData& vls, int32_t row, int32_t column);
int32_t vlCellWhole(const ListBoxData& vls, int32_t row, int32_t column);

struct VLMark {
  int32_t row = -1;
  OverviewCell cell;   // the row's Mega-X and Mega-Y, made whole
  OverviewRect rect;   // filled in colour
  Color color;
  std::string_view label;  // "Allied Entry" / "Axis Entry", or empty
  EntryLabelPlacement labelPlacement;
};

// The mark of every row, in list order: later rows are drawn over earlier
// ones. None while the canvas has no cells.
std::vector<VLMark> overviewMarks(const ListBoxData& vls, const OverviewGeometry& geometry,
                                  const OverviewColors& colors);

// The first row (lowest index) whose Mega-X and Mega-Y values are exactly
// the cell's column and row (a fraction never matches; "07" matches 7); -1
// for none, and for no cell.
int32_t vlRowAtCell(const ListBoxData& vls, OverviewCell cell);

// The line under the overview: "\"Hill 112\": 40x32 mega tiles.  Value=9pts.";
// without a map name it starts at the width.
std::string textMapSize(const std::string& mapName, int32_t megaX, int32_t megaY, int32_t mapValue);

}  // namespace torvek
