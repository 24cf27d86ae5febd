/*
 * Checks the BTD window's VL rows and builds its information texts. Rows come either from a list
 * row's cell texts or from a VictoryLocationClass. The predicates classify exit codes and
 * positions against the map's size in mega tiles. The two consistency checks each gather the names
 * of offending named rows into a single message. CheckAllCheckings runs the enabled checks and the
 * weighted map-value sum in a fixed order. Names are converted from Windows-1252 to UTF-8 only
 * when placed into a message.
 */
#include "btd/BTDChecks.h"

#include <limits>

#include "core/Cp1252.h"
#include "core/TextNumbers.h"

namespace torvek {
namespace {

// Width of the border band in tiles that an exit or entry VL must lie in, and the points such a VL
// must be worth.
constexpr int64_t kBorderBand = 3;
constexpr double kExitPoints = 50;

// Builds a comma-separated list of quoted names, such as 'A', 'B'.
void appendName(std::string& list, const std::string& name) {
  if (!list.empty()) list += ", ";
  list += "'" + cp1252ToUtf8(name) + "'";
}

}  // namespace

VLCheckRow vlCheckRowOfCells(const std::string& name, const std::string& points, const std::string& megaX,
                             const std::string& megaY, const std::string& exitCode) {
  VLCheckRow row;
  row.name = name;
  // Points are read as a floating-point number, positions and the exit code as 32-bit integers.
  row.points = textToNumber(points);
  row.xDeploy = textToInt32(megaX);
  row.yDeploy = textToInt32(megaY);
  row.exitToMap = textToInt32(exitCode);
  return row;
}

VLCheckRow vlCheckRowOf(const VictoryLocationClass& vl) {
  // Value is widened to double so it compares with 50, 100 and 200 the same way as points read
  // from cells.
  return VLCheckRow{vl.Name, static_cast<double>(vl.Value), vl.xDeploy, vl.yDeploy, vl.ExitToMap};
}

// Code -1 and every code below -4 are neither exit nor entry: -1 gives false, -3 true and 7 true.
bool IsExitOrEntryVL(int32_t exitCode) { return exitCode >= 0 || (exitCode >= -4 && exitCode <= -2); }

bool IsOutOfGrid(int32_t x, int32_t y, int32_t megaX, int32_t megaY) {
  // A position is outside once x or y reaches the size, so with size 0 by 0 even (0, 0) fails.
  return x < 0 || y < 0 || x >= megaX || y >= megaY;
}

bool IsExitEntryVLNearToBorder(int32_t x, int32_t y, int32_t megaX, int32_t megaY) {
  // 64-bit so a size near the 32-bit bounds cannot overflow.
  return y < kBorderBand || int64_t{y} >= int64_t{megaY} - kBorderBand || x < kBorderBand ||
         int64_t{x} >= int64_t{megaX} - kBorderBand;
}

bool IsAnyOutOfGrid(const std::vector<VLCheckRow>& rows, int32_t megaX, int32_t megaY) {
  // Returns at the first row found outside.
  for (const auto& row : rows) {
    if (IsOutOfGrid(row.xDeploy, row.yDeploy, megaX, megaY)) return true;
  }
  return false;
}

std::vector<size_t> RowsOutOfGrid(const std::vector<VLCheckRow>& rows, int32_t megaX, int32_t megaY) {
  std::vector<size_t> out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (IsOutOfGrid(rows[i].xDeploy, rows[i].yDeploy, megaX, megaY)) out.push_back(i);
  }
  return out;
}

std::optional<std::string> CheckForIncorrectValuePoints(const std::vector<VLCheckRow>& rows) {
  std::string names;
  for (const auto& row : rows) {
    if (row.name.empty()) continue;
    // Points are compared exactly, so 50.0 passes and 50.5 is reported; rows whose exit code is
    // neither exit nor entry are never reported.
    if (row.points != kExitPoints && IsExitOrEntryVL(row.exitToMap)) appendName(names, row.name);
  }
  if (names.empty()) return std::nullopt;
  return "The VL(s) " + names +
         " contains a wrong VL-Value. When being defined as an Exit-VL it's value must be set to 50 !";
}

std::optional<std::string> CheckForIncorrectDistanceToBorder(const std::vector<VLCheckRow>& rows, int32_t megaX,
                                                             int32_t megaY) {
  std::string names;
  for (const auto& row : rows) {
    // Only named exit and entry VLs are tested; a row lying off the map counts as near and is not
    // reported.
    if (row.name.empty() || !IsExitOrEntryVL(row.exitToMap)) continue;
    if (!IsExitEntryVLNearToBorder(row.xDeploy, row.yDeploy, megaX, megaY)) appendName(names, row.name);
  }
  if (names.empty()) return std::nullopt;
  return "The VL(s) " + names +
         " seems to be too far located from the map's border. When being defined as an Entry-/Exit-VL it's "
         "location should be within 3 tiles off map edge. If you place it nearer to the map's center, it's "
         "deployment area will be bigger.";
}

int32_t CheckMapValue(const std::vector<VLCheckRow>& rows, const MapValueWeights& weights) {
  int64_t sum = 0;
  for (const auto& row : rows) {
    // Exact comparisons: a row of 75 points, or any value other than the three, adds nothing.
    if (row.points == 50) {
      sum += weights.value050;
    } else if (row.points == 100) {
      sum += weights.value100;
    } else if (row.points == 200) {
      sum += weights.value200;
    }
    // Rows are few, but weights are settings: keep the sum in range.
    if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
  }
  // Clamping after every row keeps the 64-bit sum within one weight of the 32-bit bounds, so this
  // cast never loses bits.
  return static_cast<int32_t>(sum);
}

BTDCheckResult CheckAllCheckings(const std::vector<VLCheckRow>& rows, int32_t megaX, int32_t megaY,
                                 const BTDCheckSwitches& switches, const MapValueWeights& weights) {
  BTDCheckResult result;
  // Value points come before the border check, so their messages keep that order.
  if (switches.valuePoints) {
    if (auto m = CheckForIncorrectValuePoints(rows)) result.messages.push_back(std::move(*m));
  }
  if (switches.exitBorder) {
    if (auto m = CheckForIncorrectDistanceToBorder(rows, megaX, megaY)) result.messages.push_back(std::move(*m));
  }
  // The map value is computed whatever the switches say.
  result.mapValue = CheckMapValue(rows, weights);
  return result;
}

int32_t DetermineUBoundMapIndexNumber(int32_t gameType) {
  // Game type 4 gives 42, 5 gives 43, and every other code 63.
  if (gameType == 4) return 42;
  if (gameType == 5) return 43;
  return 63;
}

std::string InfoAboutBriefingTextLength(int64_t alliedLength, int64_t axisLength, int32_t limit) {
  // Lengths and limit are only reported; nothing is compared here.
  return "Length of Allied briefing text: " + std::to_string(alliedLength) +
         " chars, length of Axis briefing text: " + std::to_string(axisLength) +
         " chars. Current limit (of this tool) for briefing texts is: " + std::to_string(limit) +
         ". Limit of briefing texts of original CC4/CC5-*.btd-files is 4096 characters.    For easier editing "
         "click on the vertical grey headings on the left to get a separate editing window.";
}

std::string InfoAboutNumberOfVLs(int64_t rowCount) {
  return "There are " + std::to_string(rowCount) +
         " VLs currently defined. Allowed maximum for old CC4 was 10 VLs, and for old CC5 it was 16 VLs.    "
         "Adding/removing entries is accessible via menubar, section \"VLs\" or via right-mouse click.";
}

std::string InfoAboutMapIndexNumber(const std::string& indexText, int32_t gameType) {
  const std::string base =
      "Map index number can range from '0..42' for CC4, '0..43' for CC5, '0..63' for CC:WaR, CC:TLD and CC:LSA.";
  const double index = textToNumber(indexText);
  // The comparison is in floating point: for game type 4, "41.5" passes and "42.5" is invalid,
  // while "43" is invalid for type 4 but valid for 5.
  const bool invalid = indexText.empty() || index < 0 || index > DetermineUBoundMapIndexNumber(gameType);
  return invalid ? "The map index number is missing or invalid. " + base : base;
}

}  // namespace torvek
