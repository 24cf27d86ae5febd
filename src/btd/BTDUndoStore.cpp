/*
 * Keeps a one-level undo copy of the VL list as plain cell texts. storeAllRows or storeRow take
 * the copy through cellsOfRow, restore writes it back through fillRow, and line_ tells which of
 * the two shapes the copy has. restore always ends with clear, so a second restore without a new
 * store returns false.
 */
#include "btd/BTDUndoStore.h"

namespace torvek {
namespace {

std::vector<std::string> cellsOfRow(const ListBoxData& list, int32_t row) {
  std::vector<std::string> cells;
  cells.reserve(static_cast<size_t>(list.ColumnCount()));
  for (int32_t c = 0; c < list.ColumnCount(); ++c) cells.push_back(list.CellRef(row, c));
  return cells;
}

void fillRow(ListBoxData& list, int32_t row, const std::vector<std::string>& cells) {
  // Stops at whichever is shorter, the list's columns or the kept cells: extra kept cells are
  // dropped, and columns beyond them stay untouched.
  for (int32_t c = 0; c < list.ColumnCount() && c < static_cast<int32_t>(cells.size()); ++c) {
    list.setCell(row, c, cells[c]);
  }
}

}  // namespace

void BTDUndoStore::clear() {
  line_ = kNothing;
  rows_.clear();
}

void BTDUndoStore::storeAllRows(const ListBoxData& list) {
  rows_.clear();
  rows_.reserve(static_cast<size_t>(list.ListCount()));
  for (int32_t r = 0; r < list.ListCount(); ++r) rows_.push_back(cellsOfRow(list, r));
  line_ = kWholeList;
}

void BTDUndoStore::storeRow(const ListBoxData& list, int32_t row) {
  if (row < 0 || row >= list.ListCount()) return;
  rows_.assign(1, cellsOfRow(list, row));
  line_ = row;
}

bool BTDUndoStore::restore(ListBoxData& list) {
  if (!available()) {
    clear();
    return false;
  }
  if (line_ == kWholeList) {
    list.DeleteAllRows();
    for (const auto& cells : rows_) fillRow(list, list.AddRow(), cells);
    list.deselectAll();
  } else {
    // A row kept at index 4 goes back to index 4 while the list has at least 5 rows; if it now has
    // 3, it is appended at index 3.
    const int32_t at = line_ < list.ListCount() ? list.InsertRow(line_) : list.AddRow();
    if (!rows_.empty()) fillRow(list, at, rows_.front());
  }
  clear();
  return true;
}

}  // namespace torvek
