/*
 * Converts canvas pixels to mega-tile cells and works out every line and rectangle the overview
 * paints, all from the four numbers of OverviewGeometry. Pixels go to cells through pixelToCell;
 * cells go back to pixels by multiplying with cellWidth and cellHeight in 64 bits, then saturating
 * to Int32. Mark colours are taken from Settings once and then chosen for each exit code.
 */
#include "btd/OverviewGeometry.h"

#include <algorithm>
#include <limits>

#include "core/Settings.h"

namespace torvek {

namespace {

// Cell coordinates come from the VL list's cells and can be any Int32: the
// products are taken in 64 bits and kept within Int32, so a VL far off the
// map gives a far-off rectangle, never an overflow.
int32_t saturate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t pixelToCell(int32_t pixel, int32_t megaCount, int32_t extent) {
  // The 64-bit product keeps a pixel near the Int32 limits, multiplied by megaCount, from
  // overflowing before the division.
  if (extent <= 0) return -1;
  // C++ division truncates toward zero, as the rule asks.
  return saturate(static_cast<int64_t>(pixel) * megaCount / extent);
}

}  // namespace

int32_t HorizontalPos2MegaX(const OverviewGeometry& geometry, int32_t x) {
  return pixelToCell(x, geometry.megaX, geometry.width);
}

int32_t VerticalPos2MegaY(const OverviewGeometry& geometry, int32_t y) {
  return pixelToCell(y, geometry.megaY, geometry.height);
}

OverviewCell overviewCellAt(const OverviewGeometry& geometry, int32_t x, int32_t y) {
  // Without cells both coordinates are none, rather than the 0 or -1 that pixelToCell would give.
  if (!geometry.hasCells()) return {};
  return {HorizontalPos2MegaX(geometry, x), VerticalPos2MegaY(geometry, y)};
}

OverviewCell overviewDragCellAt(const OverviewGeometry& geometry, int32_t x, int32_t y) {
  if (!geometry.hasCells()) return {};
  // hasCells makes megaX - 1 and megaY - 1 zero or more, so the clamp bounds are always in order.
  return {std::clamp(HorizontalPos2MegaX(geometry, x), 0, geometry.megaX - 1),
          std::clamp(VerticalPos2MegaY(geometry, y), 0, geometry.megaY - 1)};
}

std::vector<OverviewLine> overviewGridLines(const OverviewGeometry& geometry) {
  const int32_t w = geometry.width;
  const int32_t h = geometry.height;
  std::vector<OverviewLine> lines;
  if (w <= 0 || h <= 0) return lines;
  // The left border goes first and the top border between the two loops, so both borders are drawn
  // even when cellWidth or cellHeight is 0.
  lines.push_back({0, 0, 0, h - 1});
  // A cell narrower than a pixel has no line of its own; without the test a
  // map of millions of tiles would ask for millions of lines.
  if (const int32_t cw = geometry.cellWidth(); cw > 0) {
    // Example: W 400, megaX 40, cw 10 give lines at x = 9, 19, …, 399, the last on the canvas's
    // right pixel column; k * cw stays within W because cw * megaX is at most W.
    for (int32_t k = 1; k <= geometry.megaX; ++k) lines.push_back({k * cw - 1, 0, k * cw - 1, h - 1});
  }
  lines.push_back({0, 0, w - 1, 0});
  if (const int32_t ch = geometry.cellHeight(); ch > 0) {
    for (int32_t k = 1; k <= geometry.megaY; ++k) lines.push_back({0, k * ch - 1, w - 1, k * ch - 1});
  }
  return lines;
}

OverviewRect vlMarkRect(const OverviewGeometry& geometry, OverviewCell cell) {
  // Example: cW 10, cH 12 and cell (3, 2) give left 30 + 3 = 33, top 24 + 4 = 28, size 3 by 4.
  const int64_t cw = geometry.cellWidth();
  const int64_t ch = geometry.cellHeight();
  return {saturate(cell.x * cw + cw / 3), saturate(cell.y * ch + ch / 3), static_cast<int32_t>(cw / 3),
          static_cast<int32_t>(ch / 3)};
}

EntryLabelPlacement entryLabelPlacement(const OverviewGeometry& geometry, OverviewCell cell) {
  const int64_t cw = geometry.cellWidth();
  const int64_t ch = geometry.cellHeight();
  // Example: with cH 12 and cell row 2, bottom is 36, the shadow baseline 35 and the text baseline
  // 34.
  const int64_t bottom = (static_cast<int64_t>(cell.y) + 1) * ch;
  return {saturate(cell.x * cw + cw / 2), saturate(bottom - 1), saturate(bottom - 2)};
}

std::string_view entryLabelText(int32_t exitCode) {
  if (exitCode == -3) return "Allied Entry";
  if (exitCode == -4) return "Axis Entry";
  return {};
}

std::optional<OverviewRect> highlightFrame(const OverviewGeometry& geometry, OverviewCell highlighted) {
  if (!geometry.hasCells() || highlighted.isNone()) return std::nullopt;
  const int64_t cw = geometry.cellWidth();
  const int64_t ch = geometry.cellHeight();
  // Example: cW 10, cH 12 and cell (3, 2) give a frame at (32, 26), 6 by 8.
  return OverviewRect{saturate(highlighted.x * cw + 2), saturate(highlighted.y * ch + 2),
                      static_cast<int32_t>(cw - 4), static_cast<int32_t>(ch - 4)};
}

std::optional<OverviewRect> overviewCellArea(const OverviewGeometry& geometry, OverviewCell cell, int32_t reachX,
                                             int32_t reachY) {
  if (!geometry.hasCells() || cell.isNone()) return std::nullopt;
  const int64_t cw = geometry.cellWidth();
  const int64_t ch = geometry.cellHeight();
  // Negative reaches count as 0, so the area never shrinks below the cell; each edge is then cut
  // to the canvas, e.g. cell x 0 with reachX 15 starts at 0, not -15.
  const int64_t left = std::max<int64_t>(cell.x * cw - std::max(reachX, 0), 0);
  const int64_t top = std::max<int64_t>(cell.y * ch - std::max(reachY, 0), 0);
  const int64_t right = std::min<int64_t>((cell.x + int64_t{1}) * cw + std::max(reachX, 0), geometry.width);
  const int64_t bottom = std::min<int64_t>((cell.y + int64_t{1}) * ch + std::max(reachY, 0), geometry.height);
  // Example: cell x 50 with cW 10 on a 400-pixel canvas gives left 500 and right min(510, 400) =
  // 400, so there is no area.
  if (right <= left || bottom <= top) return std::nullopt;
  return OverviewRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
                      static_cast<int32_t>(bottom - top)};
}

OverviewColors overviewColorsOf(const Settings& settings) {
  return OverviewColors{settings.gGridColor,         settings.gGridCursorColor,         settings.gGridVLColorNormal,
                        settings.gGridVLColorEntryExitCC4, settings.gGridVLColorEntryExitWaR, settings.gGridVLColorMapExit};
}

Color vlMarkColor(int32_t exitCode, const OverviewColors& colors) {
  // The listed cases come before the default, so only other codes reach the sign test: -7 gives
  // entryExitCC4, 12 gives mapExit.
  switch (exitCode) {
    case -1:
    case -39:
    case -52:
      return colors.normal;
    case -2:
      return colors.entryExitCC4;
    case -3:
    case -4:
      return colors.entryExitWaR;
    default:
      return exitCode < 0 ? colors.entryExitCC4 : colors.mapExit;
  }
}

}  // namespace torvek
