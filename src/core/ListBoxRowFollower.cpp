/*
 * Keeps one row index current while its list changes. The constructor registers a listener that
 * maps the stored index through rowAfterChange on each change, and the destructor removes that
 * listener.
 */
#include "core/ListBoxRowFollower.h"

namespace torvek {

std::optional<int32_t> rowAfterChange(int32_t row, const ListBoxChange& change) {
  using K = ListBoxChange::Kind;
  switch (change.kind) {
    case K::RowsInserted:
      return change.row <= row ? row + change.count : row;
    case K::RowsRemoved:
      if (row < change.row) return row;
      if (row < change.row + change.count) return std::nullopt;
      return row - change.count;
    case K::RowMoved: {
      // The row at change.row was taken out and put in at change.destination.
      if (row == change.row) return change.destination;
      const int32_t without = row > change.row ? row - 1 : row;
      // The destination counts in the list without the moved row. For example, moving row 2 to 5
      // turns row 4 into 3 and leaves row 6 at 6.
      return change.destination <= without ? without + 1 : without;
    }
    case K::Reset:
      return std::nullopt;
    default:
      return row;
  }
}

ListBoxRowFollower::ListBoxRowFollower(ListBoxData& list, int32_t row) : list_(list), row_(row) {
  listener_ = list_.addListener([this](const ListBoxChange& change) {
    // Once a change has cleared the row, it stays cleared for good.
    if (row_) row_ = rowAfterChange(*row_, change);
  });
}

ListBoxRowFollower::~ListBoxRowFollower() { list_.removeListener(listener_); }

}  // namespace torvek
