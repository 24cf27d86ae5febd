#pragma once
// The overview canvas's geometry as plain arithmetic: which mega-tile cell a
// canvas pixel lies in, where the grid lines, the VL marks, the entry labels
// and the highlight frame go, and the colour of a VL's mark by its exit
// code. The window paints what these say; nothing here draws.
//
// W and H are the canvas's width and height in pixels, megaX and megaY the
// map's size in mega tiles. A cell is W div megaX pixels wide and H div
// megaY high, and canvas pixel (x, y) lies in cell (x * megaX div W,
// y * megaY div H), the division truncating toward zero. The window keeps W
// and H whole multiples of the map's size, so the grid fills the canvas.
//
// Without a map size or a canvas size there are no cells: marks, the frame
// and the hit test are skipped then, and no cell is ever divided by zero.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Color.h"

namespace torvek {

class Settings;

struct OverviewGeometry {
  int32_t width = 0;   // W, the canvas's width in pixels
  int32_t height = 0;  // H
  int32_t megaX = 0;   // the map's width in mega tiles; 0 while unknown
  int32_t megaY = 0;

  // W div megaX (H div megaY); 0 without a map size.
  int32_t cellWidth() const { return megaX > 0 ? width / megaX : 0; }
  int32_t cellHeight() const { return megaY > 0 ? height / megaY : 0; }
  // Both a canvas size and a map size.
  bool hasCells() const { return width > 0 && height > 0 && megaX > 0 && megaY > 0; }
};

// A mega-tile cell, column and row; (-1, -1) for none.
struct OverviewCell {
  int32_t x = -1;
  int32_t y = -1;
  bool isNone() const { return x < 0 || y < 0; }
  bool operator==(const OverviewCell&) const = default;
};

struct OverviewRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const OverviewRect&) const = default;
};

struct OverviewLine {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  bool operator==(const OverviewLine&) const = default;
};

// --- Pixel to cell ---------------------------------------------------------------

// The cell column of canvas pixel x: x * megaX div W; -1 when W is 0 or
// less. Not bounded: a pixel left of the canvas by a cell or more gives a
// negative column, one right of it a column beyond the map. With megaX 0
// every pixel gives 0. (W = 400, megaX = 40: x = -5 gives 0, -10 gives -1,
// 395 gives 39, 400 gives 40.)
int32_t HorizontalPos2MegaX(const OverviewGeometry& geometry, int32_t x);
int32_t VerticalPos2MegaY(const OverviewGeometry& geometry, int32_t y);

// The cell the pointer at (x, y) is over: both conversions; none when the
// canvas has no cells.
OverviewCell overviewCellAt(const OverviewGeometry& geometry, int32_t x, int32_t y);

// Where a dragged VL goes for the pointer at (x, y): the cell under it, kept
// on the map (each coordinate clamped to 0..size-1), so that a VL dragged
// past the canvas's edge stays on the map's border. None without cells.
OverviewCell overviewDragCellAt(const OverviewGeometry& geometry, int32_t x, int32_t y);

// --- What the painting draws -------------------------------------------------------

// The grid, in gGridColor with a 1-pixel pen: a line down the left pixel
// column, one along the top pixel row, and one down the last pixel column
// (along the last pixel row) of every cell. Only the two border lines
// without a map size; nothing on a canvas without width or height.
std::vector<OverviewLine> overviewGridLines(const OverviewGeometry& geometry);

// The VL mark of a cell: the middle third of the cell each way (left
// mx * cW + cW div 3, top my * cH + cH div 3, cW div 3 by cH div 3). Cells
// outside the map give rectangles outside the canvas.
OverviewRect vlMarkRect(const OverviewGeometry& geometry, OverviewCell cell);

// The label of an entry VL sits centred on its cell's column at the bottom
// of the cell: its black shadow one pixel right of and below the text.
inline constexpr int32_t kEntryLabelTextSize = 12;
inline constexpr Color kEntryLabelShadow{0, 0, 0};
inline constexpr Color kEntryLabelText{250, 250, 250};
struct EntryLabelPlacement {
  int32_t centreX = 0;         // mx * cW + cW div 2
  int32_t shadowBaseline = 0;  // (my + 1) * cH - 1
  int32_t textBaseline = 0;    // (my + 1) * cH - 2
  // The text's left end for its measured width (whole pixels); the shadow's
  // is one pixel to the right.
  int32_t textLeft(int32_t textWidth) const { return centreX - textWidth / 2; }
  bool operator==(const EntryLabelPlacement&) const = default;
};
EntryLabelPlacement entryLabelPlacement(const OverviewGeometry& geometry, OverviewCell cell);

// "Allied Entry" for exit code -3, "Axis Entry" for -4; empty for the rest.
std::string_view entryLabelText(int32_t exitCode);

// The frame around the highlighted cell, in gGridCursorColor with a 3-pixel
// pen: left ax * cW + 2, top ay * cH + 2, cW - 4 by cH - 4. None for no
// cell or a canvas without cells; a cell beyond the map is framed outside
// the canvas.
inline constexpr int32_t kHighlightPenSize = 3;
std::optional<OverviewRect> highlightFrame(const OverviewGeometry& geometry, OverviewCell highlighted);

// The part of the canvas that a change in one cell touches (its mark, its
// frame, a label centred on it), so that a move or drag repaints two cells
// rather than the whole overview: the cell widened by reachX pixels left and
// right and by reachY up and down (the caller's label width and font
// descent), kept within the canvas. None for no cell, without cells, or
// when nothing of it lies on the canvas.
std::optional<OverviewRect> overviewCellArea(const OverviewGeometry& geometry, OverviewCell cell, int32_t reachX,
                                             int32_t reachY);

// --- Colours -----------------------------------------------------------------------

struct OverviewColors {
  Color grid{0, 0, 0};             // gGridColor
  Color cursor{10, 50, 255};       // gGridCursorColor
  Color normal{0, 20, 240};        // gGridVLColorNormal
  Color entryExitCC4{237, 67, 6};  // gGridVLColorEntryExitCC4
  Color entryExitWaR{179, 7, 168}; // gGridVLColorEntryExitWaR
  Color mapExit{0, 20, 240};       // gGridVLColorMapExit
};
OverviewColors overviewColorsOf(const Settings& settings);

// The colour of a VL's mark by its exit code, tested in this order: -1,
// -39 and -52 (no exit; the last two are the binary forms' no-exit bytes)
// normal; -2 entryExitCC4; -3 and -4 entryExitWaR; any other negative code
// entryExitCC4; 0 and above (an exit to that map) mapExit.
Color vlMarkColor(int32_t exitCode, const OverviewColors& colors);

}  // namespace torvek
