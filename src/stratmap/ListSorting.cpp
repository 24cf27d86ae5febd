#include "stratmap/ListSorting.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stratmap/MapNumbers.h"
#include "stratmap/MapReferences.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// Where a number cell sorts: a cell naming one of the maps by the map's
// number written with as many digits as the largest map number has, so
// "10000" comes after "9999" and "1001"; any other text as it stands. The
// key holds the number or the text itself, so keys for a long list cost no
// strings of their own.
struct OrderKey {
  int32_t map;            // the map named, or -1 for a text that sorts as it stands
  std::string_view text;  // the cell's text (stays put while the keys are used)
};

class MapOrder {
 public:
  explicit MapOrder(const StratMapDocument& doc)
      : mapCount_(doc.list(SmList::SM).ListCount()),
        width_(std::to_string(std::max(mapCount_ - 1, 0)).size()) {}

  std::vector<OrderKey> keys(const ListBoxData& list, int32_t column) const {
    std::vector<OrderKey> keys;
    keys.reserve(static_cast<size_t>(list.ListCount()));
    for (int32_t r = 0; r < list.ListCount(); ++r) keys.push_back(key(list.CellRef(r, column)));
    return keys;
  }

  // The order of the keys' texts, the numbers written with the width.
  bool less(const OrderKey& a, const OrderKey& b) const {
    if (a.map >= 0 && b.map >= 0) return a.map < b.map;  // as many digits each
    if (a.map < 0 && b.map < 0) return a.text < b.text;
    char buffer[16];
    return a.map >= 0 ? padded(a.map, buffer) < b.text : a.text < padded(b.map, buffer);
  }

  bool inOrder(const std::vector<OrderKey>& keys) const {
    return std::is_sorted(keys.begin(), keys.end(), [this](const OrderKey& a, const OrderKey& b) { return less(a, b); });
  }

 private:
  OrderKey key(const std::string& text) const {
    if (text.empty() || text.size() > 9) return {-1, text};
    int32_t value = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return {-1, text};
      value = value * 10 + (c - '0');
    }
    if (value >= mapCount_) return {-1, text};
    return {value, text};
  }

  std::string_view padded(int32_t map, char (&buffer)[16]) const {
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, map);
    const size_t length = static_cast<size_t>(end - buffer);
    if (length >= width_) return {buffer, length};
    std::memmove(buffer + (width_ - length), buffer, length);
    std::memset(buffer, '0', width_ - length);
    return {buffer, width_};
  }

  int32_t mapCount_;
  size_t width_;
};

// Sorts a list by its map number column, ascending and stable, making it the
// list's sort column.
void sortByMapNumber(ListBoxData& list, int32_t column, const MapOrder& order, const std::vector<OrderKey>& keys) {
  list.setSortedColumn(column);
  list.setColumnSortDirection(1);
  list.SortRows([&](int32_t a, int32_t b) { return order.less(keys[a], keys[b]); });
}

// Arrows by start map, then end map; the sort criteria column stays the
// list's sort column, as it always was.
void sortArrows(ListBoxData& arrows, const MapOrder& order) {
  const std::vector<OrderKey> starts = order.keys(arrows, ArrowCol::Start);
  const std::vector<OrderKey> ends = order.keys(arrows, ArrowCol::End);
  arrows.setSortedColumn(ArrowCol::SortKey);
  arrows.setColumnSortDirection(1);
  arrows.SortRows([&](int32_t a, int32_t b) {
    if (order.less(starts[a], starts[b])) return true;
    if (order.less(starts[b], starts[a])) return false;
    return order.less(ends[a], ends[b]);
  });
}

// SortBeforeSave after the numbers are padded and carried over.
void sortPadded(StratMapDocument& doc, const Settings& s) {
  const MapOrder order(doc);
  ListBoxData& maps = doc.list(SmList::SM);
  sortByMapNumber(maps, MapCol::Number, order, order.keys(maps, MapCol::Number));
  sortArrows(doc.list(SmList::SA), order);
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::NavalAllied, SmList::NavalAxis,
                       SmList::Debrief, SmList::RedCircle}) {
    ListBoxData& list = doc.list(which);
    sortByMapNumber(list, RectCol::Number, order, order.keys(list, RectCol::Number));
  }
  // Gadget names belong to row positions, which the sort may have changed.
  for (SmList which : {SmList::SA, SmList::SEMAP, SmList::SENAME, SmList::NavalAllied,
                       SmList::NavalAxis, SmList::Debrief})
    followGadgetNamesToRows(doc, which, s);
}

}  // namespace

void SortBeforeSave(StratMapDocument& doc, const Settings& s) {
  ActualizeIndexFormat(doc, -1, s);
  sortPadded(doc, s);
}

void sortAfterRenumbering(StratMapDocument& doc, const Settings& s) {
  actualizeRenumberedMaps(doc);
  sortPadded(doc, s);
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
    sortAfterRenumbering(doc, s);
    return;
  }
  // Renumbering only when needed: it also drops the gadget offsets.
  if (!mapNumbersFollowRows(doc)) Renumbering(doc, s);
  ActualizeIndexFormat(doc, -1, s);
  const MapOrder order(doc);
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle}) {
    ListBoxData& list = doc.list(which);
    const std::vector<OrderKey> keys = order.keys(list, RectCol::Number);
    if (!order.inOrder(keys)) sortByMapNumber(list, RectCol::Number, order, keys);
  }
}

}  // namespace torvek
