#include "stratmap/MapCascades.h"

#include <algorithm>
#include <array>
#include <string>
#include <optional>

#include "stratmap/ListSorting.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

constexpr SmList kOneRowPerMap[] = {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle};
// One row for each new map in each list that holds one row per map, with
// the map's number.
void addPerMapRows(StratMapDocument& doc, const std::vector<int32_t>& newRows) {
  const ListBoxData& maps = doc.list(SmList::SM);
  for (SmList which : kOneRowPerMap) {
    ListBoxData& list = doc.list(which);
    for (int32_t row : newRows) list.AddRow(maps.Cell(row, MapCol::Number));
  }
}

}  // namespace

void addMapsCascade(StratMapDocument& doc, const std::vector<int32_t>& newRows, bool sort,
                    const Settings& s) {
  if (newRows.empty()) return;
  if (!sort) {
    Renumbering(doc, s);
    addPerMapRows(doc, newRows);
    for (SmList which : kOneRowPerMap) RenumberingList(doc, which, s);
    return;
  }
  // Renumbering and the sort in one pass over each list, which also gives
  // the new maps their rows in the per-map lists.
  const MapRenumbering renumbering = renumberMapList(doc, s);
  std::array<int32_t, kSmListCount> renumbered;
  for (SmList which : kAllSmLists) renumbered[smIndex(which)] = doc.list(which).ListCount();
  renumberAndSort(doc, renumbering, renumbered, s, newRows);
}

void deleteMapsCascade(StratMapDocument& doc, std::vector<int32_t> rows, const Settings& s) {
  ListBoxData& maps = doc.list(SmList::SM);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::erase_if(rows, [&maps](int32_t r) { return r < 0 || r >= maps.ListCount(); });
  if (rows.empty()) return;

  // The numbers that go with the rows: held by a deleted row and by no
  // remaining one. Few as a rule, so kept sorted and searched.
  std::vector<int32_t> keys;
  for (int32_t r : rows)
    if (const std::optional<int32_t> k = mapReference(maps.CellRef(r, MapCol::Number))) keys.push_back(*k);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<bool> kept(keys.size(), false);
  for (int32_t r = 0; r < maps.ListCount() && !keys.empty(); ++r) {
    if (std::binary_search(rows.begin(), rows.end(), r)) continue;
    if (const std::optional<int32_t> k = mapReference(maps.CellRef(r, MapCol::Number))) {
      const auto at = std::lower_bound(keys.begin(), keys.end(), *k);
      if (at != keys.end() && *at == *k) kept[static_cast<size_t>(at - keys.begin())] = true;
    }
  }
  for (size_t i = keys.size(); i-- > 0;)
    if (kept[i]) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) maps.RemoveRow(*it);
  const MapRenumbering renumbering = renumberMapList(doc, s);

  // One pass over each other list does what removing the rows and then
  // renumbering would: rows that go are left as they are, the others take
  // their new numbers and the gadget names of the places they move to.
  std::string text;
  std::vector<int32_t> going;
  for (SmList which : kMapReferringLists) {
    ListBoxData& list = doc.list(which);
    const std::vector<int32_t> columns = mapNumberColumns(which);
    const std::optional<int32_t> nameCol = gadgetNameColumn(which);
    going.clear();
    for (int32_t r = 0; r < list.ListCount(); ++r) {
      // Each number cell is read once: the row goes, the cell is emptied
      // (an arrow keeps its start and loses its end map) or renumbered.
      bool goes = false;
      for (int32_t column : columns) {
        const std::optional<int32_t> ref = mapReference(list.CellRef(r, column));
        if (ref && std::binary_search(keys.begin(), keys.end(), *ref)) {
          if (column == columns.front()) {
            goes = true;
            break;
          }
          list.setCell(r, column, "");
        } else if (const RenumberedReference to = renumberedReference(ref, renumbering); to.renumbered) {
          writeMapNumber(list, r, column, *to.map, renumbering, text);
        }
      }
      if (goes) {
        going.push_back(r);
        continue;
      }
      if (nameCol) nameGadgetEntry(list, which, *nameCol, r, r - static_cast<int32_t>(going.size()), text, s);
    }
    for (auto it = going.rbegin(); it != going.rend(); ++it) list.RemoveRow(*it);
  }
}

}  // namespace torvek
