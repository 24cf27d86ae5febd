#pragma once
// The checks of the BTD window's data, as plain functions: the VL rows, the
// map size in mega tiles and the switches come in; verdicts and the exact
// message texts (UTF-8, ready for errorMsgBox) come out. The window shows the
// messages, selects and deletes rows, and redraws; nothing here does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "btd/VictoryLocationClass.h"

namespace torvek {

// One row of the VL list as the checks read it. A row with an empty name is
// not named: the two consistency checks pass over it; everything else
// counts it.
struct VLCheckRow {
  std::string name;  // Windows-1252 bytes
  double points = 0;  // compared exactly with 50, 100 and 200
  int32_t xDeploy = 0;
  int32_t yDeploy = 0;
  int32_t exitToMap = 0;
};

// From the five cell texts of a list row (name, points, Mega-X, Mega-Y,
// exit): numbers read with the BTD text-to-number conversion, "" giving 0.
VLCheckRow vlCheckRowOfCells(const std::string& name, const std::string& points, const std::string& megaX,
                             const std::string& megaY, const std::string& exitCode);
VLCheckRow vlCheckRowOf(const VictoryLocationClass& vl);

// Exits to a map (0 and above) and the three entry codes (-2 to -4).
bool IsExitOrEntryVL(int32_t exitCode);

// Outside columns 0..megaX-1 or rows 0..megaY-1. With no size known (0 by 0)
// every position is outside.
bool IsOutOfGrid(int32_t x, int32_t y, int32_t megaX, int32_t megaY);

// Within the three outermost columns or rows on any side; every position
// outside the map counts as near.
bool IsExitEntryVLNearToBorder(int32_t x, int32_t y, int32_t megaX, int32_t megaY);

bool IsAnyOutOfGrid(const std::vector<VLCheckRow>& rows, int32_t megaX, int32_t megaY);

// The indexes of the rows outside the map, in list order: the rows the
// "Delete all VLs out of map" command selects before it deletes.
std::vector<size_t> RowsOutOfGrid(const std::vector<VLCheckRow>& rows, int32_t megaX, int32_t megaY);

// Named exit and entry VLs must be worth 50 points. The message naming all
// offenders, or nothing.
std::optional<std::string> CheckForIncorrectValuePoints(const std::vector<VLCheckRow>& rows);

// Named exit and entry VLs must lie near the border. The message naming all
// offenders, or nothing.
std::optional<std::string> CheckForIncorrectDistanceToBorder(const std::vector<VLCheckRow>& rows, int32_t megaX,
                                                             int32_t megaY);

// Map-value weights of a VL of 50, 100 and 200 points (settings
// gBTDWindowMapValue050/100/200).
struct MapValueWeights {
  int32_t value050 = 1;
  int32_t value100 = 2;
  int32_t value200 = 3;
};

// The weighted sum over every row, named or not; other point values add
// nothing. Saturates at the 32-bit bounds.
int32_t CheckMapValue(const std::vector<VLCheckRow>& rows, const MapValueWeights& weights);

// The window's copies of the check switches (gBTDCheckValuePoints,
// gBTDCheckExitBorder).
struct BTDCheckSwitches {
  bool valuePoints = true;
  bool exitBorder = true;
};

struct BTDCheckResult {
  std::vector<std::string> messages;  // to show in this order
  int32_t mapValue = 0;
};

// The enabled checks, value points first, then the map value.
BTDCheckResult CheckAllCheckings(const std::vector<VLCheckRow>& rows, int32_t megaX, int32_t megaY,
                                 const BTDCheckSwitches& switches, const MapValueWeights& weights);

// Highest map index number: 42 for CC4, 43 for CC5, 63 for every other code.
int32_t DetermineUBoundMapIndexNumber(int32_t gameType);

// The information boxes. Lengths are in characters.
std::string InfoAboutBriefingTextLength(int64_t alliedLength, int64_t axisLength, int32_t limit);
std::string InfoAboutNumberOfVLs(int64_t rowCount);
// indexText is the index field's text; invalid when empty, below 0 or above
// the bound of gameType, compared as a floating-point number.
std::string InfoAboutMapIndexNumber(const std::string& indexText, int32_t gameType);

}  // namespace torvek
