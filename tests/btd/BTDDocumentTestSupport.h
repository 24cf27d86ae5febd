#pragma once
// Documents with given rows for the BTD document tests.

#include <string>
#include <vector>

#include "btd/BTDDocument.h"

namespace torvek::test {

// A row named name at (x, y) with points and exit, all as given.
inline VLRow vlRow(const std::string& name, const std::string& points = "50", const std::string& x = "1",
                   const std::string& y = "1", const std::string& exit = "-1") {
  return VLRow{name, points, x, y, exit};
}

// Rows named "r0", "r1", ... at distinct positions.
inline std::vector<VLRow> numberedRows(int count) {
  std::vector<VLRow> rows;
  for (int i = 0; i < count; ++i) rows.push_back(vlRow("r" + std::to_string(i), "50", std::to_string(i), "1"));
  return rows;
}

// Makes doc hold rows as if read from a file (clean, empty undo), on a map of
// megaX by megaY mega tiles.
inline void loadRows(BTDDocument& doc, const std::vector<VLRow>& rows, int32_t megaX = 10, int32_t megaY = 8) {
  BTDMapState map;
  map.megaX = megaX;
  map.megaY = megaY;
  doc.adoptMap(map, std::nullopt);
  BTDDocumentContents contents;
  contents.vls = rows;
  contents.fields.version = "19990326";
  contents.fields.mapIndex = "7";
  contents.fields.mapName = "Hill";
  contents.fields.briefingAllied = "Go";
  contents.fields.briefingAxis = "Stay";
  doc.adoptRead(contents, "/nowhere/Hill.BTD");
}

// The names (column 0) of doc's rows, in order.
inline std::vector<std::string> names(const BTDDocument& doc) {
  std::vector<std::string> out;
  for (const VLRow& r : doc.rows()) out.push_back(r[0]);
  return out;
}

inline std::vector<int32_t> selectedRows(const BTDDocument& doc) {
  std::vector<int32_t> out;
  for (int32_t r = 0; r < doc.vls().ListCount(); ++r)
    if (doc.vls().Selected(r)) out.push_back(r);
  return out;
}

}  // namespace torvek::test
