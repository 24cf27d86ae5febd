#include "stratmap/MapReferences.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "stratmap/GadgetEntryNames.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// The first map row whose number has the value n, or -1.
int32_t findMapRow(const StratMapDocument& doc, int32_t n) {
  const ListBoxData& maps = doc.list(SmList::SM);
  for (int32_t r = 0; r < maps.ListCount(); ++r) {
    const std::optional<double> value = numberValue(maps.CellRef(r, MapCol::Number));
    if (value && *value == static_cast<double>(n)) return r;
  }
  return -1;
}

// The number text and name a map number carries into the other lists.
struct MapText {
  const std::string* number;
  const std::string* name;
};

// Writes the number text and name of maps into the lists that refer to
// them: every arrow end, and the first referring row of the six other lists.
// textFor(k) gives the texts map number k carries (number null: none),
// which only a row index of the map list has; `count` is how many numbers
// have them. Every arrow's sort key is refreshed.
template <class TextFor>
void propagate(StratMapDocument& doc, const TextFor& textFor, size_t count) {
  const ListBoxData& maps = doc.list(SmList::SM);
  ListBoxData& arrows = doc.list(SmList::SA);
  for (int32_t r = 0; r < arrows.ListCount(); ++r) {
    for (const auto& [numberCol, nameCol] : {std::pair{ArrowCol::Start, ArrowCol::StartName},
                                             std::pair{ArrowCol::End, ArrowCol::EndName}}) {
      const std::optional<int32_t> ref = mapReference(arrows.CellRef(r, numberCol));
      if (!ref) continue;
      const MapText text = textFor(*ref);
      if (!text.number) continue;
      arrows.setCell(r, numberCol, *text.number);
      arrows.setCell(r, nameCol, *text.name);
    }
    refreshArrowSortKey(arrows, r);
  }
  doc.referenceIndex().setArrowSortKeysRight(arrows);
  std::vector<bool> done;  // per list: the maps whose first referring row is done
  for (SmList which : kMapRectLists) {
    ListBoxData& list = doc.list(which);
    done.assign(static_cast<size_t>(maps.ListCount()), false);
    size_t doneCount = 0;
    for (int32_t r = 0; r < list.ListCount() && doneCount < count; ++r) {
      const std::optional<int32_t> ref = mapReference(list.CellRef(r, RectCol::Number));
      if (!ref) continue;
      const MapText text = textFor(*ref);
      if (!text.number || *ref < 0 || *ref >= maps.ListCount() || done[static_cast<size_t>(*ref)]) continue;
      done[static_cast<size_t>(*ref)] = true;
      ++doneCount;
      list.setCell(r, RectCol::Number, *text.number);
      list.setCell(r, RectCol::Name, *text.name);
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
  // The same as propagating the one map through every row, at the cost of
  // the rows that refer to it: the document's index finds them.
  const std::string& number = maps.CellRef(row, MapCol::Number);
  const std::string& name = maps.CellRef(row, MapCol::Name);
  MapReferenceIndex& index = doc.referenceIndex();
  ListBoxData& arrows = doc.list(SmList::SA);
  const bool keysRight = index.arrowSortKeysKnownRight(arrows);
  const std::span<const int32_t> starts = index.rowsReferringTo(arrows, SmList::SA, ArrowCol::Start, *k);
  std::vector<int32_t> referring(starts.begin(), starts.end());
  const std::span<const int32_t> ends = index.rowsReferringTo(arrows, SmList::SA, ArrowCol::End, *k);
  referring.insert(referring.end(), ends.begin(), ends.end());
  std::sort(referring.begin(), referring.end());
  referring.erase(std::unique(referring.begin(), referring.end()), referring.end());
  for (int32_t r : referring) {
    for (const auto& [numberCol, nameCol] : {std::pair{ArrowCol::Start, ArrowCol::StartName},
                                             std::pair{ArrowCol::End, ArrowCol::EndName}}) {
      if (mapReference(arrows.CellRef(r, numberCol)) != k) continue;
      arrows.setCell(r, numberCol, number);
      arrows.setCell(r, nameCol, name);
    }
    refreshArrowSortKey(arrows, r);
  }
  // Every other arrow keeps its ends, so its key needs a look only when it
  // is not known to be right.
  if (!keysRight)
    for (int32_t r = 0; r < arrows.ListCount(); ++r) refreshArrowSortKey(arrows, r);
  index.setArrowSortKeysRight(arrows);
  for (SmList which : kMapRectLists) {
    ListBoxData& list = doc.list(which);
    const std::span<const int32_t> rows = index.rowsReferringTo(list, which, RectCol::Number, *k);
    if (rows.empty()) continue;
    list.setCell(rows.front(), RectCol::Number, number);
    list.setCell(rows.front(), RectCol::Name, name);
  }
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
  // The table holds the map row whose texts a number carries (-1: none);
  // the passes over the other lists never change the map list, so they read
  // the texts there.
  const size_t mapCount = static_cast<size_t>(maps.ListCount());
  std::vector<int32_t> carrier(mapCount, -1);
  size_t count = 0;
  std::string text;
  for (int32_t r = 0; r < maps.ListCount(); ++r) {
    const std::optional<int32_t> value = mapReference(maps.CellRef(r, MapCol::Number));
    if (!value) continue;  // a row without a number is left as it is
    text.clear();
    appendWithDigits(text, *value, digits);
    maps.setCell(r, MapCol::Number, text);
    gadgetEntryNameInto(text, SmList::SM, *value, s);
    maps.setCell(r, MapCol::GdgName, text);
    if (const std::optional<int32_t> k = propagatedNumber(maps, r)) {
      int32_t& held = carrier[static_cast<size_t>(*k)];
      if (held < 0) ++count;
      held = r;
    }
  }
  propagate(doc, [&](int32_t ref) {
    if (ref < 0 || static_cast<size_t>(ref) >= mapCount) return MapText{};
    const int32_t r = carrier[static_cast<size_t>(ref)];
    if (r < 0) return MapText{};
    return MapText{&maps.CellRef(r, MapCol::Number), &maps.CellRef(r, MapCol::Name)};
  }, count);
}

}  // namespace torvek
