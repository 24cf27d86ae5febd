/*
 * Finds the rows of a list whose number column refers to a map number. For each list and column it
 * keeps a table of rows grouped by map value, built by counting sort. The table is rebuilt only
 * when the column's text version moves. rowsReferringTo gets the current table from column() and
 * slices one bucket of it. Numbers outside the table come from a sorted pair list, copied into
 * found_. Separately, it stores the versions of the three arrow columns at the moment every sort
 * key was last right.
 */
#include "stratmap/MapReferenceIndex.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "stratmap/MapNumbers.h"

namespace torvek {
namespace {

constexpr int32_t kSortKeyColumns[] = {ArrowCol::Start, ArrowCol::End, ArrowCol::SortKey};

}  // namespace

const MapReferenceIndex::Column& MapReferenceIndex::column(const ListBoxData& list, SmList which, int32_t c) {
  const uint64_t version = list.columnTextVersion(c);
  auto it = std::find_if(columns_.begin(), columns_.end(),
                         [&](const Column& held) { return held.list == which && held.column == c; });
  // A new entry gets version + 1 so that it cannot match and is built just below.
  if (it == columns_.end()) it = columns_.insert(columns_.end(), Column{which, c, version + 1, 0, {}, {}, {}});
  Column& held = *it;
  if (held.version == version) return held;
  held.version = version;
  // The table spans -1 (a reference written "-1") to twice the row count.
  const int32_t count = list.ListCount();
  held.first = -1;
  // Maps -1 through 2*count; for example, 5 rows give span 12, covering maps -1 to 10. Counts go
  // one slot up, so the prefix sum yields each bucket's start.
  const int64_t span = 2 * static_cast<int64_t>(count) + 2;
  held.starts.assign(static_cast<size_t>(span) + 1, 0);
  held.others.clear();
  // INT32_MIN marks rows with no reference or a far one.
  std::vector<int32_t> maps(static_cast<size_t>(count), INT32_MIN);
  for (int32_t r = 0; r < count; ++r) {
    const std::optional<int32_t> map = mapReference(list.CellRef(r, c));
    if (!map) continue;
    const int64_t at = static_cast<int64_t>(*map) - held.first;
    if (at >= 0 && at < span) {
      maps[static_cast<size_t>(r)] = *map;
      ++held.starts[static_cast<size_t>(at) + 1];
    } else {
      held.others.emplace_back(*map, r);
    }
  }
  for (size_t i = 1; i < held.starts.size(); ++i) held.starts[i] += held.starts[i - 1];
  held.rows.assign(static_cast<size_t>(held.starts.back()), 0);
  // Rows are placed in ascending row order, so each bucket stays ascending.
  std::vector<int32_t> next(held.starts.begin(), held.starts.end() - 1);
  for (int32_t r = 0; r < count; ++r)
    if (maps[static_cast<size_t>(r)] != INT32_MIN)
      held.rows[static_cast<size_t>(next[static_cast<size_t>(maps[static_cast<size_t>(r)] - held.first)]++)] = r;
  // Orders the pairs by map, then row, which the lower_bound in rowsReferringTo relies on.
  std::sort(held.others.begin(), held.others.end());
  return held;
}

std::span<const int32_t> MapReferenceIndex::rowsReferringTo(const ListBoxData& list, SmList which, int32_t c,
                                                            int32_t k) {
  const Column& held = column(list, which, c);
  const int64_t at = static_cast<int64_t>(k) - held.first;
  if (at >= 0 && at + 1 < static_cast<int64_t>(held.starts.size())) {
    const size_t from = static_cast<size_t>(held.starts[static_cast<size_t>(at)]);
    const size_t to = static_cast<size_t>(held.starts[static_cast<size_t>(at) + 1]);
    return std::span<const int32_t>(held.rows).subspan(from, to - from);
  }
  found_.clear();
  // Pairing k with INT32_MIN finds the first pair for map k.
  const auto first = std::lower_bound(held.others.begin(), held.others.end(), std::pair{k, INT32_MIN});
  for (auto it = first; it != held.others.end() && it->first == k; ++it) found_.push_back(it->second);
  return found_;
}

bool MapReferenceIndex::arrowSortKeysKnownRight(const ListBoxData& arrows) const {
  // False until setArrowSortKeysRight has recorded versions.
  if (!keysRight_) return false;
  for (size_t i = 0; i < std::size(kSortKeyColumns); ++i)
    if (arrows.columnTextVersion(kSortKeyColumns[i]) != keyVersions_[i]) return false;
  return true;
}

void MapReferenceIndex::setArrowSortKeysRight(const ListBoxData& arrows) {
  keysRight_ = true;
  for (size_t i = 0; i < std::size(kSortKeyColumns); ++i) keyVersions_[i] = arrows.columnTextVersion(kSortKeyColumns[i]);
}

}  // namespace torvek
