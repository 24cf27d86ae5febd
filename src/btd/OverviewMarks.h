#pragma once
// What the overview reads of the VL list: one mark per row, and the map-size
// line under the canvas. The VL list's rows are the only store of the open
// BTD's VLs; these read them afresh on every call.
//
// Cells are read by the BTD document's rules (btd/BTDListRules.h): a
// coordinate cell holds a position only as a whole number, so a VL whose
// Mega-X or Mega-Y cell is empty or holds no whole number stands in no cell
// and gets no mark (the VL list shows it as a problem); an empty exit cell
// means no exit, and one that holds no whole number is drawn as no exit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/ListBoxData.h"
#include "btd/OverviewGeometry.h"

namespace torvek {

struct VLMark {
  int32_t row = -1;
  OverviewCell cell;   // the row's Mega-X and Mega-Y
  OverviewRect rect;   // filled in colour
  Color color;
  std::string_view label;  // "Allied Entry" / "Axis Entry", or empty
  EntryLabelPlacement labelPlacement;
};

// The mark of every row with a position, in list order: later rows are
// drawn over earlier ones. None while the canvas has no cells.
std::vector<VLMark> overviewMarks(const ListBoxData& vls, const OverviewGeometry& geometry,
                                  const OverviewColors& colors);

// The line under the overview: "\"Hill 112\": 40x32 mega tiles.  Value=9pts.";
// without a map name it starts at the width.
std::string textMapSize(const std::string& mapName, int32_t megaX, int32_t megaY, int32_t mapValue);

}  // namespace torvek
