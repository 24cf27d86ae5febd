/*
 * Checks how settings map to pop-up rows. fontSizeRow gives the row of a listed size, -1 for a
 * positive size with no row, and nullopt for zero or less; fontSizeOfRow maps back.
 * btdVLFontSizeForRight is the right area's size minus two, and each grid style is its row plus
 * one.
 */
#include "prefs/PrefsPopupRows.h"

#include <gtest/gtest.h>

#include "core/Settings.h"

using namespace torvek;

TEST(PrefsPopupRows, ASizeSelectsItsRowNoRowOrLeavesThePopup) {
  const struct {
    int32_t size;
    std::optional<int> row;
  } cases[] = {
      {8, 0},   {9, 1},   {10, 2},  {11, 3},  {12, 4},  {14, 5},  {16, 6},  {18, 7},  {24, 8},
      {6, -1},  {7, -1},  {13, -1}, {15, -1}, {17, -1}, {19, -1}, {20, -1}, {22, -1}, {23, -1},
      {25, -1}, {500, -1}, {0, std::nullopt}, {-3, std::nullopt},
  };
  // As the test name has it, -1 selects no row, while nullopt leaves the popup as it is.
  for (const auto& c : cases) EXPECT_EQ(fontSizeRow(c.size), c.row) << "size " << c.size;
}

TEST(PrefsPopupRows, EveryRowGivesTheSizeItShowsAndBack) {
  const int32_t sizes[kFontSizeRowCount] = {8, 9, 10, 11, 12, 14, 16, 18, 24};
  for (int row = 0; row < kFontSizeRowCount; ++row) {
    EXPECT_EQ(fontSizeOfRow(row), sizes[row]) << "row " << row;
    EXPECT_EQ(fontSizeRow(fontSizeOfRow(row)), row) << "row " << row;
    EXPECT_EQ(std::to_string(sizes[row]) + "pt", kFontSizeRowTexts[row]);
  }
}

TEST(PrefsPopupRows, TheVLListFollowsTheRightAreaTwoPointsSmaller) {
  EXPECT_EQ(btdVLFontSizeForRight(16), 14);
  EXPECT_EQ(btdVLFontSizeForRight(8), 6);
  // 8 minus 2 is 6 and 24 gives 22, both sizes without a row; 10 gives 8, which is row 0.
  EXPECT_EQ(fontSizeRow(btdVLFontSizeForRight(8)), -1);  // no row for the VL popup
  EXPECT_EQ(fontSizeRow(btdVLFontSizeForRight(24)), -1);
  EXPECT_EQ(fontSizeRow(btdVLFontSizeForRight(10)), 0);
}

TEST(PrefsPopupRows, GridStylesAreTheRowsPlusOne) {
  for (int row = 0; row < kGridStyleRowCount; ++row) {
    EXPECT_EQ(gridStyleOfRow(row), row + 1);
    EXPECT_EQ(gridStyleRow(row + 1), row);
  }
  // kGridLinesThinSolid is style 3, so it sits in row 2.
  EXPECT_EQ(gridStyleRow(kGridLinesThinSolid), 2);
  EXPECT_STREQ(kGridStyleRowTexts[gridStyleRow(kGridLinesThinSolid)], "Thin solid");
  for (int32_t outside : {0, 6, -1, 100}) EXPECT_EQ(gridStyleRow(outside), -1) << outside;
}
