#pragma once
// Picking and moving rows on the gadget preview, as plain functions on the
// focused list: the hit test of a backdrop point, the arrow keys' step, and
// moving the selected rows' X and Y cells.
//
// Cells are texts: a coordinate is read as a number (0 for a text that does
// not begin with one) and written back as a number text, keeping a fraction
// ("12.5" moved by 1 gives "13.5"). A moved cell is made bold, as an edited
// cell is.

#include <cstdint>

#include "core/ListBoxData.h"
#include "gadgets/GadgetColumns.h"
#include "previewlogic/PreviewViewport.h"

namespace torvek {

// A row of a list of points is hit this far right of and below its point,
// whatever size its box is drawn with.
inline constexpr int32_t kPreviewPointHitReach = 33;

// The first row (lowest number) whose hit rectangle holds the backdrop
// point: X to X + W and Y to Y + H, both edges included (a point's row:
// X to X + 33, Y to Y + 33); -1 when none does.
int32_t previewHitRow(const ListBoxData& list, const ColumnLookup& columns, PreviewPoint point);

// The arrow keys held: left gives -1, right +1 (right wins when both are
// held), down +1 and up -1 (up wins).
struct PreviewArrowKeys {
  bool left = false;
  bool right = false;
  bool down = false;
  bool up = false;
};
PreviewPoint previewArrowStep(const PreviewArrowKeys& keys);

// Moves every selected row by (dx, dy): X and Y cells of the columns given.
// Only an axis with a step is written (and made bold). The step is limited so
// that every selected row lying inside the area stays inside it (the rows
// move together and keep their places to each other); a row lying outside
// the area on that axis moves by the step, wherever that takes it. A number
// too large to change by the step stays as written. True when a cell
// changed.
bool moveSelectedRows(ListBoxData& list, int32_t columnX, int32_t columnY, double dx, double dy,
                      PreviewSize area);

}  // namespace torvek
