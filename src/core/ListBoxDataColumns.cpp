#include "core/ListBoxDataColumns.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace torvek {
namespace {

using Column = std::vector<std::string>;

// A gap grows by at least this many entries, or a sixteenth of the rows, so
// rows inserted one by one in the middle move the texts below them only
// every so often.
constexpr int32_t kMinGapGrowth = 16;
// A gap is given back once it is larger than the rows and than this.
constexpr int32_t kMaxIdleGap = 1024;

Column::iterator entry(Column& column, int64_t index) { return column.begin() + static_cast<std::ptrdiff_t>(index); }

}  // namespace

void ListBoxDataColumns::storeColumns(int32_t count) {
  columns_.resize(static_cast<size_t>(count), Column(static_cast<size_t>(rows_) + static_cast<size_t>(gapSize_)));
}

void ListBoxDataColumns::moveGap(int32_t row) {
  if (row == gapStart_) return;
  if (gapSize_ > 0) {
    for (Column& c : columns_) {
      if (row < gapStart_)
        // Rows row..gapStart_-1 go past the gap.
        std::move_backward(entry(c, row), entry(c, gapStart_), entry(c, int64_t{gapStart_} + gapSize_));
      else
        // Rows gapStart_..row-1, stored past the gap, come before it.
        std::move(entry(c, int64_t{gapStart_} + gapSize_), entry(c, int64_t{row} + gapSize_), entry(c, gapStart_));
    }
  }
  gapStart_ = row;
}

void ListBoxDataColumns::widenGap(int32_t count) {
  const int32_t growth = std::max({count, kMinGapGrowth, rows_ / 16});
  for (Column& c : columns_)
    c.insert(entry(c, int64_t{gapStart_} + gapSize_), static_cast<size_t>(growth), std::string());
  gapSize_ += growth;
}

void ListBoxDataColumns::trimGap() {
  if (gapSize_ <= std::max(rows_, kMaxIdleGap)) return;
  moveGap(rows_);
  for (Column& c : columns_) {
    c.resize(static_cast<size_t>(rows_));
    c.shrink_to_fit();
  }
  gapSize_ = 0;
}

void ListBoxDataColumns::insertRows(int32_t first, int32_t count) {
  if (count <= 0) return;
  moveGap(first);
  if (gapSize_ < count) widenGap(count - gapSize_);
  // The gap's first entries become the rows; what they held was moved away
  // or given back, and is cleared to be sure.
  for (Column& c : columns_)
    for (int32_t r = first; r < first + count; ++r) c[static_cast<size_t>(r)].clear();
  gapStart_ += count;
  gapSize_ -= count;
  rows_ += count;
}

void ListBoxDataColumns::reserve(int32_t count) {
  if (count - rows_ <= gapSize_) return;
  // As much again as widening would add, so that the rows inserted after
  // the reserved ones come do not reallocate every column at once either.
  const int32_t gap = count - rows_ + std::max(kMinGapGrowth, count / 16);
  const size_t entries = static_cast<size_t>(rows_) + static_cast<size_t>(gap);
  moveGap(rows_);
  for (Column& c : columns_) {
    c.reserve(entries);
    c.resize(entries);
  }
  gapSize_ = gap;
}

void ListBoxDataColumns::eraseRows(int32_t first, int32_t count) {
  if (count <= 0) return;
  const int32_t end = first + count;
  // The gap goes to the nearer edge of the rows; a gap among them stays.
  if (gapStart_ > end)
    moveGap(end);
  else if (gapStart_ < first)
    moveGap(first);
  for (Column& c : columns_)
    for (int32_t r = first; r < end; ++r) std::string().swap(c[slot(r)]);
  // The rows and the gap are now one run of entries.
  gapStart_ = first;
  gapSize_ += count;
  rows_ -= count;
  trimGap();
}

void ListBoxDataColumns::moveRow(int32_t from, int32_t to) {
  if (from == to) return;
  std::vector<std::string> moving;
  moving.reserve(columns_.size());
  for (Column& c : columns_) moving.push_back(std::move(c[slot(from)]));
  eraseRows(from, 1);
  insertRows(to, 1);
  for (size_t c = 0; c < columns_.size(); ++c) columns_[c][slot(to)] = std::move(moving[c]);
}

void ListBoxDataColumns::reorder(const ListBoxDataRowOrder& order) {
  for (Column& c : columns_) order.apply([&](int32_t row) -> std::string& { return c[slot(row)]; });
}

void ListBoxDataColumns::swap(ListBoxDataColumns& other) noexcept {
  columns_.swap(other.columns_);
  std::swap(rows_, other.rows_);
  std::swap(gapStart_, other.gapStart_);
  std::swap(gapSize_, other.gapSize_);
}

}  // namespace torvek
