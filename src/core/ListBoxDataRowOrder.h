#pragma once
// A new order of a list's rows, applied in place to the rows and to each
// column of texts. A sort mostly moves few rows (one added row sorted into
// place, a block shifted by one), so only the rows that move are touched,
// each once, and nothing is allocated per column. Beside it, the sort that
// finds such an order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace torvek {

class ListBoxDataRowOrder {
 public:
  // Row i is to take what row from[i] holds; from holds every row once.
  explicit ListBoxDataRowOrder(std::vector<int32_t> from) : from_(std::move(from)) {
    std::vector<bool> seen(from_.size(), false);
    for (size_t i = 0; i < from_.size(); ++i) {
      if (seen[i] || from_[i] == static_cast<int32_t>(i)) continue;
      cycles_.push_back(static_cast<int32_t>(i));
      for (size_t j = i; !seen[j]; j = static_cast<size_t>(from_[j])) seen[j] = true;
    }
  }

  // The order "row order[i] takes what row i holds" turned round.
  static ListBoxDataRowOrder inverse(const std::vector<int32_t>& order) {
    std::vector<int32_t> from(order.size());
    for (size_t i = 0; i < order.size(); ++i) from[static_cast<size_t>(order[i])] = static_cast<int32_t>(i);
    return ListBoxDataRowOrder(std::move(from));
  }

  bool movesAny() const { return !cycles_.empty(); }

  // Moves the elements, row r's being at(r), along each cycle of the order.
  template <typename At>
  void apply(At at) const {
    for (const int32_t first : cycles_) {
      auto held = std::move(at(first));
      int32_t row = first;
      for (int32_t next = from_[static_cast<size_t>(row)]; next != first; next = from_[static_cast<size_t>(row)]) {
        at(row) = std::move(at(next));
        row = next;
      }
      at(row) = std::move(held);
    }
  }

 private:
  std::vector<int32_t> from_;
  std::vector<int32_t> cycles_;  // the first row of each cycle of rows that move
};

// A flat list is mostly in order already (a row added at the end, a few
// moved): it is merged from its ordered runs, at the cost of one pass per
// run, and sorted outright only when it has many.
template <typename Less>
void sortFlat(std::vector<int32_t>& order, const Less& less) {
  constexpr size_t kMaxRuns = 16;
  std::vector<size_t> runEnds;
  for (size_t i = 1; i < order.size() && runEnds.size() <= kMaxRuns; ++i)
    if (less(order[i], order[i - 1])) runEnds.push_back(i);
  if (runEnds.size() > kMaxRuns) {
    std::stable_sort(order.begin(), order.end(), less);
    return;
  }
  runEnds.push_back(order.size());
  for (size_t r = 1; r < runEnds.size(); ++r)
    std::inplace_merge(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(runEnds[r - 1]),
                       order.begin() + static_cast<std::ptrdiff_t>(runEnds[r]), less);
}

}  // namespace torvek
