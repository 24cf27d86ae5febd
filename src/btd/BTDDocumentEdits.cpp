// The document's single edits of the VL list (cells, pop-ups, the VL
// dialog, the overview), its list commands and Edit menu, and its checks.

#include "btd/BTDDocument.h"

#include "btd/BTDFieldRules.h"
#include "btd/BTDListRules.h"
#include "core/Cp1252.h"
#include "core/ListBoxActions.h"
#include "core/TextNumbers.h"

namespace torvek {

// --- Commands ----------------------------------------------------------------------------------

void BTDDocument::addNewVL() {
  // Task 0 inserts the empty row, marks the BTD changed and empties the undo, so no listEdited or
  // MarkChanged call follows here.
  ThisListBoxTask(0);
  fillRow(vls_.LastIndex(), VLRow{"new VL", "50", "", "", "-1"});
}

void BTDDocument::addVLAt(int32_t megaX, int32_t megaY) {
  // AddRow appends and returns the new row's index, which takes the clicked tile as decimal text
  // and "-1" as its exit.
  fillRow(vls_.AddRow(), VLRow{"new VL", "50", std::to_string(megaX), std::to_string(megaY), "-1"});
  // The append keeps nothing for undo, so listEdited runs before the change mark. A snapshot taken
  // before the append would wipe it out.
  listEdited();
  MarkChanged(true);
}

bool BTDDocument::RemoveAllVLsOutOfGrid() {
  {
    // The inner block ends the batch before task 3 deletes what is selected.
    ListBoxData::SelectionBatch batch(&vls_);
    for (int32_t r = vls_.ListCount() - 1; r >= 0; --r) {
      // Every row's selection is overwritten, not only set. A row inside the map that was selected
      // before is deselected, so only rows out of the grid reach task 3.
      vls_.setSelected(r, vlRowIsOutOfGrid(vls_, r, map_.megaX, map_.megaY));
    }
  }
  return ThisListBoxTask(3);
}

bool BTDDocument::deleteAllVLs() {
  // Task 3 then deletes the whole selection in one step, which it keeps for undo.
  gmSelectAllListboxEntries(&vls_, true);
  return ThisListBoxTask(3);
}

// --- Single edits ---------------------------------------------------------------------------------

std::vector<std::string> BTDDocument::cellEditEnded(int32_t row, int32_t column) {
  (void)row;  // the checks look at every row
  const bool points = column == kVLColPoints;
  const bool exit = column == kVLColExit;
  const bool position = column == kVLColMegaX || column == kVLColMegaY;
  // The checks follow the column. A points edit runs only the value-point check, a Mega-X or
  // Mega-Y edit only the border check, and an exit edit both. A name edit runs neither and returns
  // no messages.
  std::vector<std::string> messages = runChecks(points || exit, position || exit);
  // Of the single cell edits, only a points edit recomputes the map value.
  if (points) CheckMapValue();
  listEdited();
  MarkChanged(true);
  return messages;
}

namespace {

bool writeChoice(ListBoxData& list, int32_t column, const std::string& itemText) {
  // The pop-up writes into the current row; -1 or an index past the end writes nothing.
  const int32_t row = list.ListIndex();
  if (row < 0 || row >= list.ListCount()) return false;
  // A menu item that maps to no cell text leaves the row untouched and reports false.
  const auto text = cellTextOfMenuChoice(itemText);
  if (!text) return false;
  list.setCell(row, column, *text);
  return true;
}

}  // namespace

bool BTDDocument::choosePoints(const std::string& itemText) {
  if (!writeChoice(vls_, kVLColPoints, itemText)) return false;
  listEdited();
  MarkChanged(true);
  return true;
}

bool BTDDocument::chooseExit(const std::string& itemText) {
  if (!writeChoice(vls_, kVLColExit, itemText)) return false;
  listEdited();
  MarkChanged(true);
  return true;
}

std::vector<std::string> BTDDocument::checksAfterPointsPopup() {
  // Only the value-point check runs, whether or not a choice was written. The map value is always
  // recomputed.
  std::vector<std::string> messages = runChecks(true, false);
  CheckMapValue();
  return messages;
}

VictoryLocationClass BTDDocument::vlForDialog(int32_t row, int32_t megaX, int32_t megaY) const {
  VictoryLocationClass vl;
  // The clicked tile replaces any row's own position, so the dialog shows the VL where the click
  // fell.
  vl.Init();
  vl.xDeploy = megaX;
  vl.yDeploy = megaY;
  if (row >= 0 && row < vls_.ListCount()) {
    vl.Name = utf8ToCp1252(vls_.CellRef(row, kVLColName));
    vl.Value = textToInt32(vls_.CellRef(row, kVLColPoints));
    // An empty or unreadable exit cell becomes kExitNone.
    vl.ExitToMap = vlExitOfCell(vls_.CellRef(row, kVLColExit)).value_or(kExitNone);
  }
  return vl;
}

std::vector<std::string> BTDDocument::StoreBackVL(const std::optional<VictoryLocationClass>& vl, int32_t row) {
  const bool isRow = row >= 0 && row < vls_.ListCount();
  if (!vl) {
    // Cancelling a dialog for a new VL changes nothing.
    if (!isRow) return {};
    vls_.RemoveRow(row);
    listEdited();
    // No checks after a deletion, but the map value loses the VL's points.
    CheckMapValue();
    MarkChanged(true);
    return {};
  }
  // A row index outside the list appends, so a new VL from the dialog ends up last.
  const int32_t target = isRow ? row : vls_.AddRow();
  fillRow(target, VLRow{cp1252ToUtf8(vl->Name), std::to_string(vl->Value), std::to_string(vl->xDeploy),
                        std::to_string(vl->yDeploy), std::to_string(vl->ExitToMap)});
  listEdited();
  // CheckAllCheckings runs both checks, each subject to its switch, and recomputes the map value.
  std::vector<std::string> messages = CheckAllCheckings();
  MarkChanged(true);
  return messages;
}

void BTDDocument::SetMouseMegaFromCanvas(int32_t row, int32_t megaX, int32_t megaY) {
  if (row < 0 || row >= vls_.ListCount()) return;
  if (vlCoordinateOfCell(vls_.CellRef(row, kVLColMegaX)) == megaX &&
      vlCoordinateOfCell(vls_.CellRef(row, kVLColMegaY)) == megaY) {
    return;
  }
  // Outside a drag (None), every move keeps its own undo step. After beginOverviewDrag (Pending),
  // only the first move stores and the state turns Taken. For example, a press followed by three
  // moves stores the list once, so Undo restores the place before the press.
  if (dragUndo_ != DragUndo::Taken) undo_.storeAllRows(vls_);
  if (dragUndo_ == DragUndo::Pending) dragUndo_ = DragUndo::Taken;
  // The cells are set directly, without listEdited, so the undo step just kept stays valid.
  vls_.setCell(row, kVLColMegaX, std::to_string(megaX));
  vls_.setCell(row, kVLColMegaY, std::to_string(megaY));
  MarkChanged(true);
}

void BTDDocument::beginOverviewDrag() { dragUndo_ = DragUndo::Pending; }

void BTDDocument::endOverviewDrag() { dragUndo_ = DragUndo::None; }

std::optional<int32_t> BTDDocument::rowAtMega(int32_t megaX, int32_t megaY) const {
  for (int32_t r = 0; r < vls_.ListCount(); ++r) {
    // A cell without a valid coordinate equals no tile, so such rows never match.
    if (vlCoordinateOfCell(vls_.CellRef(r, kVLColMegaX)) == megaX &&
        vlCoordinateOfCell(vls_.CellRef(r, kVLColMegaY)) == megaY) {
      return r;
    }
  }
  return std::nullopt;
}

std::optional<std::pair<int32_t, int32_t>> BTDDocument::tileOfRow(int32_t row) const {
  if (row < 0 || row >= vls_.ListCount() || vlRowIsOutOfGrid(vls_, row, map_.megaX, map_.megaY)) return std::nullopt;
  return std::pair{*vlCoordinateOfCell(vls_.CellRef(row, kVLColMegaX)),
                   *vlCoordinateOfCell(vls_.CellRef(row, kVLColMegaY))};
}

// --- Edit menu -------------------------------------------------------------------------------------

void BTDDocument::copyRows() { gmEditCopyListBoxAction(&vls_); }

bool BTDDocument::cutRows() {
  // The rows go to the clipboard before task 3 removes them.
  gmEditCopyListBoxAction(&vls_);
  return ThisListBoxTask(3);
}

bool BTDDocument::clearRows() { return ThisListBoxTask(3); }

void BTDDocument::pasteRows() {
  gmEditPasteListBoxAction(&vls_, 0, 0, true, true);
  listEdited();
  MarkChanged(true);
}

void BTDDocument::selectAllRows() { gmSelectAllAction(&vls_); }

// --- Checks and information --------------------------------------------------------------------------

std::vector<VLCheckRow> BTDDocument::checkRows() const {
  std::vector<VLCheckRow> out;
  out.reserve(static_cast<size_t>(vls_.ListCount()));
  for (int32_t r = 0; r < vls_.ListCount(); ++r) {
    VLCheckRow row;
    // The checks name VLs in game text, which they turn back into UTF-8.
    row.name = utf8ToCp1252(vls_.CellRef(r, kVLColName));
    // Points are read by textToNumber here, while the dialog's record takes them by textToInt32.
    row.points = textToNumber(vls_.CellRef(r, kVLColPoints));
    // An unreadable coordinate reads as -1.
    row.xDeploy = vlCoordinateOfCell(vls_.CellRef(r, kVLColMegaX)).value_or(-1);
    row.yDeploy = vlCoordinateOfCell(vls_.CellRef(r, kVLColMegaY)).value_or(-1);
    row.exitToMap = vlExitOfCell(vls_.CellRef(r, kVLColExit)).value_or(kExitNone);
    out.push_back(std::move(row));
  }
  return out;
}

// The torvek:: qualifier calls the free function with the map size rather than this member.
bool BTDDocument::IsOutOfGrid(int32_t x, int32_t y) const { return torvek::IsOutOfGrid(x, y, map_.megaX, map_.megaY); }

bool BTDDocument::IsAnyOutOfGrid() const {
  for (int32_t r = 0; r < vls_.ListCount(); ++r) {
    if (vlRowIsOutOfGrid(vls_, r, map_.megaX, map_.megaY)) return true;
  }
  return false;
}

// Both conditions are required: the command stays disabled until a map's size has been read.
bool BTDDocument::canDeleteVLsOutOfMap() const { return mapSizeKnown() && IsAnyOutOfGrid(); }

std::vector<std::string> BTDDocument::runChecks(bool valuePoints, bool border) {
  std::vector<std::string> messages;
  const std::vector<VLCheckRow> rows = checkRows();
  // A check runs only when the caller asks for it and its switch is on; with checkValuePoints off,
  // a points edit returns no messages.
  if (valuePoints && settings_.checkValuePoints) {
    if (auto m = CheckForIncorrectValuePoints(rows)) messages.push_back(std::move(*m));
  }
  if (border && settings_.checkExitBorder) {
    // The border check measures against the loaded map's size in mega tiles.
    if (auto m = CheckForIncorrectDistanceToBorder(rows, map_.megaX, map_.megaY)) messages.push_back(std::move(*m));
  }
  return messages;
}

std::vector<std::string> BTDDocument::CheckAllCheckings() {
  std::vector<std::string> messages = runChecks(true, true);
  CheckMapValue();
  return messages;
}

void BTDDocument::CheckMapValue() {
  // Listeners hear MapValue so that the map-size line can be redrawn.
  mapValue_ = torvek::CheckMapValue(checkRows(), settings_.weights);
  notify(BTDDocumentEvent::MapValue);
}

std::string BTDDocument::infoAboutBriefingTextLength(int32_t limit) const {
  // The lengths are counted in characters, not UTF-8 bytes, so an accented letter counts once.
  return InfoAboutBriefingTextLength(textLengthInCharacters(fields_.briefingAllied),
                                     textLengthInCharacters(fields_.briefingAxis), limit);
}

std::string BTDDocument::infoAboutNumberOfVLs() const { return InfoAboutNumberOfVLs(vls_.ListCount()); }

// The index is judged together with the document's form.
std::string BTDDocument::infoAboutMapIndexNumber() const { return InfoAboutMapIndexNumber(fields_.mapIndex, form_); }

}  // namespace torvek
