#include "previewlogic/PreviewMoves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/TextNumbers.h"
#include "previewlogic/PreviewScene.h"
#include "stratmap/MapNumbers.h"

namespace torvek {

namespace {

double cellNumber(const ListBoxData& list, int32_t row, int32_t column) {
  // Too large a number reads as an infinity, which no step moves.
  const double v = textToNumber(list.CellRef(row, column));
  return std::isnan(v) ? 0.0 : v;
}

// Moves one axis of the selected rows; true when a cell changed.
bool moveAxis(ListBoxData& list, const std::vector<int32_t>& rows, int32_t column, double step, int32_t area) {
  if (step == 0 || column < 0) return false;
  const double last = std::max(0, area - 1);
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  for (int32_t row : rows) {
    const double v = cellNumber(list, row, column);
    if (v < 0 || v > last) continue;  // already outside: does not hold the others back
    lo = std::max(lo, -v);
    hi = std::min(hi, last - v);
  }
  step = std::clamp(step, lo, hi);
  if (step == 0) return false;
  bool changed = false;
  for (int32_t row : rows) {
    // The limited step keeps a row inside the area; a row outside it (the
    // strategic map is larger than a screen) moves by the step all the same.
    const double v = cellNumber(list, row, column);
    const double moved = v + step;
    if (!std::isfinite(moved) || moved == v) continue;  // a number too large to move by a pixel
    const std::string text = numberToText(moved);
    if (text == list.CellRef(row, column)) continue;
    list.setCell(row, column, text);
    list.setCellBold(row, column, true);
    changed = true;
  }
  return changed;
}

}  // namespace

int32_t previewHitRow(const ListBoxData& list, const ColumnLookup& columns, PreviewPoint point) {
  const bool points = columns.style == XYListStyle::Points;
  for (int32_t row = 0; row < list.ListCount(); ++row) {
    const int64_t x = previewCellInt(list, row, columns.x);
    const int64_t y = previewCellInt(list, row, columns.y);
    const int64_t right = x + (points ? kPreviewPointHitReach : previewCellInt(list, row, columns.w));
    const int64_t bottom = y + (points ? kPreviewPointHitReach : previewCellInt(list, row, columns.h));
    if (x <= point.x && point.x <= right && y <= point.y && point.y <= bottom) return row;
  }
  return -1;
}

PreviewPoint previewArrowStep(const PreviewArrowKeys& keys) {
  PreviewPoint step;
  if (keys.left) step.x = -1;
  if (keys.right) step.x = 1;
  if (keys.down) step.y = 1;
  if (keys.up) step.y = -1;
  return step;
}

bool moveSelectedRows(ListBoxData& list, int32_t columnX, int32_t columnY, double dx, double dy,
                      PreviewSize area) {
  std::vector<int32_t> rows;
  for (int32_t row = 0; row < list.ListCount(); ++row)
    if (list.Selected(row)) rows.push_back(row);
  if (rows.empty()) return false;
  const bool movedX = moveAxis(list, rows, columnX, dx, area.width);
  const bool movedY = moveAxis(list, rows, columnY, dy, area.height);
  return movedX || movedY;
}

}  // namespace torvek
