#include "stratmap/MapReferences.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "stratmap/GadgetEntryNames.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

struct MapText {
  std::string number;
  std::string name;
};

// The first map row whose number has the value n, or -1.
int32_t findMapRow(const StratMapDocument& doc, int32_t n) {
  const ListBoxData& maps = doc.list(SmList::SM);
  for (int32_t r = 0; r < maps.ListCount(); ++r) {
    const std::optional<double> value = numberValue(maps.CellRef(r, MapCol::Number));
    if (value && *value == static_cast<double>(n)) return r;
  }
  return -1;
}

// Writes the number text and name of each map in `texts` (keyed by map
// number) into the lists that refer to it: every arrow end, and the first
// referring row of the six other lists. Every arrow's sort key is refreshed.
void propagate(StratMapDocument& doc, const std::unordered_map<int32_t, MapText>& texts) {
  ListBoxData& arrows = doc.list(SmList::SA);
  for (int32_t r = 0; r < arrows.ListCount(); ++r) {
    for (const auto& [numberCol, nameCol] : {std::pair{ArrowCol::Start, ArrowCol::StartName},
                                             std::pair{ArrowCol::End, ArrowCol::EndName}}) {
      const std::optional<int32_t> ref = mapReference(arrows.CellRef(r, numberCol));
      if (!ref) continue;
      const auto it = texts.find(*ref);
      if (it == texts.end()) continue;
      arrows.setCell(r, numberCol, it->second.number);
      arrows.setCell(r, nameCol, it->second.name);
    }
    refreshArrowSortKey(arrows, r);
  }
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::NavalAllied, SmList::NavalAxis,
                       SmList::Debrief, SmList::RedCircle}) {
    ListBoxData& list = doc.list(which);
    std::unordered_set<int32_t> done;
    for (int32_t r = 0; r < list.ListCount() && done.size() < texts.size(); ++r) {
      const std::optional<int32_t> ref = mapReference(list.CellRef(r, RectCol::Number));
      if (!ref || done.count(*ref)) continue;
      const auto it = texts.find(*ref);
      if (it == texts.end()) continue;
      done.insert(*ref);
      list.setCell(r, RectCol::Number, it->second.number);
      list.setCell(r, RectCol::Name, it->second.name);
    }
  }
}

// The map number of a map row when it is itself a row index of the list.
std::optional<int32_t> propagatedNumber(const ListBoxData& maps, int32_t row) {
  const std::optional<int32_t> k = mapReference(maps.CellRef(row, MapCol::Number));
  if (!k || *k < 0 || *k >= maps.ListCount()) return std::nullopt;
  return k;
}

}  // namespace

std::string GetMapName(const StratMapDocument& doc, int32_t n) {
  const int32_t r = findMapRow(doc, n);
  return r < 0 ? std::string() : doc.list(SmList::SM).Cell(r, MapCol::Name);
}

std::string GetMapNumber(const StratMapDocument& doc, int32_t n) {
  const int32_t r = findMapRow(doc, n);
  return r < 0 ? std::string() : doc.list(SmList::SM).Cell(r, MapCol::Number);
}

bool IsNavalMap(const StratMapDocument& doc, SmList list, int32_t row, int32_t column) {
  const ListBoxData& data = doc.list(list);
  if (row < 0 || row >= data.ListCount()) return false;
  const std::string& text = data.CellRef(row, column);
  // An empty cell names no map, even beside an empty naval row.
  if (text.empty()) return false;
  for (SmList naval : {SmList::NavalAllied, SmList::NavalAxis}) {
    const ListBoxData& rows = doc.list(naval);
    for (int32_t r = 0; r < rows.ListCount(); ++r)
      if (rows.CellRef(r, RectCol::Number) == text) return true;
  }
  return false;
}

void refreshArrowSortKey(ListBoxData& arrows, int32_t row) {
  const std::string& start = arrows.CellRef(row, ArrowCol::Start);
  const std::string& end = arrows.CellRef(row, ArrowCol::End);
  const std::string& key = arrows.CellRef(row, ArrowCol::SortKey);
  // Most keys are right already; they are checked without building one.
  if (key.size() == start.size() + end.size() && key.compare(0, start.size(), start) == 0 &&
      key.compare(start.size(), end.size(), end) == 0)
    return;
  arrows.setCell(row, ArrowCol::SortKey, start + end);
}

void ActualizeMapName(StratMapDocument& doc, int32_t row) {
  const ListBoxData& maps = doc.list(SmList::SM);
  if (row < 0 || row >= maps.ListCount()) return;
  const std::optional<int32_t> k = propagatedNumber(maps, row);
  if (!k) return;
  propagate(doc, {{*k, MapText{maps.Cell(row, MapCol::Number), maps.Cell(row, MapCol::Name)}}});
}

void ActualizeIndexFormat(StratMapDocument& doc, int32_t row, const Settings& s) {
  ListBoxData& maps = doc.list(SmList::SM);
  const int32_t digits = mapNumberDigits(maps.ListCount());
  if (row >= 0 && row < maps.ListCount()) {
    if (const std::optional<int32_t> value = mapReference(maps.CellRef(row, MapCol::Number)))
      maps.setCell(row, MapCol::Number, formatWithDigits(*value, digits));
    ActualizeMapName(doc, row);
    return;
  }
  // Propagating row by row would scan every list once per map; one table of
  // the maps to carry over does it in one pass per list. When two map rows
  // share a number, the later row's texts win, as they would row by row.
  std::unordered_map<int32_t, MapText> texts;
  for (int32_t r = 0; r < maps.ListCount(); ++r) {
    const std::optional<int32_t> value = mapReference(maps.CellRef(r, MapCol::Number));
    if (!value) continue;  // a row without a number is left as it is
    maps.setCell(r, MapCol::Number, formatWithDigits(*value, digits));
    maps.setCell(r, MapCol::GdgName, GetGDGNameStraMapArea(*value, s));
    if (const std::optional<int32_t> k = propagatedNumber(maps, r))
      texts[*k] = MapText{maps.Cell(r, MapCol::Number), maps.Cell(r, MapCol::Name)};
  }
  propagate(doc, texts);
}

}  // namespace torvek
