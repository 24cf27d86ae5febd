#include <gtest/gtest.h>

#include "core/ListBoxTestSupport.h"
#include "previewlogic/PreviewMoves.h"

using namespace torvek;
using test::boldMap;
using test::dump;
using test::makeList;

namespace {

// A list of rectangles: X, Y, W, H in columns 0 to 3.
ColumnLookup rectangles() {
  ColumnLookup c;
  c.x = 0;
  c.y = 1;
  c.w = 2;
  c.h = 3;
  c.style = XYListStyle::Rectangles;
  return c;
}

// A list of points: X, Y in columns 0 and 1, no size columns.
ColumnLookup points() {
  ColumnLookup c;
  c.x = 0;
  c.y = 1;
  c.style = XYListStyle::Points;
  return c;
}

constexpr PreviewSize kArea{800, 600};

}  // namespace

TEST(PreviewHitTest, RectanglesIncludeBothEdgesAndTheLowerRowWins) {
  auto list = makeList(4, {"100|100|50|20", "120|110|50|20", "0|0||", "abc|-5|10|10"});
  const ColumnLookup c = rectangles();
  struct Case {
    PreviewPoint p;
    int32_t row;
  };
  const Case cases[] = {
      {{100, 100}, 0}, {{150, 120}, 0},  // the right and bottom edges hit
      {{151, 100}, -1},                  // one pixel beyond misses ...
      {{160, 115}, 1},                   // ... unless another row is there
      {{125, 115}, 0},                   // the overlap: the lower row number
      {{0, 0}, 2},                       // W and H empty: only the point itself
      {{1, 0}, 3},                       // letters read 0, -5 stays -5: 0..10 by -5..5
      {{5, 6}, -1},
  };
  for (const Case& k : cases) EXPECT_EQ(previewHitRow(*list, c, k.p), k.row) << k.p.x << "," << k.p.y;
}

TEST(PreviewHitTest, PointsReach33PixelsRightAndDownWhateverTheirBox) {
  auto list = makeList(2, {"100|200"});
  const ColumnLookup c = points();
  EXPECT_EQ(previewHitRow(*list, c, {133, 233}), 0);
  EXPECT_EQ(previewHitRow(*list, c, {100, 200}), 0);
  EXPECT_EQ(previewHitRow(*list, c, {134, 210}), -1);
  EXPECT_EQ(previewHitRow(*list, c, {110, 234}), -1);
  EXPECT_EQ(previewHitRow(*list, c, {99, 210}), -1);
  EXPECT_EQ(previewHitRow(*list, c, {110, 199}), -1);
}

TEST(PreviewArrowKeys, LaterKeysWinOnTheirAxis) {
  EXPECT_EQ(previewArrowStep({}), (PreviewPoint{0, 0}));
  EXPECT_EQ(previewArrowStep({.left = true}), (PreviewPoint{-1, 0}));
  EXPECT_EQ(previewArrowStep({.left = true, .right = true}), (PreviewPoint{1, 0}));
  EXPECT_EQ(previewArrowStep({.down = true, .up = true}), (PreviewPoint{0, -1}));
  EXPECT_EQ(previewArrowStep({.right = true, .down = true}), (PreviewPoint{1, 1}));
}

TEST(PreviewMoves, AFractionStaysAndOnlyTheMovedAxisIsWrittenAndBold) {
  auto list = makeList(4, {"12.5|7|1|1", "30|40|1|1"}, {0});
  EXPECT_TRUE(moveSelectedRows(*list, 0, 1, 1, 0, kArea));
  EXPECT_EQ(dump(*list), (std::vector<std::string>{"13.5|7|1|1 *", "30|40|1|1"}));
  EXPECT_EQ(boldMap(*list), "B... ....");
}

TEST(PreviewMoves, EverySelectedRowMovesOnEitherAxis) {
  auto list = makeList(4, {"10|10|5|5", "20|20|5|5", "30|30|5|5"}, {0, 2});
  EXPECT_TRUE(moveSelectedRows(*list, 0, 1, 0, 7, kArea));  // straight down
  EXPECT_EQ(dump(*list), (std::vector<std::string>{"10|17|5|5 *", "20|20|5|5", "30|37|5|5 *"}));
  EXPECT_EQ(boldMap(*list), ".B.. .... .B..");
  EXPECT_TRUE(moveSelectedRows(*list, 0, 1, -4, 0, kArea));  // straight left
  EXPECT_EQ(dump(*list), (std::vector<std::string>{"6|17|5|5 *", "20|20|5|5", "26|37|5|5 *"}));
}

TEST(PreviewMoves, NothingSelectedOrNoStepChangesNothing) {
  auto list = makeList(4, {"10|10|5|5"});
  EXPECT_FALSE(moveSelectedRows(*list, 0, 1, 5, 5, kArea));
  list->setSelected(0, true);
  EXPECT_FALSE(moveSelectedRows(*list, 0, 1, 0, 0, kArea));
  EXPECT_EQ(boldMap(*list), "....");
}

TEST(PreviewMoves, TheRowsStopTogetherAtTheAreasEdges) {
  auto list = makeList(4, {"795|5|5|5", "700|100|5|5"}, {0, 1});
  EXPECT_TRUE(moveSelectedRows(*list, 0, 1, 50, -50, kArea));
  // Row 0 reaches the last column (799) and the top: the group moves by 4, -5.
  EXPECT_EQ(dump(*list), (std::vector<std::string>{"799|0|5|5 *", "704|95|5|5 *"}));
  EXPECT_FALSE(moveSelectedRows(*list, 0, 1, 1, -1, kArea));  // already at both edges
}

TEST(PreviewMoves, ARowOutsideTheAreaMovesByTheStepWithoutHoldingTheOthers) {
  // The strategic map is larger than a screen: rows beyond the backdrop are
  // normal, and a nudge moves them by the step on either axis.
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    double dx, dy;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"right of the area, one to the right", {"1500|100|5|5"}, 1, 0, {"1501|100|5|5 *"}},
      {"right of the area, one to the left", {"1500|100|5|5"}, -1, 0, {"1499|100|5|5 *"}},
      {"below the area, one up", {"100|900|5|5"}, 0, -1, {"100|899|5|5 *"}},
      {"left of and above the area", {"-40|-7|5|5"}, -3, 2, {"-43|-5|5|5 *"}},
      {"with a row inside", {"-40|900|5|5", "100|100|5|5"}, 10, 10, {"-30|910|5|5 *", "110|110|5|5 *"}},
      {"a row inside at the edge holds all", {"1500|900|5|5", "799|599|5|5"}, 1, 1, {"1500|900|5|5 *", "799|599|5|5 *"}},
  };
  for (const Case& c : cases) {
    std::set<int32_t> all;
    for (size_t i = 0; i < c.rows.size(); ++i) all.insert(static_cast<int32_t>(i));
    auto list = makeList(4, c.rows, all);
    moveSelectedRows(*list, 0, 1, c.dx, c.dy, kArea);
    EXPECT_EQ(dump(*list), c.after) << c.what;
  }
}

TEST(PreviewMoves, HugeCellsDoNotOverflow) {
  // Numbers too large to change by a pixel, or no number at all ("1e400"
  // reads as an infinity), stay as they are; "nan" reads 0 and moves.
  auto list = makeList(4, {"99999999999999999999|-99999999999999999999|5|5", "1e400|nan|5|5"}, {0, 1});
  EXPECT_TRUE(moveSelectedRows(*list, 0, 1, 1, 1, kArea));
  EXPECT_EQ(dump(*list), (std::vector<std::string>{"99999999999999999999|-99999999999999999999|5|5 *",
                                                   "1e400|1|5|5 *"}));
}
