/*
 * Tests the VL rules that run over rows of name, points, deploy position and exit code. They cover
 * the bounds of the mega-tile grid, the three-tile border band for entry and exit VLs, the classes
 * of exit codes, the value and border messages, and the combined run with its map value. The last
 * test checks the text of the information boxes. Every grid case uses a 10 by 8 map, so x runs
 * 0..9 and y runs 0..7.
 */
#include <gtest/gtest.h>

#include "btd/BTDChecks.h"

using namespace torvek;

namespace {

constexpr int32_t kW = 10;  // a map of 10 by 8 mega tiles
constexpr int32_t kH = 8;

// Builds a check row in the field order name, points, x, y, exit code.
VLCheckRow row(const std::string& name, double points, int32_t x, int32_t y, int32_t exit) {
  return VLCheckRow{name, points, x, y, exit};
}

// Fixed message tails: each message is 'The VL(s) ' plus the quoted, comma-separated offender
// names plus one of these.
const std::string kValueText =
    " contains a wrong VL-Value. When being defined as an Exit-VL it's value must be set to 50 !";
const std::string kBorderText =
    " seems to be too far located from the map's border. When being defined as an Entry-/Exit-VL it's location "
    "should be within 3 tiles off map edge. If you place it nearer to the map's center, it's deployment area will "
    "be bigger.";

}  // namespace

TEST(BTDChecks, OutOfMapOnEachBorder) {
  struct Case {
    int32_t x, y;
    bool out;
  };
  // A position is outside when x < 0, x >= width, y < 0 or y >= height; with a zero size every
  // position is outside.
  const Case cases[] = {
      {0, 0, false}, {9, 7, false}, {5, 4, false}, {10, 0, true}, {0, 8, true},
      {-1, 0, true}, {0, -1, true}, {9, 8, true},  {10, 7, true}, {INT32_MIN, INT32_MAX, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOutOfGrid(c.x, c.y, kW, kH), c.out) << c.x << "," << c.y;
  EXPECT_TRUE(IsOutOfGrid(0, 0, 0, 0));
}

TEST(BTDChecks, NearTheBorderBand) {
  struct Case {
    int32_t x, y;
    bool near;
  };
  // On a 10 by 8 map the band is x in 0..2 or 7..9 and y in 0..2 or 5..7. Positions off the map
  // also count as near, so only x 3..6 with y 3..4 is far.
  const Case cases[] = {
      {3, 3, false}, {6, 4, false}, {2, 3, true},  {7, 3, true},  {3, 2, true},  {3, 5, true},
      {0, 4, true},  {9, 4, true},  {5, 0, true},  {5, 7, true},  {12, 4, true}, {-5, 4, true},
      {6, 3, false}, {3, 4, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsExitEntryVLNearToBorder(c.x, c.y, kW, kH), c.near) << c.x << "," << c.y;
  // A map at most six wide: every position is near; no size known: the same.
  EXPECT_TRUE(IsExitEntryVLNearToBorder(3, 3, 6, 20));
  EXPECT_TRUE(IsExitEntryVLNearToBorder(100, 100, 0, 0));
  EXPECT_TRUE(IsExitEntryVLNearToBorder(5, 5, INT32_MIN, INT32_MIN));
}

TEST(BTDChecks, ExitAndEntryCodes) {
  // Among these codes, zero and above and -2, -3, -4 mark an exit or entry VL, while -1, -5, -39
  // and -52 do not.
  for (int32_t code : {0, 5, 127, -2, -3, -4}) EXPECT_TRUE(IsExitOrEntryVL(code)) << code;
  for (int32_t code : {-1, -5, -39, -52}) EXPECT_FALSE(IsExitOrEntryVL(code)) << code;
}

TEST(BTDChecks, ValuePointsCheckNamesEveryOffender) {
  // Offenders are named exit VLs whose points are not 50: 'A' (-3, 100), 'B' (4, 200) and 'C' (-2,
  // 0). A row with no name, with a non-exit code such as -1 or -39, or with exactly 50 points is
  // not reported.
  const std::vector<VLCheckRow> rows = {
      row("A", 100, 0, 0, -3),  row("ok50", 50, 0, 0, -3), row("B", 200, 0, 0, 4),
      row("noexit", 100, 0, 0, -1), row("", 200, 0, 0, 5),    row("C", 0, 0, 0, -2),
      row("old", 100, 0, 0, -39),   row("point", 50.0, 0, 0, 0),
  };
  EXPECT_EQ(CheckForIncorrectValuePoints(rows), "The VL(s) 'A', 'B', 'C'" + kValueText);
  EXPECT_EQ(CheckForIncorrectValuePoints({row("Bridge", 100, 1, 1, -3)}), "The VL(s) 'Bridge'" + kValueText);
  // Only the row that is an exit is judged, even when another row carries the same name.
  EXPECT_FALSE(CheckForIncorrectValuePoints({row("Bridge", 50, 1, 1, -3), row("Bridge", 100, 1, 1, -1)}));
  // An empty list gives no message.
  EXPECT_FALSE(CheckForIncorrectValuePoints({}));
  // Names are Windows-1252 bytes; the message is UTF-8.
  EXPECT_EQ(CheckForIncorrectValuePoints({row("Caf\xE9", 100, 1, 1, 2)}), "The VL(s) 'Caf\xC3\xA9'" + kValueText);
}

TEST(BTDChecks, BorderCheckLooksAtNamedExitsOnly) {
  const std::vector<VLCheckRow> rows = {
      row("Far", 50, 3, 3, 2),    row("Near", 50, 2, 3, 2),  row("NoExit", 50, 4, 4, -1),
      row("", 50, 4, 4, 2),       row("Far2", 100, 5, 4, -4), row("Out", 50, 20, 20, -3),
  };
  EXPECT_EQ(CheckForIncorrectDistanceToBorder(rows, kW, kH), "The VL(s) 'Far', 'Far2'" + kBorderText);
  // With no map size every position is near, so nothing is reported.
  EXPECT_FALSE(CheckForIncorrectDistanceToBorder(rows, 0, 0));
}

TEST(BTDChecks, AllCheckingsInOrderWithSwitchesAndMapValue) {
  const std::vector<VLCheckRow> rows = {row("X", 100, 4, 4, 1), row("", 50, 0, 0, -1), row("", 200, 0, 0, -1),
                                        row("odd", 75, 0, 0, -1)};
  // Empty switches run both checks, value first and border second; only 'X' is a named exit.
  auto r = CheckAllCheckings(rows, kW, kH, {}, {});
  EXPECT_EQ(r.messages, (std::vector<std::string>{"The VL(s) 'X'" + kValueText, "The VL(s) 'X'" + kBorderText}));
  EXPECT_EQ(r.mapValue, 6);
  // A false first switch drops the value message while the border check still runs; the map value
  // follows the given weights, and 10 + 20 + 30 = 60.
  r = CheckAllCheckings(rows, kW, kH, {false, true}, {10, 20, 30});
  EXPECT_EQ(r.messages, (std::vector<std::string>{"The VL(s) 'X'" + kBorderText}));
  EXPECT_EQ(r.mapValue, 60);
  // Weights of INT32_MAX leave the map value at INT32_MAX instead of wrapping.
  r = CheckAllCheckings(rows, kW, kH, {false, false}, {INT32_MAX, INT32_MAX, INT32_MAX});
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(r.mapValue, INT32_MAX);
  // No rows give a map value of 0.
  EXPECT_EQ(CheckAllCheckings({}, kW, kH, {}, {}).mapValue, 0);
}

TEST(BTDChecks, RowsOutOfMap) {
  const std::vector<VLCheckRow> rows = {row("a", 50, 0, 0, -1), row("b", 50, 10, 0, -1), row("c", 50, 9, 7, -1),
                                        row("d", 50, -1, 3, -1)};
  EXPECT_TRUE(IsAnyOutOfGrid(rows, kW, kH));
  // These are the indices of 'b' at x = 10, one past the last column, and 'd' at x = -1; 'c' at
  // (9, 7) is the last cell inside.
  EXPECT_EQ(RowsOutOfGrid(rows, kW, kH), (std::vector<size_t>{1, 3}));
  EXPECT_FALSE(IsAnyOutOfGrid({}, kW, kH));
  // With a 0 by 0 map every row is outside.
  EXPECT_EQ(RowsOutOfGrid(rows, 0, 0).size(), 4u);
}

TEST(BTDChecks, CellsConvertAsNumbers) {
  // Cells are text: "50.0" becomes 50, "2.7" is cut to 2 and an empty cell becomes 0.
  const auto r = vlCheckRowOfCells("V", "50.0", "2.7", "", "-3");
  EXPECT_EQ(r.points, 50);
  EXPECT_EQ(r.xDeploy, 2);
  EXPECT_EQ(r.yDeploy, 0);
  EXPECT_EQ(r.exitToMap, -3);
  EXPECT_FALSE(CheckForIncorrectValuePoints({r}));
  // An empty points cell counts as 0, and an exit row with 0 points is reported.
  EXPECT_TRUE(CheckForIncorrectValuePoints({vlCheckRowOfCells("V", "", "0", "0", "-3")}));
  // VictoryLocationClass takes name, x, y, value and exit in that order.
  VictoryLocationClass vl{"W", 1, 2, 200, 7};
  const auto w = vlCheckRowOf(vl);
  EXPECT_EQ(w.points, 200);
  EXPECT_EQ(w.exitToMap, 7);
}

TEST(BTDChecks, InformationBoxes) {
  EXPECT_EQ(InfoAboutBriefingTextLength(12, 3456, 4096),
            "Length of Allied briefing text: 12 chars, length of Axis briefing text: 3456 chars. Current limit (of "
            "this tool) for briefing texts is: 4096. Limit of briefing texts of original CC4/CC5-*.btd-files is 4096 "
            "characters.    For easier editing click on the vertical grey headings on the left to get a separate "
            "editing window.");
  EXPECT_EQ(InfoAboutNumberOfVLs(17),
            "There are 17 VLs currently defined. Allowed maximum for old CC4 was 10 VLs, and for old CC5 it was 16 "
            "VLs.    Adding/removing entries is accessible via menubar, section \"VLs\" or via right-mouse click.");

  const std::string base =
      "Map index number can range from '0..42' for CC4, '0..43' for CC5, '0..63' for CC:WaR, CC:TLD and CC:LSA.";
  const std::string bad = "The map index number is missing or invalid. " + base;
  struct Case {
    const char* index;
    int32_t type;
    bool valid;
  };
  const Case cases[] = {
      {"", 4, false},  {"-1", 6, false}, {"42", 4, true},   {"43", 4, false}, {"43", 5, true},
      {"42.5", 4, false}, {"63", 6, true}, {"63", -1, true}, {"64", 6, false}, {"64", 5, false}, {"0", 4, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InfoAboutMapIndexNumber(c.index, c.type), c.valid ? base : bad) << c.index << " " << c.type;
  }
  EXPECT_EQ(DetermineUBoundMapIndexNumber(4), 42);
  EXPECT_EQ(DetermineUBoundMapIndexNumber(5), 43);
  EXPECT_EQ(DetermineUBoundMapIndexNumber(6), 63);
  EXPECT_EQ(DetermineUBoundMapIndexNumber(-1), 63);
}
