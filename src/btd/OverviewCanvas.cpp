/*
 * Turns pointer events on the overview canvas into a highlighted cell, a list selection, drag
 * moves and menu items, keeping only pointer-side state between calls. hitTest is the shared first
 * step of mouseMove, editVLAt, mouseDown and contextMenu, so the highlighted cell, help tag and
 * selected row are fresh before each answer is built. A drag takes a fixed order: mouseDown in
 * drag-reorder mode sets grabbedRow_ and opens the document's drag, mouseDrag steps move the VL,
 * and mouseUp closes the drag. forgetBTD drops every row and pixel that referred to the previous
 * BTD.
 */
#include "btd/OverviewCanvas.h"

#include "btd/BTDCommands.h"
#include "btd/BTDDocument.h"
#include "btd/BTDListRules.h"
#include "menus/MenuModel.h"

namespace torvek {

namespace {

// Gives an empty caption when the menu bar has no item of that name; overviewContextMenuItems
// later drops such entries.
std::string captionOf(MenuBarModel& bar, const char* itemName) {
  const MenuItem* item = bar.find(itemName);
  return item ? item->text() : std::string();
}

// Where row's VL stands; none for a row without a valid position.
OverviewCell cellOfRow(const BTDDocument& doc, int32_t row) {
  // A row out of range, or a coordinate cell without a whole number, gives the none cell (-1, -1),
  // which differs from every clamped drag cell.
  const ListBoxData& vls = doc.vls();
  if (row < 0 || row >= vls.ListCount()) return {};
  const auto x = vlCoordinateOfCell(vls.CellRef(row, kVLColMegaX));
  const auto y = vlCoordinateOfCell(vls.CellRef(row, kVLColMegaY));
  if (!x || !y) return {};
  return {*x, *y};
}

}  // namespace

// --- Contextual menu ----------------------------------------------------------------

OverviewMenuCaptions overviewMenuCaptions(MenuBarModel& bar) {
  return OverviewMenuCaptions{captionOf(bar, "VLsDeleteThisVL"), captionOf(bar, "VLsDeleteVLsOutofmap"),
                              captionOf(bar, "VLsDeleteAllVLs"), captionOf(bar, "EditUndo")};
}

std::vector<std::string> overviewContextMenuItems(bool vlAtClick, bool canvasHasCells, bool anyOutOfMap,
                                                  int32_t vlCount, bool undoHeld,
                                                  const OverviewMenuCaptions& captions) {
  std::vector<std::string> items;
  // On a VL, "delete all" is always offered, because the clicked VL itself exists; only the
  // out-of-map deletion depends on the document.
  if (vlAtClick) {
    items = {kKeyEditThisVL, "-", captions.deleteThisVL};
    if (anyOutOfMap) items.push_back(captions.deleteVLsOutOfMap);
    items.push_back(captions.deleteAllVLs);
  } else {
    // Without cells there is no cell to put a VL in.
    if (canvasHasCells) items.emplace_back(kKeyAddVLHere);
    // The separator is added only together with a deletion after it, so with no VLs and none out
    // of map the empty-cell part is just "Add VL here", or nothing.
    if (anyOutOfMap || vlCount > 0) {
      items.emplace_back("-");
      if (anyOutOfMap) items.push_back(captions.deleteVLsOutOfMap);
      items.push_back(captions.deleteAllVLs);
    }
  }
  if (undoHeld) {
    items.emplace_back("-");
    items.push_back(captions.undo);
  }
  // A menu-bar item that is missing leaves no empty entry behind, nor a
  // separator at the top.
  std::erase_if(items, [](const std::string& text) { return text.empty(); });
  // Example: no cells, no VLs and an undo step held build {"-", undo}; the leading separator is
  // removed here, leaving {undo}.
  if (!items.empty() && items.front() == "-") items.erase(items.begin());
  return items;
}

// --- Mouse ----------------------------------------------------------------------------

OverviewCell OverviewCanvasState::contextCell(const OverviewGeometry& geometry) const {
  return overviewCellAt(geometry, contextX_, contextY_);
}

// The highlighted cell is set even when no VL stands in it, so the frame follows the pointer over
// empty cells; the help tag is cleared first, so a miss leaves it empty.
int32_t OverviewCanvasState::hitTest(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x, int32_t y) {
  highlighted_ = overviewCellAt(geometry, x, y);
  helpTag_.clear();
  if (highlighted_.isNone()) return -1;
  // Reached only with non-negative coordinates, but the cell can still lie beyond the map, since
  // overviewCellAt does not clamp a pointer past the canvas edge.
  const std::optional<int32_t> row = doc.rowAtMega(highlighted_.x, highlighted_.y);
  if (!row) return -1;
  ListBoxData& vls = doc.vls();
  // Selecting again what is selected would tell the list's views of a
  // change on every pointer move within the cell.
  if (vls.ListIndex() != *row || vls.SelCount() != 1) vls.setListIndex(*row);
  helpTag_ = vls.Cell(*row, kVLColName);
  return *row;
}

// Only the cell is compared, so a move within one cell asks for no repaint although the hit test
// ran again.
bool OverviewCanvasState::mouseMove(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x, int32_t y) {
  const OverviewCell before = highlighted_;
  hitTest(doc, geometry, x, y);
  return highlighted_ != before;
}

OverviewPress OverviewCanvasState::editVLAt(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x,
                                            int32_t y) {
  // Returning here skips the hit test, so the highlighted cell and help tag keep their last
  // values.
  if (!geometry.hasCells()) return {};
  OverviewPress press;
  press.kind = OverviewPress::Kind::EditVL;
  press.row = hitTest(doc, geometry, x, y);
  // highlighted_ was just set by hitTest; with row -1 the record is asked for at that empty cell.
  press.record = doc.vlForDialog(press.row, highlighted_.x, highlighted_.y);
  return press;
}

OverviewPress OverviewCanvasState::mouseDown(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x,
                                             int32_t y) {
  // In editing mode a press is always an edit, so it gives EditVL even over an empty cell.
  if (!doc.dragReorder()) return editVLAt(doc, geometry, x, y);
  if (!geometry.hasCells()) return {};
  OverviewPress press;
  press.kind = OverviewPress::Kind::Grabbed;
  press.row = hitTest(doc, geometry, x, y);
  // grabbedRow_ stays -1 on an empty cell, so later drag steps do nothing and beginOverviewDrag
  // and endOverviewDrag are paired only for a real grab.
  grabbedRow_ = press.row;
  if (grabbedRow_ >= 0) doc.beginOverviewDrag();
  return press;
}

OverviewDragStep OverviewCanvasState::mouseDrag(BTDDocument& doc, const OverviewGeometry& geometry, int32_t x,
                                                int32_t y) {
  OverviewDragStep step;
  // A switch of mode in the middle of a press also stops here, leaving step.row at -1 and repaint
  // false.
  if (!doc.dragReorder() || grabbedRow_ < 0 || !geometry.hasCells()) return step;
  const OverviewCell before = highlighted_;
  step.row = grabbedRow_;
  step.from = cellOfRow(doc, grabbedRow_);
  // Unlike the hover cell, the drag cell is clamped: with W 400 and megaX 40, x = 450 gives column
  // 45, kept at 39.
  step.cell = overviewDragCellAt(geometry, x, y);
  highlighted_ = step.cell;
  helpTag_.clear();
  // A row deleted meanwhile is no row any more: the document moves nothing.
  step.moved = step.row < doc.vls().ListCount() && step.from != step.cell;
  if (step.moved) {
    // The VL is moved only on steps that land in a new cell; steps within the same cell make no
    // document call.
    doc.SetMouseMegaFromCanvas(step.row, step.cell.x, step.cell.y);
    helpTag_ = doc.vls().Cell(step.row, kVLColName);
  }
  // A repaint is also needed when only the highlight moved, such as a step for a row that no
  // longer exists.
  step.repaint = step.moved || highlighted_ != before;
  return step;
}

void OverviewCanvasState::mouseUp(BTDDocument& doc) {
  // Ends the document's drag only when a press grabbed a row, matching beginOverviewDrag in
  // mouseDown.
  if (grabbedRow_ >= 0) doc.endOverviewDrag();
  grabbedRow_ = -1;
}

// Every value set here equals the member's initial value, so the state is as if newly constructed.
void OverviewCanvasState::forgetBTD() {
  highlighted_ = {};
  helpTag_.clear();
  grabbedRow_ = -1;
  contextX_ = -1;
  contextY_ = -1;
  contextVLRow_ = -1;
}

std::vector<std::string> OverviewCanvasState::contextMenu(BTDDocument& doc, const OverviewGeometry& geometry,
                                                          int32_t x, int32_t y, const OverviewMenuCaptions& captions) {
  // The hit test runs first, so a VL under a contextual click becomes the selected row before the
  // menu is built.
  const int32_t row = hitTest(doc, geometry, x, y);
  // The pixel is kept rather than the cell, so contextCell works out the cell from whatever
  // geometry is current when it is asked.
  contextX_ = x;
  contextY_ = y;
  contextVLRow_ = row;
  return overviewContextMenuItems(row >= 0, geometry.hasCells(), doc.canDeleteVLsOutOfMap(), doc.vls().ListCount(),
                                  doc.undoAvailable(), captions);
}

}  // namespace torvek
