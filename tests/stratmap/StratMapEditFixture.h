#pragma once
// The small campaign the editing tests work on: four maps, five arrows (one
// from map 1 to itself, two more into it, one out of it), one Allied naval
// row for map 1, and the four per-map lists. A compact view of the nine
// lists lets a test state the expected outcome as one table row.

#include <array>
#include <string>
#include <vector>

#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapTestSupport.h"

namespace torvek::test {

inline void fillFixture(StratMapDocument& doc) {
  setRows(doc, SmList::SM, {"0|Alpha|10|11|100|101|40|30||STRAMAPAREA00|A0h",
                            "1|Bravo|20|21|200|201|41|31||STRAMAPAREA01|B0h",
                            "2|Charlie|30|31|300|301|42|32||STRAMAPAREA02|C0h",
                            "3|Delta|40|41|400|401|43|33||STRAMAPAREA03|D0h"});
  setRows(doc, SmList::SA, {"0|Alpha|1|Bravo|500|501|10|11|01|STRAARROW00|",
                            "1|Bravo|1|Bravo|510|511|10|11|11|STRAARROW01|",
                            "1|Bravo|2|Charlie|520|521|10|11|12|STRAARROW02|",
                            "2|Charlie|0|Alpha|530|531|10|11|20|STRAARROW03|",
                            "3|Delta|1|Bravo|540|541|10|11|31|STRAARROW04|"});
  setRows(doc, SmList::NavalAllied, {"1|Bravo|600|601|20|21|SESHIP|"});
  setRows(doc, SmList::NavalAxis, {});
  const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta"};
  std::vector<std::string> semap, sename, debrief, circles;
  for (int m = 0; m < 4; ++m) {
    const std::string k = std::to_string(m), n = names[m];
    semap.push_back(k + "|" + n + "|7" + k + "|0|30|20|SEMAP|");
    sename.push_back(k + "|" + n + "|8" + k + "|0|30|20|SENAME0" + k + "|");
    debrief.push_back(k + "|" + n + "|9" + k + "|0|30|20|DESTRATMAP0" + k + "|");
    circles.push_back(k + "|" + n + "|6" + k + "|0");
  }
  setRows(doc, SmList::SEMAP, semap);
  setRows(doc, SmList::SENAME, sename);
  setRows(doc, SmList::Debrief, debrief);
  setRows(doc, SmList::RedCircle, circles);
}

// One line per list but the gadget list, rows joined by "; ":
//   maps "number name x"; arrows "start>end startName/endName x gadgetName";
//   the rectangle lists "number name x gadgetName"; circles "number name x".
using ListsView = std::array<std::string, 8>;

inline std::string viewOf(const StratMapDocument& doc, SmList list) {
  const ListBoxData& d = doc.list(list);
  std::string out;
  for (int32_t r = 0; r < d.ListCount(); ++r) {
    if (r) out += "; ";
    switch (list) {
      case SmList::SM: out += d.Cell(r, 0) + " " + d.Cell(r, 1) + " " + d.Cell(r, 4); break;
      case SmList::SA:
        out += d.Cell(r, 0) + ">" + d.Cell(r, 2) + " " + d.Cell(r, 1) + "/" + d.Cell(r, 3) + " " +
               d.Cell(r, 4) + " " + d.Cell(r, 9);
        break;
      case SmList::RedCircle: out += d.Cell(r, 0) + " " + d.Cell(r, 1) + " " + d.Cell(r, 2); break;
      default: out += d.Cell(r, 0) + " " + d.Cell(r, 1) + " " + d.Cell(r, 2) + " " + d.Cell(r, 6); break;
    }
  }
  return out;
}

inline ListsView viewOf(const StratMapDocument& doc) {
  return {viewOf(doc, SmList::SM),          viewOf(doc, SmList::SA),        viewOf(doc, SmList::SEMAP),
          viewOf(doc, SmList::SENAME),      viewOf(doc, SmList::NavalAllied), viewOf(doc, SmList::NavalAxis),
          viewOf(doc, SmList::Debrief),     viewOf(doc, SmList::RedCircle)};
}

// Every cell of all nine lists, for comparisons after an undo.
inline std::vector<std::vector<std::string>> allCells(const StratMapDocument& doc) {
  std::vector<std::vector<std::string>> out;
  for (SmList which : kAllSmLists) {
    std::vector<std::string> rows;
    const ListBoxData& d = doc.list(which);
    for (int32_t r = 0; r < d.ListCount(); ++r) {
      std::string row;
      for (int32_t c = 0; c < d.ColumnCount(); ++c) row += (c ? "|" : "") + d.Cell(r, c);
      rows.push_back(row);
    }
    out.push_back(rows);
  }
  return out;
}

// A map list of n maps "Map0"..., numbered with the padding of n maps, each
// with its per-map rows, and one arrow from the last map to map 0.
inline void fillMaps(StratMapDocument& doc, int n) {
  const int digits = n <= 10 ? 1 : n <= 100 ? 2 : n <= 1000 ? 3 : 4;
  auto num = [digits](int k) {
    std::string t = std::to_string(k);
    return std::string(digits > static_cast<int>(t.size()) ? digits - t.size() : 0, '0') + t;
  };
  std::vector<std::string> maps, perMap, circles;
  for (int m = 0; m < n; ++m) {
    maps.push_back(num(m) + "|Map" + std::to_string(m));
    perMap.push_back(num(m) + "|Map" + std::to_string(m));
    circles.push_back(num(m) + "|Map" + std::to_string(m));
  }
  setRows(doc, SmList::SM, maps);
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle})
    setRows(doc, which, perMap);
  setRows(doc, SmList::SA, {num(n - 1) + "|Map" + std::to_string(n - 1) + "|" + num(0) + "|Map0"});
  setRows(doc, SmList::NavalAllied, {});
  setRows(doc, SmList::NavalAxis, {});
}

}  // namespace torvek::test
