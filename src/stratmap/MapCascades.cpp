#include "stratmap/MapCascades.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "stratmap/ListSorting.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

constexpr SmList kOneRowPerMap[] = {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle};
constexpr SmList kReferringRows[] = {SmList::SEMAP,     SmList::SENAME,  SmList::NavalAllied,
                                     SmList::NavalAxis, SmList::Debrief, SmList::RedCircle};

bool refersTo(const std::unordered_set<int32_t>& keys, const std::string& cell) {
  const std::optional<int32_t> map = mapReference(cell);
  return map && keys.count(*map) > 0;
}

}  // namespace

void addMapsCascade(StratMapDocument& doc, const std::vector<int32_t>& newRows, bool sort,
                    const Settings& s) {
  if (newRows.empty()) return;
  Renumbering(doc, s);
  const ListBoxData& maps = doc.list(SmList::SM);
  for (SmList which : kOneRowPerMap) {
    ListBoxData& list = doc.list(which);
    for (int32_t row : newRows) list.AddRow(maps.Cell(row, MapCol::Number));
  }
  if (sort)
    sortAfterRenumbering(doc, s);
  else
    for (SmList which : kOneRowPerMap) RenumberingList(doc, which, s);
}

void deleteMapsCascade(StratMapDocument& doc, std::vector<int32_t> rows, const Settings& s) {
  ListBoxData& maps = doc.list(SmList::SM);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::erase_if(rows, [&maps](int32_t r) { return r < 0 || r >= maps.ListCount(); });
  if (rows.empty()) return;

  std::unordered_set<int32_t> keys;
  for (int32_t r : rows)
    if (const std::optional<int32_t> k = mapReference(maps.CellRef(r, MapCol::Number))) keys.insert(*k);
  for (int32_t r = 0; r < maps.ListCount(); ++r) {
    if (std::binary_search(rows.begin(), rows.end(), r)) continue;
    if (const std::optional<int32_t> k = mapReference(maps.CellRef(r, MapCol::Number))) keys.erase(*k);
  }

  if (!keys.empty()) {
    ListBoxData& arrows = doc.list(SmList::SA);
    for (int32_t r = arrows.ListCount() - 1; r >= 0; --r) {
      if (refersTo(keys, arrows.CellRef(r, ArrowCol::Start)))
        arrows.RemoveRow(r);
      else if (refersTo(keys, arrows.CellRef(r, ArrowCol::End)))
        arrows.setCell(r, ArrowCol::End, "");
    }
    for (SmList which : kReferringRows) {
      ListBoxData& list = doc.list(which);
      for (int32_t r = list.ListCount() - 1; r >= 0; --r)
        if (refersTo(keys, list.CellRef(r, RectCol::Number))) list.RemoveRow(r);
    }
  }
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) maps.RemoveRow(*it);
  Renumbering(doc, s);
}

}  // namespace torvek
