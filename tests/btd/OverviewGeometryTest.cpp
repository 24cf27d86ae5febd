/*
 * Tests the free functions that turn an overview canvas and a map size in mega tiles into cells,
 * grid lines, mark and label rectangles, highlight frames, redraw areas, mark colours and the
 * map-size caption. Each test builds an OverviewGeometry as canvas width, canvas height, map width
 * and map height. It then checks the results against worked numbers, including zero sizes and
 * int32 extremes. Tests share no state; the colour test starts from a fresh Settings with default
 * properties.
 */
#include "btd/OverviewGeometry.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/Settings.h"
#include "btd/OverviewMarks.h"

using namespace torvek;

namespace {

// The int32 limits probe that pixel-times-cell products neither overflow nor wrap.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(OverviewGeometry, PixelToCell) {
  const OverviewGeometry g{400, 320, 40, 32};  // cells of 10 x 10
  struct Case {
    int32_t x;
    int32_t cell;
  };
  // Negative pixels truncate toward zero: -5 and -9 give cell 0 while -10 gives -1, and 400 gives
  // 40, past the last cell, unclamped.
  const Case cases[] = {{0, 0}, {9, 0}, {10, 1}, {123, 12}, {395, 39}, {399, 39}, {400, 40}, {-5, 0}, {-9, 0}, {-10, -1}, {-11, -1}};
  for (const Case& c : cases) EXPECT_EQ(HorizontalPos2MegaX(g, c.x), c.cell) << c.x;
  EXPECT_EQ(VerticalPos2MegaY(g, 319), 31);
  EXPECT_EQ(VerticalPos2MegaY(g, -10), -1);

  // No width (or height): -1 everywhere. No map size: 0 everywhere.
  for (int32_t x : {-10, 0, 5, 400}) {
    EXPECT_EQ(HorizontalPos2MegaX({0, 320, 40, 32}, x), -1);
    EXPECT_EQ(VerticalPos2MegaY({400, -1, 40, 32}, x), -1);
    EXPECT_EQ(HorizontalPos2MegaX({400, 320, 0, 32}, x), 0);
  }
  // Far-off pointers neither overflow nor wrap round.
  EXPECT_EQ(HorizontalPos2MegaX({1, 1, kMax, 1}, kMax), kMax);
  // kMin times kMax cells over one pixel lies far outside int32, yet the expected result is the
  // limit itself.
  EXPECT_EQ(HorizontalPos2MegaX({1, 1, kMax, 1}, kMin), kMin);
}

TEST(OverviewGeometry, CellsExistOnlyWithACanvasAndAMapSize) {
  EXPECT_TRUE((OverviewGeometry{400, 320, 40, 32}.hasCells()));
  for (const OverviewGeometry& g : {OverviewGeometry{0, 320, 40, 32}, OverviewGeometry{400, 0, 40, 32},
                                    OverviewGeometry{400, 320, 0, 32}, OverviewGeometry{400, 320, 40, 0}}) {
    EXPECT_FALSE(g.hasCells());
    EXPECT_TRUE(overviewCellAt(g, 5, 5).isNone());
    EXPECT_TRUE(overviewDragCellAt(g, 5, 5).isNone());
    EXPECT_FALSE(highlightFrame(g, {0, 0}));
  }
  EXPECT_EQ(OverviewGeometry({400, 320, 0, 0}).cellWidth(), 0);
}

TEST(OverviewGeometry, DraggedCellsStayOnTheMap) {
  const OverviewGeometry g{400, 320, 40, 32};
  // Inside the map a drag matches the plain division: 55 / 10 = 5, 75 / 10 = 7.
  EXPECT_EQ(overviewDragCellAt(g, 55, 75), (OverviewCell{5, 7}));
  EXPECT_EQ(overviewDragCellAt(g, -500, -1), (OverviewCell{0, 0}));
  EXPECT_EQ(overviewDragCellAt(g, 400, 320), (OverviewCell{39, 31}));
  // A drag clamps each axis on its own: x to the last column 39, y to row 0.
  EXPECT_EQ(overviewDragCellAt(g, kMax, kMin), (OverviewCell{39, 0}));
}

TEST(OverviewGeometry, GridLines) {
  const std::vector<OverviewLine> lines = overviewGridLines({400, 320, 40, 32});
  // A border line at the left plus 40 column ends, then a border at the top plus 32 row ends; each
  // column end is at (i + 1) * 10 - 1.
  ASSERT_EQ(lines.size(), 1u + 40u + 1u + 32u);
  EXPECT_EQ(lines[0], (OverviewLine{0, 0, 0, 319}));
  EXPECT_EQ(lines[1], (OverviewLine{9, 0, 9, 319}));
  EXPECT_EQ(lines[2], (OverviewLine{19, 0, 19, 319}));
  EXPECT_EQ(lines[40], (OverviewLine{399, 0, 399, 319}));
  EXPECT_EQ(lines[41], (OverviewLine{0, 0, 399, 0}));
  EXPECT_EQ(lines[42], (OverviewLine{0, 9, 399, 9}));
  EXPECT_EQ(lines.back(), (OverviewLine{0, 319, 399, 319}));

  // No map size: the two border lines. No canvas: nothing. A map of more
  // tiles than pixels: no line per tile.
  EXPECT_EQ(overviewGridLines({400, 320, 0, 0}), (std::vector<OverviewLine>{{0, 0, 0, 319}, {0, 0, 399, 0}}));
  EXPECT_TRUE(overviewGridLines({0, 0, 40, 32}).empty());
  EXPECT_EQ(overviewGridLines({400, 320, kMax, kMax}).size(), 2u);
}

TEST(OverviewGeometry, MarksLabelsAndFrame) {
  const OverviewGeometry g{120, 120, 10, 10};  // cells of 12 x 12
  // Cell (2, 5) spans 24..35 by 60..71 with centre (30, 66); the 4 x 4 mark centred there starts
  // at 30 - 2 = 28 and 66 - 2 = 64.
  EXPECT_EQ(vlMarkRect(g, {2, 5}), (OverviewRect{28, 64, 4, 4}));
  const EntryLabelPlacement label = entryLabelPlacement(g, {2, 5});
  EXPECT_EQ(label, (EntryLabelPlacement{30, 71, 70}));
  // A text 41 wide centred on x 30 starts at 30 - 41 / 2 = 10.
  EXPECT_EQ(label.textLeft(41), 10);
  EXPECT_EQ(highlightFrame(g, {0, 0}), (OverviewRect{2, 2, 8, 8}));
  // The frame sits 2 pixels inside the cell: 9 * 12 + 2 = 110, 3 * 12 + 2 = 38.
  EXPECT_EQ(highlightFrame(g, {9, 3}), (OverviewRect{110, 38, 8, 8}));
  EXPECT_FALSE(highlightFrame(g, {-1, 3}));
  EXPECT_FALSE(highlightFrame(g, {3, -1}));
  // Beyond the map: outside the canvas, as placed by the same rule.
  EXPECT_EQ(highlightFrame(g, {12, 0}), (OverviewRect{146, 2, 8, 8}));
  // A VL at the far end of the numbers keeps its rectangle far off.
  EXPECT_EQ(vlMarkRect(g, {kMax, kMin}).left, kMax);
  EXPECT_EQ(vlMarkRect(g, {kMax, kMin}).top, kMin);
  EXPECT_EQ(entryLabelText(-3), "Allied Entry");
  EXPECT_EQ(entryLabelText(-4), "Axis Entry");
  EXPECT_EQ(entryLabelText(-2), "");
}

TEST(OverviewGeometry, TheAreaOfACellChange) {
  const OverviewGeometry g{120, 120, 10, 10};  // cells of 12 x 12
  EXPECT_EQ(overviewCellArea(g, {2, 5}, 0, 0), (OverviewRect{24, 60, 12, 12}));
  // The cell grows by the two margins, then is clipped to the canvas: 24 - 40 = -16 becomes 0,
  // right edge 36 + 40 = 76, top 60 - 3 = 57, height 12 + 6 = 18.
  EXPECT_EQ(overviewCellArea(g, {2, 5}, 40, 3), (OverviewRect{0, 57, 76, 18}));
  EXPECT_EQ(overviewCellArea(g, {9, 9}, 5, 5), (OverviewRect{103, 103, 17, 17}));
  // Just off the map, a label can still reach in; far off, nothing does.
  EXPECT_EQ(overviewCellArea(g, {10, 0}, 20, 0), (OverviewRect{100, 0, 20, 12}));
  EXPECT_FALSE(overviewCellArea(g, {50, 0}, 20, 0));
  EXPECT_FALSE(overviewCellArea(g, {kMax, kMax}, kMax, kMax));
  // Huge margins clip to the whole canvas without overflowing.
  EXPECT_EQ(overviewCellArea(g, {0, 0}, kMax, kMax), (OverviewRect{0, 0, 120, 120}));
  EXPECT_FALSE(overviewCellArea(g, {-1, 0}, 0, 0));
  EXPECT_FALSE(overviewCellArea({120, 120, 0, 10}, {0, 0}, 0, 0));
}

TEST(OverviewGeometry, MarkColoursByExitCode) {
  Settings settings;
  settings.InitProperties();
  OverviewColors c = overviewColorsOf(settings);
  EXPECT_EQ(c.cursor, (Color{10, 50, 255}));
  // Tell the colours apart (the map-exit colour defaults to the normal one).
  c.normal = {1, 1, 1};
  c.entryExitCC4 = {2, 2, 2};
  c.entryExitWaR = {3, 3, 3};
  c.mapExit = {4, 4, 4};
  struct Case {
    int32_t exit;
    Color color;
  };
  // Non-negative exits take mapExit; -3 and -4 take the WaR colour; -1, -39 and -52 the normal
  // one; -2, -5 and kMin the CC4 one.
  const Case cases[] = {{-1, c.normal},      {-39, c.normal},       {-52, c.normal},       {-2, c.entryExitCC4},
                        {-3, c.entryExitWaR}, {-4, c.entryExitWaR}, {-5, c.entryExitCC4}, {kMin, c.entryExitCC4},
                        {0, c.mapExit},       {7, c.mapExit}};
  for (const Case& k : cases) EXPECT_EQ(vlMarkColor(k.exit, c), k.color) << k.exit;
}

TEST(OverviewGeometry, MapSizeText) {
  EXPECT_EQ(textMapSize("Hill 112", 40, 32, 9), "\"Hill 112\": 40x32 mega tiles.  Value=9pts.");
  // With an empty name the quoted name and colon are left out.
  EXPECT_EQ(textMapSize("", 0, 0, 0), "0x0 mega tiles.  Value=0pts.");
}

}  // namespace
