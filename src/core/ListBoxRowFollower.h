#pragma once
// One row of a list followed while the list may change under it (while a
// message the user answers is open): what belongs to the row finds it again
// where it stands then, or knows that it is gone, rather than land in
// whatever row took its index.

#include <cstdint>
#include <optional>

#include "core/ListBoxData.h"

namespace torvek {

// The row's index after change: shifted by rows inserted, removed or moved
// before it; nothing when the change removed it, or may have changed every
// row's place (a reset: a sort, every row deleted or replaced).
std::optional<int32_t> rowAfterChange(int32_t row, const ListBoxChange& change);

class ListBoxRowFollower {
 public:
  // list must outlive the follower.
  ListBoxRowFollower(ListBoxData& list, int32_t row);
  ~ListBoxRowFollower();
  ListBoxRowFollower(const ListBoxRowFollower&) = delete;
  ListBoxRowFollower& operator=(const ListBoxRowFollower&) = delete;

  // Where the row stands now; nothing once it is gone.
  std::optional<int32_t> row() const { return row_; }

 private:
  ListBoxData& list_;
  std::optional<int32_t> row_;
  int listener_ = 0;
};

}  // namespace torvek
