#pragma once
// Rules of the BTD window's VL list that need no widget: which cell texts
// hold a position or an exit, the colour of a row's text, the pop-up menus of
// the points and exit cells and where a click opens them. The overview's
// pixel-to-tile rule is btd/OverviewGeometry.h's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/ListBoxData.h"

namespace torvek {

// Columns of the VL list; every cell holds text (UTF-8).
inline constexpr int32_t kVLColName = 0;
inline constexpr int32_t kVLColPoints = 1;
inline constexpr int32_t kVLColMegaX = 2;
inline constexpr int32_t kVLColMegaY = 3;
inline constexpr int32_t kVLColExit = 4;
inline constexpr int32_t kVLColumns = 5;

// The headings of the five columns.
inline constexpr const char* kVLHeadings[kVLColumns] = {"VL Name", "Points", "Mega-X", "Mega-Y", "Exit to Map#"};

// A coordinate cell holds a position only as a whole number that a VL's
// Int32 holds (wholeInt32: "12", "12.0"; blanks around it allowed). An
// empty or non-numeric cell, or a number beyond that range, is no position
// at all, never tile 0 nor the range's limit, so such a VL shows as a
// problem and is not saved by accident.
std::optional<int32_t> vlCoordinateOfCell(std::string_view text);

// An exit cell: empty means no exit (-1); a whole number within the Int32
// range is the exit code; any other text is invalid.
std::optional<int32_t> vlExitOfCell(std::string_view text);

// Entry VLs told by the exit cell's whole text, without trimming: "-3" or
// "-4" (Allied or Axis entry), and "-2" (both sides, the CC4/CC5 style).
bool IsEntryVL(std::string_view exitText);
bool IsOldEntryVL(std::string_view exitText);

// True when row's VL has no valid position, or one outside the map of megaX
// by megaY mega tiles (every position while no size is known). False for a
// row outside the list.
bool vlRowIsOutOfGrid(const ListBoxData& list, int32_t row, int32_t megaX, int32_t megaY);

// Text colours of the VL list (settings gGridVLColorOutside,
// gGridVLColorEntryExitWaR, gGridVLColorEntryExitCC4).
struct VLRowColors {
  Color outside{255, 1, 1};
  Color entryWaR{179, 7, 168};
  Color entryCC4{237, 67, 6};
};

// The text colour shared by every cell of row: the outside colour for a VL
// out of the grid or with an invalid exit cell, then the entry colours by the exit cell's text, then white for
// a selected row, black otherwise.
Color vlRowTextColor(const ListBoxData& list, int32_t row, int32_t megaX, int32_t megaY, const VLRowColors& colors);

// --- Pop-up menus of the points and exit cells ---

inline constexpr const char* kPopupSeparator = "-";

// "50   tertiary target", "100  secondary target", "200  primary target".
std::vector<std::string> valuePointsMenuItems();

// The installation's maps ("index    name" entries, in order), a separator,
// the two entry codes, a separator and the no-exit code.
std::vector<std::string> mapExitMenuItems(const std::vector<std::string>& exitTargets);

// The cell text a chosen item writes: its text before the first blank (the
// whole text when it has none). Nothing for a separator or an empty text.
std::optional<std::string> cellTextOfMenuChoice(std::string_view itemText);

// True when a click at x, measured from the cell's left edge, lands on the
// pop-up marker of a points or exit cell.
bool popupMarkerHit(int32_t column, int32_t x, int32_t columnWidth, int32_t markerWidth);

}  // namespace torvek
