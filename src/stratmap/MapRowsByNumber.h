#pragma once
// Rows of the map list by the number they held, for the pass that carries
// new map numbers into the other lists. The numbers are mostly row indices,
// so they sit in a table indexed by value; any other goes to a hash map.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace torvek {

class MapRowsByNumber {
 public:
  // Numbers from -1 to rowCount go into the table.
  explicit MapRowsByNumber(int32_t rowCount) : table_(static_cast<size_t>(rowCount < 0 ? 0 : rowCount) + 2, -1) {}

  // Keeps the first row given for a number.
  void addFirst(int32_t number, int32_t row) {
    int32_t& held = slot(number);
    if (held < 0) held = row;
  }

  // The row held for the number; -1 for none.
  int32_t find(int32_t number) const {
    if (inTable(number)) return table_[static_cast<size_t>(number) + 1];
    const auto it = others_.find(number);
    return it == others_.end() ? -1 : it->second;
  }

 private:
  bool inTable(int32_t number) const {
    return number >= -1 && static_cast<int64_t>(number) + 1 < static_cast<int64_t>(table_.size());
  }
  int32_t& slot(int32_t number) {
    if (inTable(number)) return table_[static_cast<size_t>(number) + 1];
    return others_.try_emplace(number, -1).first->second;
  }

  std::vector<int32_t> table_;
  std::unordered_map<int32_t, int32_t> others_;
};

}  // namespace torvek
