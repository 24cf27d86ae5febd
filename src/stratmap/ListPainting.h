#pragma once
// What the StratMap lists draw, worked out from the document alone, so the
// window's paint callbacks only hand over their cell surface:
//
// - every row: striped background (the selected-row bar, the stripe colour
//   on unselected even rows);
// - the difference mark: a width or height cell whose gadget check found it
//   differing from the gadget image (its tag holds True);
// - the anchor mark: the name cell of a map that has a naval row (map list
//   column 1; arrow list columns 1 and 3, for the start and the end map);
// - the marked map: every row that refers to it, drawn in the highlight
//   colour (an arrow when either end does). A cell without a number refers to
//   no map, so it is never drawn as marked, and with no marked map (-1) no
//   row is.
//
// Also the one list event with a rule of its own: when the selection changes,
// the point the preview scrolls to.

#include <cstdint>
#include <optional>
#include <utility>

#include "core/ListBoxActions.h"
#include "core/ListBoxCellSurface.h"
#include "core/Settings.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

struct CellMarks {
  bool difference = false;
  bool anchor = false;
  friend bool operator==(const CellMarks&, const CellMarks&) = default;
};

// The marks of one cell's background; none for a row outside the list.
CellMarks cellBackgroundMarks(const StratMapDocument& doc, SmList list, int32_t row, int32_t column);

// Whether the row refers to the document's marked map. Never for the
// start-screen gadget list, which refers to no map.
bool rowShowsMarkedMap(const StratMapDocument& doc, SmList list, int32_t row);

struct MarkedTextStyle {
  uint32_t color;  // 0xRRGGBB
  bool bold;
  bool italic;
  friend bool operator==(const MarkedTextStyle&, const MarkedTextStyle&) = default;
};
// How the text of a marked row's cell is drawn; nothing when the row is not
// marked (the list draws the text itself). Edited cells keep their bold in
// every list; outside the map list the current row is bold too.
std::optional<MarkedTextStyle> markedCellTextStyle(const StratMapDocument& doc, SmList list,
                                                   int32_t row, int32_t column, uint32_t highlightColor);

// The colours of the row painter from the settings.
StripedRowColors stripedRowColors(const Settings& s = appSettings());

// The window's CellBackgroundPaint: paints the row's ground and the marks
// with the shared striped-row painter; True when the list paints no
// background of its own.
bool paintCellBackground(const StratMapDocument& doc, SmList list, CellSurface* g, int32_t row,
                         int32_t column, const StripedRowColors& colors);
// The window's CellTextPaint: draws a marked row's cell text in the highlight
// colour at the cell's left edge, baseline two pixels above the height of
// "Mg" wrapped to the cell; True when it drew, False for the list to draw.
bool paintCellText(const StratMapDocument& doc, SmList list, CellSurface* g, int32_t row, int32_t column,
                   uint32_t highlightColor);

// The X and Y columns of a list; for the map list the centre point when
// mapCentres, else the rectangle's corner.
std::pair<int32_t, int32_t> xyColumns(SmList list, bool mapCentres);
// Where the preview scrolls to when the list's selection changes: the current
// row's X and Y, read from the list's own columns; nothing without a current
// row or when a cell holds no number.
std::optional<std::pair<int32_t, int32_t>> selectionJumpPoint(const StratMapDocument& doc, SmList list,
                                                              bool mapCentres);

}  // namespace torvek
