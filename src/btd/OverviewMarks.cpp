/*
 * Builds the list of VL marks to paint by walking the VL list once and applying the geometry
 * functions to each row that has a position, and formats the map-size line shown under the canvas.
 */
#include "btd/OverviewMarks.h"

#include "btd/BTDListRules.h"
#include "btd/VictoryLocationClass.h"

namespace torvek {

std::vector<VLMark> overviewMarks(const ListBoxData& vls, const OverviewGeometry& geometry,
                                  const OverviewColors& colors) {
  std::vector<VLMark> marks;
  // Without cells nothing can be placed, so no row is read.
  if (!geometry.hasCells()) return marks;
  marks.reserve(static_cast<size_t>(vls.ListCount()));
  for (int32_t row = 0; row < vls.ListCount(); ++row) {
    const auto x = vlCoordinateOfCell(vls.CellRef(row, kVLColMegaX));
    const auto y = vlCoordinateOfCell(vls.CellRef(row, kVLColMegaY));
    // Skipped rows leave gaps, so a mark is tied to its list row by mark.row, not by its index in
    // marks.
    if (!x || !y) continue;
    VLMark mark;
    mark.row = row;
    mark.cell = {*x, *y};
    const int32_t exitCode = vlExitOfCell(vls.CellRef(row, kVLColExit)).value_or(kExitNone);
    mark.rect = vlMarkRect(geometry, mark.cell);
    mark.color = vlMarkColor(exitCode, colors);
    mark.label = entryLabelText(exitCode);
    // Placement is filled in only for labelled marks; the others keep the all-zero default.
    if (!mark.label.empty()) mark.labelPlacement = entryLabelPlacement(geometry, mark.cell);
    marks.push_back(mark);
  }
  return marks;
}

std::string textMapSize(const std::string& mapName, int32_t megaX, int32_t megaY, int32_t mapValue) {
  std::string text;
  if (!mapName.empty()) text = "\"" + mapName + "\": ";
  text += std::to_string(megaX) + "x" + std::to_string(megaY) + " mega tiles.  Value=" + std::to_string(mapValue) +
          "pts.";
  return text;
}

}  // namespace torvek
