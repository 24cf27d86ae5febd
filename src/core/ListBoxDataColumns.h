#pragma once
// The cell texts of a list, column by column: each column is one
// std::vector<std::string> with an entry per row, so a pass over a column
// (renumbering, carrying names, sort keys) reads consecutive memory instead
// of one heap block per row.
//
// Rows are inserted and removed in every column at once. So that this does
// not move every text below the change in every column, the columns share
// one gap of unused entries at the place of the last insertion or removal:
// the next change moves only the texts between the two places. Rows removed
// one by one from the last up (a multi-selection deleted) or inserted one
// after another cost about one pass over the rows they span, not one pass
// over the list for each.
//
// Columns are stored up to the highest one written; a column not stored
// reads as no text. A text stays at its address until rows are inserted,
// removed or reordered, or the text itself is written: writing another cell,
// of any column, moves none.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ListBoxDataRowOrder.h"

namespace torvek {

class ListBoxDataColumns {
 public:
  int32_t rowCount() const { return rows_; }
  int32_t storedColumns() const { return static_cast<int32_t>(columns_.size()); }
  // The rows there is room for without widening the gap.
  int32_t roomRows() const { return rows_ + gapSize_; }

  // The cell's text; nullptr for a column not stored. The row and column
  // must not be negative, the row below rowCount.
  const std::string* find(int32_t row, int32_t column) const {
    if (column >= storedColumns()) return nullptr;
    return &columns_[static_cast<size_t>(column)][slot(row)];
  }
  std::string* find(int32_t row, int32_t column) {
    if (column >= storedColumns()) return nullptr;
    return &columns_[static_cast<size_t>(column)][slot(row)];
  }
  // The cell's text for writing: stores the column first when it is not.
  std::string& at(int32_t row, int32_t column) {
    if (column >= storedColumns()) storeColumns(column + 1);
    return columns_[static_cast<size_t>(column)][slot(row)];
  }

  // count rows of empty texts at first (0..rowCount).
  void insertRows(int32_t first, int32_t count);
  // Room for count rows in all: the gap goes to the end and grows to hold
  // the rows still to come, each column in one allocation, so rows appended
  // up to count move no text and take no new memory.
  void reserve(int32_t count);
  void eraseRows(int32_t first, int32_t count);
  // Moves the row at from so that it ends at to.
  void moveRow(int32_t from, int32_t to);
  // Puts the rows' texts in the new order, moving only the rows that move.
  void reorder(const ListBoxDataRowOrder& order);
  void swap(ListBoxDataColumns& other) noexcept;

 private:
  // Where row lives in every column: rows from the gap on lie past it.
  size_t slot(int32_t row) const {
    return static_cast<size_t>(row) + (row >= gapStart_ ? static_cast<size_t>(gapSize_) : 0);
  }
  void storeColumns(int32_t count);
  // Moves the gap to begin before row, moving the texts between.
  void moveGap(int32_t row);
  // Adds entries to the gap, at least count.
  void widenGap(int32_t count);
  // A gap larger than the rows themselves is given back.
  void trimGap();

  std::vector<std::vector<std::string>> columns_;  // each rows_ + gapSize_ entries
  int32_t rows_ = 0;
  int32_t gapStart_ = 0;  // the gap's first entry, in rows
  int32_t gapSize_ = 0;
};

}  // namespace torvek
