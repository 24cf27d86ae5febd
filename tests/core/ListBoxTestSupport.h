#pragma once
// Compact list builders and dumps for the list-box tests: a row is written
// as its cells joined by "|", and a dump marks selected rows with " *".

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ListBoxData.h"
#include "core/TextLines.h"

namespace torvek::test {

inline std::unique_ptr<ListBoxData> makeList(int32_t columns, const std::vector<std::string>& rows,
                                             const std::set<int32_t>& selected = {},
                                             bool multiple = true) {
  auto lb = std::make_unique<ListBoxData>(columns);
  lb->setSelectionType(multiple ? ListBoxData::SelectionType::Multiple
                                : ListBoxData::SelectionType::Single);
  for (const std::string& row : rows) {
    const int32_t r = lb->AddRow();
    const std::vector<std::string_view> cells = splitFields(row, '|');
    for (size_t c = 0; c < cells.size(); ++c)
      lb->setCell(r, static_cast<int32_t>(c), std::string(cells[c]));
  }
  for (int32_t r : selected) lb->setSelected(r, true);
  return lb;
}

inline std::vector<std::string> dump(const ListBoxData& lb) {
  std::vector<std::string> out;
  for (int32_t r = 0; r < lb.ListCount(); ++r) {
    std::string row;
    for (int32_t c = 0; c < lb.ColumnCount(); ++c) {
      if (c) row += '|';
      row += lb.Cell(r, c);
    }
    if (lb.Selected(r)) row += " *";
    out.push_back(row);
  }
  return out;
}

// One character per cell, "B" bold or "." not, rows joined by " ".
inline std::string boldMap(const ListBoxData& lb) {
  std::string out;
  for (int32_t r = 0; r < lb.ListCount(); ++r) {
    if (r) out += ' ';
    for (int32_t c = 0; c < lb.ColumnCount(); ++c) out += lb.CellBold(r, c) ? 'B' : '.';
  }
  return out;
}

}  // namespace torvek::test
