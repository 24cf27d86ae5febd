/*
 * Turns the overview canvas's input into answers for the window and edits to the VL list.
 * OverviewCanvasState keeps the highlighted cell, help tag, grabbed row and last contextual click
 * between events. hitTest is the first step of moves, presses and contextual clicks, and it sets
 * the highlighted cell and the list's selection. The menu is built from menu-bar captions, and its
 * chosen text is mapped back through the same captions, so both calls need the same
 * OverviewMenuCaptions. The free functions write dialog results, additions and moves into the VL
 * list as decimal text.
 */
#include "mapview/OverviewCanvas.h"

#include "core/Cp1252.h"
#include "mapview/OverviewMarks.h"
#include "menus/MenuModel.h"

namespace torvek {

namespace {

std::string captionOf(MenuBarModel& bar, const char* itemName) {
  const MenuItem* item = bar.find(itemName);
  // A missing menu-bar item gives an empty caption, which overviewContextMenuItems later drops.
  return item ? item->text() : std::string();
}

bool validRow(const ListBoxData& vls, int32_t row) { return row >= 0 && row < vls.ListCount(); }

}  // namespace

// --- Contextual menu ----------------------------------------------------------------

OverviewMenuCaptions overviewMenuCaptions(MenuBarModel& bar) {
  return OverviewMenuCaptions{captionOf(bar, "VLsDeleteThisVL"), captionOf(bar, "VLsDeleteVLsOutofmap"),
                              captionOf(bar, "VLsDeleteAllVLs"), captionOf(bar, "EditUndo")};
}

std::vector<std::string> overviewContextMenuItems(bool vlAtClick, bool canvasHasCells, bool anyOutOfGrid,
                                                  int32_t vlCount, bool undoHeld,
                                                  const OverviewMenuCaptions& captions) {
  std::vector<std::string> items;
  if (vlAtClick) {
    // The edit key is fixed text, not a menu-bar caption, so it stays even when every caption is
    // empty.
    items = {kOverviewKeyEditThisVL, "-", captions.deleteThisVL};
    if (anyOutOfGrid) items.push_back(captions.deleteVLsOutOfMap);
    items.push_back(captions.deleteAllVLs);
  } else {
    // Without cells there is no cell to put a VL in.
    if (canvasHasCells) items.emplace_back(kOverviewKeyAddVLHere);
    // With no VLs and none out of the grid, neither deletion could act, so the separator is left
    // out as well.
    if (anyOutOfGrid || vlCount > 0) {
      items.emplace_back("-");
      if (anyOutOfGrid) items.push_back(captions.deleteVLsOutOfMap);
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
  // Example: no cells, three VLs, no undo gives "-", delete out of map, delete all; the leading
  // "-" goes.
  if (!items.empty() && items.front() == "-") items.erase(items.begin());
  return items;
}

OverviewCommand overviewCommandOf(std::string_view text, const OverviewMenuCaptions& captions) {
  // Empty text and "-" are caught first, so an empty caption from a missing menu-bar item can
  // never match them.
  if (text.empty() || text == "-") return OverviewCommand::None;
  // The fixed keys are compared before the captions, so a caption equal to one of them maps to the
  // fixed key's command.
  if (text == kOverviewKeyEditThisVL) return OverviewCommand::EditThisVL;
  if (text == kOverviewKeyAddVLHere) return OverviewCommand::AddVLHere;
  if (text == captions.deleteThisVL) return OverviewCommand::DeleteThisVL;
  if (text == captions.deleteVLsOutOfMap) return OverviewCommand::DeleteVLsOutOfMap;
  if (text == captions.deleteAllVLs) return OverviewCommand::DeleteAllVLs;
  if (text == captions.undo) return OverviewCommand::Undo;
  return OverviewCommand::None;
}

// --- The VL list's side ---------------------------------------------------------------

VictoryLocationClass vlRecordForCell(const ListBoxData& vls, int32_t row, OverviewCell cell) {
  VictoryLocationClass vl;
  // Init runs first, so for a row outside the list (-1 from an empty cell) name, points and exit
  // keep what Init gives them.
  vl.Init();
  vl.xDeploy = cell.x;
  vl.yDeploy = cell.y;
  if (validRow(vls, row)) {
    // The list holds UTF-8 and the record holds game text; storeBackVLRow converts back the other
    // way.
    vl.Name = utf8ToCp1252(vls.CellRef(row, VLCells::Name));
    // vlCellWhole makes the number whole: "12.7" gives 12.
    vl.Value = vlCellWhole(vls, row, VLCells::Points);
    vl.ExitToMap = vlCellWhole(vls, row, VLCells::Exit);
  }
  return vl;
}

StoreBackOutcome storeBackVLRow(ListBoxData& vls, const std::optional<VictoryLocationClass>& vl, int32_t row) {
  if (!vl) {
    // No record and no row: Nothing, with row -1.
    if (!validRow(vls, row)) return {};
    vls.RemoveRow(row);
    return {StoreBackOutcome::Kind::Removed, row};
  }
  // A row outside the list, such as -1 from a press on an empty cell, appends a row; the returned
  // row tells the caller which.
  if (!validRow(vls, row)) row = vls.AddRow();
  vls.setCell(row, VLCells::Name, cp1252ToUtf8(vl->Name));
  vls.setCell(row, VLCells::Points, std::to_string(vl->Value));
  vls.setCell(row, VLCells::MegaX, std::to_string(vl->xDeploy));
  vls.setCell(row, VLCells::MegaY, std::to_string(vl->yDeploy));
  vls.setCell(row, VLCells::Exit, std::to_string(vl->ExitToMap));
  return {StoreBackOutcome::Kind::Written, row};
}

int32_t addVLAtCell(ListBoxData& vls, OverviewCell cell) {
  // A cell of none returns before any row is added.
  if (cell.isNone()) return -1;
  const int32_t row = vls.AddRow();
  // The new row is appended, so the indices of existing rows do not change.
  vls.setCell(row, VLCells::Name, "new VL");
  vls.setCell(row, VLCells::Points, "50");
  vls.setCell(row, VLCells::MegaX, std::to_string(cell.x));
  vls.setCell(row, VLCells::MegaY, std::to_string(cell.y));
  vls.setCell(row, VLCells::Exit, "-1");
  return row;
}

bool moveVLToCell(ListBoxData& vls, int32_t row, OverviewCell cell) {
  if (!validRow(vls, row) || cell.isNone()) return false;
  // The number values are compared, so "07" against 7 counts as the same spot and nothing is
  // written.
  if (vlCellValue(vls, row, VLCells::MegaX) == cell.x && vlCellValue(vls, row, VLCells::MegaY) == cell.y) {
    return false;
  }
  vls.setCell(row, VLCells::MegaX, std::to_string(cell.x));
  vls.setCell(row, VLCells::MegaY, std::to_string(cell.y));
  vls.setListIndex(row);
  return true;
}

// --- Mouse ----------------------------------------------------------------------------

OverviewCell OverviewCanvasState::contextCell(const OverviewGeometry& geometry) const {
  // The cell is worked out from the stored pixel with the geometry passed now, not the one at the
  // click.
  return overviewCellAt(geometry, contextX_, contextY_);
}

int32_t OverviewCanvasState::hitTest(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x, int32_t y) {
  // The cell is highlighted before any VL is looked for, so an empty cell is still framed.
  highlighted_ = overviewCellAt(geometry, x, y);
  // Cleared first, so the help tag is empty on every -1 return.
  helpTag_.clear();
  // vlRowAtCell gives -1 for no cell, which covers a canvas without cells.
  const int32_t row = vlRowAtCell(vls, highlighted_);
  if (row < 0) return -1;
  // Selecting again what is selected would tell the list's views of a
  // change on every pointer move within the cell.
  if (vls.ListIndex() != row || vls.SelCount() != 1) vls.setListIndex(row);
  helpTag_ = vls.Cell(row, VLCells::Name);
  return row;
}

bool OverviewCanvasState::mouseMove(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x, int32_t y) {
  const OverviewCell before = highlighted_;
  hitTest(vls, geometry, x, y);
  // Only a change of cell asks for a repaint; a changed help tag or selection alone does not.
  return highlighted_ != before;
}

OverviewPress OverviewCanvasState::editVLAt(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x,
                                            int32_t y) {
  // Without cells the press is NotTaken, with row -1.
  if (!geometry.hasCells()) return {};
  OverviewPress press;
  press.kind = OverviewPress::Kind::EditVL;
  // Row is -1 when no VL stands there; the record then carries only the cell, and the dialog adds
  // a VL.
  press.row = hitTest(vls, geometry, x, y);
  // highlighted_ is the cell hitTest has just set.
  press.record = vlRecordForCell(vls, press.row, highlighted_);
  return press;
}

OverviewPress OverviewCanvasState::mouseDown(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x,
                                             int32_t y, bool dragReorderMode) {
  if (!dragReorderMode) return editVLAt(vls, geometry, x, y);
  if (!geometry.hasCells()) return {};
  OverviewPress press;
  press.kind = OverviewPress::Kind::Grabbed;
  press.row = hitTest(vls, geometry, x, y);
  // This may be -1; drags then do nothing until the next press grabs a VL.
  grabbedRow_ = press.row;
  // Reset, so the first step of this grab that moves reports firstMove.
  grabMoved_ = false;
  return press;
}

OverviewDragStep OverviewCanvasState::mouseDrag(ListBoxData& vls, const OverviewGeometry& geometry, int32_t x,
                                                int32_t y, bool dragReorderMode) {
  OverviewDragStep step;
  if (!dragReorderMode || grabbedRow_ < 0 || !geometry.hasCells()) return step;
  const OverviewCell before = highlighted_;
  step.row = grabbedRow_;
  // Unlike the hit test, this uses overviewDragCellAt, which gives the cell the header calls kept
  // on the map.
  step.cell = overviewDragCellAt(geometry, x, y);
  highlighted_ = step.cell;
  helpTag_.clear();
  // validRow guards against the grabbed row having been removed since the press. This only
  // compares positions: the list is written by the caller through moveVLToCell.
  if (validRow(vls, grabbedRow_) && (vlCellValue(vls, grabbedRow_, VLCells::MegaX) != step.cell.x ||
                                     vlCellValue(vls, grabbedRow_, VLCells::MegaY) != step.cell.y)) {
    step.moves = true;
    // Example: grab a VL at (3,4) and drag to (3,5): moves and firstMove; then to (3,6): moves,
    // firstMove false.
    step.firstMove = !grabMoved_;
    grabMoved_ = true;
    helpTag_ = vls.Cell(grabbedRow_, VLCells::Name);
  }
  // A step within the VL's own cell that still changes the highlighted cell repaints without
  // moving.
  step.repaint = step.moves || highlighted_ != before;
  return step;
}

std::vector<std::string> OverviewCanvasState::contextMenu(ListBoxData& vls, const OverviewGeometry& geometry,
                                                          int32_t x, int32_t y, bool anyOutOfGrid, bool undoHeld,
                                                          const OverviewMenuCaptions& captions) {
  const int32_t row = hitTest(vls, geometry, x, y);
  // Stored after the hit test, so contextCell and "Edit this VL" later refer to this click.
  contextX_ = x;
  contextY_ = y;
  contextVLRow_ = row;
  // The row count stands for the number of VLs.
  return overviewContextMenuItems(row >= 0, geometry.hasCells(), anyOutOfGrid, vls.ListCount(), undoHeld, captions);
}

}  // namespace torvek
