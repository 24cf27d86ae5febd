#include "stratmap/ListSorting.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "stratmap/MapNumbers.h"
#include "stratmap/MapReferences.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// The text a number cell sorts by. A cell naming one of the maps sorts by the
// map's number, written with as many digits as the largest map number has, so
// "10000" comes after "9999" and "1001"; any other text sorts as it stands.
std::string mapOrderKey(const std::string& text, int32_t mapCount, size_t width) {
  if (text.empty() || text.size() > 9) return text;
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return text;
    value = value * 10 + (c - '0');
  }
  if (value >= mapCount) return text;
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

struct MapOrder {
  int32_t mapCount;
  size_t width;
  explicit MapOrder(const StratMapDocument& doc)
      : mapCount(doc.list(SmList::SM).ListCount()),
        width(std::to_string(std::max(mapCount - 1, 0)).size()) {}
  std::vector<std::string> keys(const ListBoxData& list, int32_t column) const {
    std::vector<std::string> keys;
    keys.reserve(list.ListCount());
    for (int32_t r = 0; r < list.ListCount(); ++r)
      keys.push_back(mapOrderKey(list.CellRef(r, column), mapCount, width));
    return keys;
  }
};

bool inOrder(const std::vector<std::string>& keys) { return std::is_sorted(keys.begin(), keys.end()); }

// Sorts a list by its map number column, ascending and stable, making it the
// list's sort column.
void sortByMapNumber(ListBoxData& list, int32_t column, const std::vector<std::string>& keys) {
  list.setSortedColumn(column);
  list.setColumnSortDirection(1);
  list.SortRows([&](int32_t a, int32_t b) { return keys[a] < keys[b]; });
}

// Arrows by start map, then end map; the sort criteria column stays the
// list's sort column, as it always was.
void sortArrows(ListBoxData& arrows, const MapOrder& order) {
  const std::vector<std::string> starts = order.keys(arrows, ArrowCol::Start);
  const std::vector<std::string> ends = order.keys(arrows, ArrowCol::End);
  arrows.setSortedColumn(ArrowCol::SortKey);
  arrows.setColumnSortDirection(1);
  arrows.SortRows([&](int32_t a, int32_t b) {
    if (starts[a] != starts[b]) return starts[a] < starts[b];
    return ends[a] < ends[b];
  });
}

}  // namespace

void SortBeforeSave(StratMapDocument& doc, const Settings& s) {
  ActualizeIndexFormat(doc, -1, s);
  const MapOrder order(doc);
  ListBoxData& maps = doc.list(SmList::SM);
  sortByMapNumber(maps, MapCol::Number, order.keys(maps, MapCol::Number));
  sortArrows(doc.list(SmList::SA), order);
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::NavalAllied, SmList::NavalAxis,
                       SmList::Debrief, SmList::RedCircle}) {
    ListBoxData& list = doc.list(which);
    sortByMapNumber(list, RectCol::Number, order.keys(list, RectCol::Number));
  }
  // Gadget names belong to row positions, which the sort may have changed.
  for (SmList which : {SmList::SA, SmList::SEMAP, SmList::SENAME, SmList::NavalAllied,
                       SmList::NavalAxis, SmList::Debrief})
    followGadgetNamesToRows(doc, which, s);
}

bool mapNumbersFollowRows(const StratMapDocument& doc) {
  const ListBoxData& maps = doc.list(SmList::SM);
  for (int32_t r = 0; r < maps.ListCount(); ++r) {
    const std::optional<double> value = numberValue(maps.CellRef(r, MapCol::Number));
    if (!value || *value != static_cast<double>(r)) return false;
  }
  return true;
}

void prepareForSave(StratMapDocument& doc, const Settings& s) {
  if (doc.autoSort()) {
    Renumbering(doc, s);
    SortBeforeSave(doc, s);
    return;
  }
  // Renumbering only when needed: it also drops the gadget offsets.
  if (!mapNumbersFollowRows(doc)) Renumbering(doc, s);
  ActualizeIndexFormat(doc, -1, s);
  const MapOrder order(doc);
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle}) {
    ListBoxData& list = doc.list(which);
    const std::vector<std::string> keys = order.keys(list, RectCol::Number);
    if (!inOrder(keys)) sortByMapNumber(list, RectCol::Number, keys);
  }
}

}  // namespace torvek
