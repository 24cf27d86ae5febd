#pragma once
// The input side of the overview canvas, without a widget: the highlighted
// cell that follows the pointer, the hit test, grabbing and dragging a VL in
// drag-reorder mode, the VL dialog's record in editing mode, the contextual
// menu and its command keys, and what the VL dialog's result does to the VL
// list. The window forwards the canvas's mouse events here and does what the
// answers say: repaint, show the help tag, open the dialog, run a command,
// mark the BTD changed.
//
// The two modes are the VL list's drag-reorder flag: on, a press grabs the
// VL under the pointer and drags move it cell by cell; off (editing mode), a
// press opens the VL dialog for the pressed cell.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "btd/VictoryLocationClass.h"
#include "core/ListBoxData.h"
#include "mapview/OverviewGeometry.h"

namespace torvek {

class MenuBarModel;

// --- Contextual menu ----------------------------------------------------------------

inline constexpr const char* kOverviewKeyEditThisVL = "Edit this VL";
inline constexpr const char* kOverviewKeyAddVLHere = "Add VL here";

enum class OverviewCommand { None, EditThisVL, AddVLHere, DeleteThisVL, DeleteVLsOutOfMap, DeleteAllVLs, Undo };

// The menu-bar captions the menu repeats, read when the menu is built.
struct OverviewMenuCaptions {
  std::string deleteThisVL;       // VLsDeleteThisVL, "Delete this VL"
  std::string deleteVLsOutOfMap;  // VLsDeleteVLsOutofmap, "Delete all VLs out of map"
  std::string deleteAllVLs;       // VLsDeleteAllVLs, "Delete all VLs"
  std::string undo;               // EditUndo, "Undo"
};
OverviewMenuCaptions overviewMenuCaptions(MenuBarModel& bar);

// The menu's items, "-" for a separator. On a VL: "Edit this VL", "-",
// delete this VL, delete the VLs out of the map (when any is), delete all.
// On an empty cell: "Add VL here" (only while the canvas has cells), then
// "-" and the deletions that can act. Then "-" and "Undo" while an undo step
// is held. No item is ever disabled: what cannot act is left out.
std::vector<std::string> overviewContextMenuItems(bool vlAtClick, bool canvasHasCells, bool anyOutOfGrid,
                                                  int32_t vlCount, bool undoHeld,
                                                  const OverviewMenuCaptions& captions);

// The command of a chosen item's text; None for any text that is not one of
// the menu's items, which then does nothing.
OverviewCommand overviewCommandOf(std::string_view text, const OverviewMenuCaptions& captions);

// --- The VL list's side of the dialog and the commands ----------------------------------

// The VL dialog's record for the pressed cell: the position is the cell;
// name, points and exit come from row when it is a row of the list (the name
// as game text, Windows-1252), else "", 0 and -1.
VictoryLocationClass vlRecordForCell(const ListBoxData& vls, int32_t row, OverviewCell cell);

// The dialog's result (StoreBackVL). Without a record, row is removed when
// it is a row of the list. With one, its five values are written as
// decimal texts into row, or into a new last row when row is no row of the
// list. The caller then runs the checks (after a write) or recomputes the
// map value (after a removal), and marks the BTD changed, unless nothing
// happened.
struct StoreBackOutcome {
  enum class Kind { Nothing, Removed, Written } kind = Kind::Nothing;
  int32_t row = -1;  // the row removed or written
};
StoreBackOutcome storeBackVLRow(ListBoxData& vls, const std::optional<VictoryLocationClass>& vl, int32_t row);

// "Add VL here": appends "new VL", "50", the cell, "-1"; returns the new row,
// or -1 (nothing added) for no cell.
int32_t addVLAtCell(ListBoxData& vls, OverviewCell cell);

// Writes cell into row's Mega-X and Mega-Y cells when they hold another
// position, and makes row the current row. False (nothing written) when
// row is no row of the list or the VL already stands there.
bool moveVLToCell(ListBoxData& vls, int32_t row, OverviewCell cell);

// --- Mouse ----------------------------------------------------------------------------

// What a press asks of the window.
struct OverviewPress {
  enum class Kind {
    NotTaken,  // no cells on the canvas: the press is not the canvas's
    Grabbed,   // drag-reorder mode: row holds the grabbed VL, or -1 for none
    EditVL,    // editing mode: open the VL dialog with record for row (-1 adds)
  } kind = Kind::NotTaken;
  int32_t row = -1;
  VictoryLocationClass record;
};

// What a drag step asks of the window.
struct OverviewDragStep {
  int32_t row = -1;     // the grabbed row; -1 when nothing is grabbed
  OverviewCell cell;    // where it goes (kept on the map)
  bool moves = false;   // it goes to another cell: moveVLToCell, then mark changed
  bool firstMove = false;  // the grab's first move: keep the row for undo before it
  bool repaint = false;    // the highlighted cell changed
};

class OverviewCanvasState {
 public:
  // thisWindowActualX / thisWindowActualY: the framed cell; none at first.
  OverviewCell highlighted() const { return highlighted_; }
  void setHighlighted(OverviewCell cell) { highlighted_ = cell; }
  // The canvas's help tag: the name of the VL under the pointer, or empty.
  const std::string& helpTag() const { return helpTag_; }
  void clearHelpTag() { helpTag_.clear(); }
  // gMouseDownVLRow.
  int32_t grabbedRow() const { return grabbedRow_; }
  // The last contextual click: canvas pixel and the VL row in its cell
  // (thisCMMX, thisCMMY, thisCMMVLindex).
  int32_t contextX() const { return contextX_; }
  int32_t contextY() const { return contextY_; }
  int32_t contextVLRow() const { return contextVLRow_; }
  void setContextVLRow(int32_t row) { contextVLRow_ = row; }
  // The cell of the last contextual click, for "Add VL here".
  OverviewCell contextCell(const OverviewGeometry& geometry) const;

  // The hit test (GetMouseMegaInCanvas): the cell under (x, y) becomes the
  // highlighted cell; the first VL standing there becomes the list's current
  // and only selected row, its name the help tag, and its row the answer.
  // -1 (help tag empty, selection kept) when no VL stands there, and when
  // the canvas has no cells (no cell highlighted then).
  int32_t hitTest(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x, int32_t y);

  // Pointer moved: the hit test; True when the highlighted cell changed, the
  // only case that needs a repaint.
  bool mouseMove(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x, int32_t y);
  // Pointer left: no cell is framed (repaint); help tag and selection stay.
  void mouseExit() { highlighted_ = {}; }
  // The VL dialog for the cell at (x, y) (GetMouseMegaAndEditVL without
  // the dialog): the hit test, then the record and row to open it with.
  // Also for "Edit this VL", at the last contextual click. NotTaken without
  // cells.
  OverviewPress editVLAt(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x, int32_t y);
  // A plain press (the window handles contextual clicks through the menu).
  OverviewPress mouseDown(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x, int32_t y,
                          bool dragReorderMode);
  // A drag step of the press. Only in drag-reorder mode with a VL grabbed
  // does the VL move; its new cell is kept on the map.
  OverviewDragStep mouseDrag(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x, int32_t y,
                             bool dragReorderMode);
  void mouseUp() { grabbedRow_ = -1; }
  // The mode was switched (EnableDragReorderVL): nothing stays grabbed.
  void releaseGrab() { grabbedRow_ = -1; }

  // The contextual menu at (x, y): the hit test, the click remembered, and
  // the menu's items.
  std::vector<std::string> contextMenu(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x, int32_t y,
                                       bool anyOutOfGrid, bool undoHeld, const OverviewMenuCaptions& captions);

 private:
  OverviewCell highlighted_;
  std::string helpTag_;
  int32_t grabbedRow_ = -1;
  bool grabMoved_ = false;
  int32_t contextX_ = -1;
  int32_t contextY_ = -1;
  int32_t contextVLRow_ = -1;
};

}  // namespace torvek
