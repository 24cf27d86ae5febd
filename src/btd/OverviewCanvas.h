#pragma once
// The input side of the overview canvas, without a widget: the highlighted
// cell that follows the pointer, the hit test, grabbing and dragging a VL in
// drag-reorder mode, the VL dialog's record in editing mode, and the
// contextual menu. Every change of the VLs goes through the BTD document's
// edit calls (rowAtMega, vlForDialog, SetMouseMegaFromCanvas), so the
// document's rules hold here too: a coordinate cell that holds no whole
// number is no position (such a VL is in no cell), and a drag is one undo
// step that marks the BTD changed. The canvas's controller forwards the
// mouse here and does what the answers say: repaint, show the help tag,
// open the dialog, run a command.
//
// The two modes are the VL list's drag-reorder flag: on, a press grabs the
// VL under the pointer and drags move it cell by cell, kept on the map; off
// (editing mode), a press opens the VL dialog for the pressed cell.

#include <cstdint>
#include <string>
#include <vector>

#include "btd/VictoryLocationClass.h"
#include "btd/OverviewGeometry.h"

namespace torvek {

class BTDDocument;
class MenuBarModel;

// --- Contextual menu ----------------------------------------------------------------

// The menu-bar captions the menu repeats, read when the menu is built.
struct OverviewMenuCaptions {
  std::string deleteThisVL;       // VLsDeleteThisVL, "Delete this VL"
  std::string deleteVLsOutOfMap;  // VLsDeleteVLsOutofmap, "Delete all VLs out of map"
  std::string deleteAllVLs;       // VLsDeleteAllVLs, "Delete all VLs"
  std::string undo;               // EditUndo, "Undo"
};
OverviewMenuCaptions overviewMenuCaptions(MenuBarModel& bar);

// The menu's items, "-" for a separator. On a VL: "Edit this VL", "-",
// delete this VL, delete the VLs out of the map (when any is and the map's
// size is known), delete all. On an empty cell: "Add VL here" (only while
// there are cells to put one in), then "-" and the deletions that can act.
// Then "-" and "Undo" while an undo step is held. No item is ever disabled:
// what cannot act is left out. The chosen text goes to the window's
// dispatcher, where "Edit this VL" and "Add VL here" are keys of their own
// (kKeyEditThisVL, kKeyAddVLHere of btd/BTDCommands.h).
std::vector<std::string> overviewContextMenuItems(bool vlAtClick, bool canvasHasCells, bool anyOutOfMap,
                                                  int32_t vlCount, bool undoHeld,
                                                  const OverviewMenuCaptions& captions);

// --- Mouse ----------------------------------------------------------------------------

// What a press asks of the controller.
struct OverviewPress {
  enum class Kind {
    NotTaken,  // no cells on the canvas: the press is not the canvas's
    Grabbed,   // drag-reorder mode: row holds the grabbed VL, or -1 for none
    EditVL,    // editing mode: open the VL dialog with record for row (-1 adds)
  } kind = Kind::NotTaken;
  int32_t row = -1;
  VictoryLocationClass record;
};

// What a drag step did.
struct OverviewDragStep {
  int32_t row = -1;     // the grabbed row; -1 when nothing is grabbed
  OverviewCell from;    // where the VL stood before the step
  OverviewCell cell;    // where the pointer is (kept on the map)
  bool moved = false;   // the VL went to another cell
  bool repaint = false; // the VL or the highlighted cell changed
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
  // The cell of the last contextual click, for "Add VL here".
  OverviewCell contextCell(const OverviewGeometry& geometry) const;

  // The hit test (GetMouseMegaInCanvas): the cell under (x, y) becomes the
  // highlighted cell; the first VL standing there becomes the list's current
  // and only selected row, its name the help tag, and its row the answer.
  // -1 (help tag empty, selection kept) when no VL stands there, and when
  // the canvas has no cells (no cell highlighted then).
  int32_t hitTest(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x, int32_t y);

  // Pointer moved: the hit test; True when the highlighted cell changed, the
  // only case that needs a repaint.
  bool mouseMove(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x, int32_t y);
  // Pointer left: no cell is framed (repaint); help tag and selection stay.
  void mouseExit() { highlighted_ = {}; }
  // The VL dialog for the cell at (x, y) (GetMouseMegaAndEditVL without
  // the dialog): the hit test, then the record and row to open it with.
  // Also for "Edit this VL", at the last contextual click. NotTaken without
  // cells.
  OverviewPress editVLAt(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x, int32_t y);
  // A plain press (contextual clicks go to contextMenu), in the document's
  // mode.
  OverviewPress mouseDown(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x, int32_t y);
  // A drag step of the press. Only in drag-reorder mode with a VL grabbed
  // does the VL move (SetMouseMegaFromCanvas); its new cell is kept on the
  // map. The moves of one press are one undo step.
  OverviewDragStep mouseDrag(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x, int32_t y);
  void mouseUp(BTDDocument& doc);
  // The mode was switched (EnableDragReorderVL): nothing stays grabbed.
  void releaseGrab(BTDDocument& doc) { mouseUp(doc); }
  // Another BTD took the document's place (loaded, imported, made anew):
  // nothing of the last one stays, no cell framed, no help tag naming one
  // of its VLs, none of its rows grabbed or clicked.
  void forgetBTD();

  // The contextual menu at (x, y): the hit test, the click remembered, and
  // the menu's items.
  std::vector<std::string> contextMenu(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x, int32_t y,
                                       const OverviewMenuCaptions& captions);

 private:
  OverviewCell highlighted_;
  std::string helpTag_;
  int32_t grabbedRow_ = -1;
  int32_t contextX_ = -1;
  int32_t contextY_ = -1;
  int32_t contextVLRow_ = -1;
};

}  // namespace torvek
