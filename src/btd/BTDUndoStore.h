#pragma once
// The one-level undo of the BTD window's VL list: a copy of the whole list,
// or of one row with the index it had, taken before a deletion or a
// duplication. The copy is kept as rows of cell texts, so a cell holding a
// TAB or a line end comes back exactly as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ListBoxData.h"

namespace torvek {

class BTDUndoStore {
 public:
  // What line() answers.
  static constexpr int32_t kNothing = -1;
  static constexpr int32_t kWholeList = -99;

  // kNothing, kWholeList, or the index the one kept row had.
  int32_t line() const { return line_; }
  bool available() const { return line_ == kWholeList || line_ >= 0; }
  // The rows kept: every row of the list, or the one row.
  const std::vector<std::vector<std::string>>& rows() const { return rows_; }

  void clear();
  // Keeps every row of list.
  void storeAllRows(const ListBoxData& list);
  // Keeps row of list; a row outside the list keeps what was kept before.
  void storeRow(const ListBoxData& list, int32_t row);

  // Puts the kept rows back into list and empties the store. The whole list
  // replaces every row and leaves none selected; one row goes back to its
  // index, or to the end when the list has become shorter, and the selection
  // is left alone. False when nothing was kept.
  bool restore(ListBoxData& list);

 private:
  int32_t line_ = kNothing;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace torvek
