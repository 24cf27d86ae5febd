#pragma once
// Which rows of the lists refer to a map, so that an edit of one map (a new
// name) touches the rows of that map instead of reading every row of eight
// lists. Kept by the document and built from a list's number columns on
// first use; built again whenever those columns' texts or the list's rows
// changed since (ListBoxData::columnTextVersion), so whatever changes the
// lists, an answer is never stale.
//
// Beside it, whether every arrow's sort key is known to be right: then a
// pass that refreshes all keys need only look at the arrows it changed.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/ListBoxData.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class MapReferenceIndex {
 public:
  // The rows of `list` (one of the lists that refer to maps) whose number
  // column `column` refers to map k (by value, MapNumbers.h), ascending.
  // Valid until the next call.
  std::span<const int32_t> rowsReferringTo(const ListBoxData& list, SmList which, int32_t column, int32_t k);

  // Whether every arrow's sort key was right when the arrows' start, end and
  // sort key columns were as they are now.
  bool arrowSortKeysKnownRight(const ListBoxData& arrows) const;
  // Every arrow's sort key is right now.
  void setArrowSortKeysRight(const ListBoxData& arrows);

 private:
  // The rows by map, ascending within each map: the rows referring to map
  // first + i are rows[starts[i]] up to rows[starts[i + 1]]. Map numbers
  // are mostly row indices, so the table spans them all; the rare far ones
  // go to `others` as (map, row) pairs, ordered.
  struct Column {
    SmList list;
    int32_t column;
    uint64_t version;
    int32_t first = 0;
    std::vector<int32_t> starts;
    std::vector<int32_t> rows;
    std::vector<std::pair<int32_t, int32_t>> others;
  };
  const Column& column(const ListBoxData& list, SmList which, int32_t column);

  std::vector<Column> columns_;
  std::vector<int32_t> found_;  // an answer from the far ones
  bool keysRight_ = false;
  uint64_t keyVersions_[3] = {};
};

}  // namespace torvek
