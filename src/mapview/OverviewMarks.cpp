/*
 * Reads the VL list's cells as numbers and turns each row into a drawable mark, finds the VL
 * standing in a cell, and formats the map-size line. Marks, the hit test's lookup and whole-number
 * reads all go through vlCellValue, so a text reads the same everywhere.
 */
#include "mapview/OverviewMarks.h"

#include "core/TextNumbers.h"

namespace torvek {

double vlCellValue(const ListBoxData& vls, int32_t row, int32_t column) {
  return textToNumber(vls.CellRef(row, column));
}

int32_t vlCellWhole(const ListBoxData& vls, int32_t row, int32_t column) {
  return numberToInt32(vlCellValue(vls, row, column));
}

std::vector<VLMark> overviewMarks(const ListBoxData& vls, const OverviewGeometry& geometry,
                                  const OverviewColors& colors) {
  std::vector<VLMark> marks;
  if (!geometry.hasCells()) return marks;
  marks.reserve(static_cast<size_t>(vls.ListCount()));
  for (int32_t row = 0; row < vls.ListCount(); ++row) {
    VLMark mark;
    mark.row = row;
    // The cell is made whole, while vlRowAtCell compares unrounded values: a Mega-X of "3.5" is
    // drawn in column 3 yet never found there.
    mark.cell = {vlCellWhole(vls, row, VLCells::MegaX), vlCellWhole(vls, row, VLCells::MegaY)};
    const int32_t exitCode = vlCellWhole(vls, row, VLCells::Exit);
    mark.rect = vlMarkRect(geometry, mark.cell);
    mark.color = vlMarkColor(exitCode, colors);
    mark.label = entryLabelText(exitCode);
    // The placement is worked out only when there is a label to place.
    if (!mark.label.empty()) mark.labelPlacement = entryLabelPlacement(geometry, mark.cell);
    marks.push_back(mark);
  }
  return marks;
}

int32_t vlRowAtCell(const ListBoxData& vls, OverviewCell cell) {
  if (cell.isNone()) return -1;
  for (int32_t row = 0; row < vls.ListCount(); ++row) {
    // The lowest row wins, so with two VLs in one cell the later is drawn on top but the earlier
    // is found.
    if (vlCellValue(vls, row, VLCells::MegaX) == cell.x && vlCellValue(vls, row, VLCells::MegaY) == cell.y) {
      return row;
    }
  }
  return -1;
}

std::string textMapSize(const std::string& mapName, int32_t megaX, int32_t megaY, int32_t mapValue) {
  std::string text;
  // Example: ("", 40, 32, 9) gives "40x32 mega tiles.  Value=9pts.", with no quote and no colon.
  if (!mapName.empty()) text = "\"" + mapName + "\": ";
  text += std::to_string(megaX) + "x" + std::to_string(megaY) + " mega tiles.  Value=" + std::to_string(mapValue) +
          "pts.";
  return text;
}

}  // namespace torvek
