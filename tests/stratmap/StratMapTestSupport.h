#pragma once
// Building StratMap documents from small tables in the tests: a row is its
// cells joined by "|", as in the list-box tests.

#include <string>
#include <vector>

#include "core/ListBoxTestSupport.h"
#include "core/Settings.h"
#include "core/TextLines.h"
#include "stratmap/StratMapDocument.h"
#include "support/TempDir.h"

namespace torvek::test {

// Replaces the rows of one list of the document.
inline void setRows(StratMapDocument& doc, SmList list, const std::vector<std::string>& rows) {
  ListBoxData& data = doc.list(list);
  data.DeleteAllRows();
  for (const std::string& row : rows) {
    const int32_t r = data.AddRow();
    const std::vector<std::string_view> cells = splitFields(row, '|');
    for (size_t c = 0; c < cells.size(); ++c)
      data.setCell(r, static_cast<int32_t>(c), std::string(cells[c]));
  }
}

// The rows of one list, cells joined by "|".
inline std::vector<std::string> rowsOf(const StratMapDocument& doc, SmList list) {
  return dump(doc.list(list));
}

// One column of a list, top to bottom.
inline std::vector<std::string> columnOf(const StratMapDocument& doc, SmList list, int32_t column) {
  std::vector<std::string> out;
  const ListBoxData& data = doc.list(list);
  for (int32_t r = 0; r < data.ListCount(); ++r) out.push_back(data.Cell(r, column));
  return out;
}

// Every setting at its default, apart from the test's own choice of clearing
// gadget offsets when renumbering.
inline Settings defaultSettings(bool clearOffsets = true) {
  Settings s;
  s.InitProperties();
  s.gSMClearGDGOffsetsWhenRenumbering = clearOffsets;
  return s;
}

inline std::string fixturePath(const std::string& name) {
  return std::string(TORVEK_TEST_DATA_DIR) + "/stratmap/" + name;
}

inline std::string fixture(const std::string& name) { return readFile(fixturePath(name)); }

}  // namespace torvek::test
