#pragma once
// A new order of a list's rows, applied in place to the rows and to each
// column of texts. A sort mostly moves few rows (one added row sorted into
// place, a block shifted by one), so only the rows that move are touched,
// each once, and nothing is allocated per column.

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

}  // namespace torvek
