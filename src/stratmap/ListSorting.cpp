#include "stratmap/ListSorting.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stratmap/MapNumbers.h"
#include "stratmap/MapReferences.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// Where a number cell sorts: a cell naming one of the maps by the map's
// number written with as many digits as the largest map number has, so
// "10000" comes after "9999" and "1001"; any other text as it stands. A
// column's keys hold for each row the map its cell names, or -1 for a text
// that sorts as it stands, read from the list when compared: 4 bytes a row,
// since a pass over a long list is paid for in fresh memory first.
struct ColumnKeys {
  const ListBoxData* list = nullptr;
  int32_t column = 0;
  std::vector<int32_t> maps;

  ColumnKeys(const ListBoxData& l, int32_t c) : list(&l), column(c) {}
  std::string_view text(int32_t row) const { return list->CellRef(row, column); }
};

class MapOrder {
 public:
  explicit MapOrder(const StratMapDocument& doc)
      : mapCount_(doc.list(SmList::SM).ListCount()),
        width_(std::to_string(std::max(mapCount_ - 1, 0)).size()) {}

  ColumnKeys keys(const ListBoxData& list, int32_t column) const {
    ColumnKeys keys(list, column);
    keys.maps.reserve(static_cast<size_t>(list.ListCount()));
    for (int32_t r = 0; r < list.ListCount(); ++r) keys.maps.push_back(key(list.CellRef(r, column)));
    return keys;
  }

  // The order of the cells' texts, the numbers written with the width: row
  // a of x against row b of y.
  bool less(const ColumnKeys& x, int32_t a, const ColumnKeys& y, int32_t b) const {
    const int32_t ka = x.maps[static_cast<size_t>(a)];
    const int32_t kb = y.maps[static_cast<size_t>(b)];
    if (ka >= 0 && kb >= 0) return ka < kb;  // as many digits each
    if (ka < 0 && kb < 0) return x.text(a) < y.text(b);
    char buffer[16];
    return ka >= 0 ? padded(ka, buffer) < y.text(b) : x.text(a) < padded(kb, buffer);
  }
  bool less(const ColumnKeys& keys, int32_t a, int32_t b) const { return less(keys, a, keys, b); }
  // Whether a cell naming map k sorts before row b's.
  bool mapLess(int32_t k, const ColumnKeys& y, int32_t b) const {
    const int32_t kb = y.maps[static_cast<size_t>(b)];
    if (kb >= 0) return k < kb;
    char buffer[16];
    return padded(k, buffer) < y.text(b);
  }

  bool inOrder(const ColumnKeys& keys) const {
    for (int32_t r = 1; r < static_cast<int32_t>(keys.maps.size()); ++r)
      if (less(keys, r, r - 1)) return false;
    return true;
  }

  // The map the text names, or -1.
  int32_t key(std::string_view text) const {
    if (text.empty() || text.size() > 9) return -1;
    int32_t value = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return -1;
      value = value * 10 + (c - '0');
    }
    return value < mapCount_ ? value : -1;
  }

 private:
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
void sortByMapNumber(ListBoxData& list, int32_t column, const MapOrder& order, const ColumnKeys& keys) {
  list.setSortedColumn(column);
  list.setColumnSortDirection(1);
  list.SortRows([&](int32_t a, int32_t b) { return order.less(keys, a, b); });
}

// Arrows by start map, then end map; the sort criteria column stays the
// list's sort column, as it always was.
void sortArrows(ListBoxData& arrows, const MapOrder& order, const ColumnKeys& starts, const ColumnKeys& ends) {
  arrows.setSortedColumn(ArrowCol::SortKey);
  arrows.setColumnSortDirection(1);
  arrows.SortRows([&](int32_t a, int32_t b) {
    if (order.less(starts, a, b)) return true;
    if (order.less(starts, b, a)) return false;
    return order.less(ends, a, b);
  });
}

// SortBeforeSave after the numbers are padded and carried over.
void sortPadded(StratMapDocument& doc, const Settings& s) {
  const MapOrder order(doc);
  ListBoxData& maps = doc.list(SmList::SM);
  sortByMapNumber(maps, MapCol::Number, order, order.keys(maps, MapCol::Number));
  ListBoxData& arrows = doc.list(SmList::SA);
  sortArrows(arrows, order, order.keys(arrows, ArrowCol::Start), order.keys(arrows, ArrowCol::End));
  for (SmList which : kMapRectLists) {
    ListBoxData& list = doc.list(which);
    sortByMapNumber(list, RectCol::Number, order, order.keys(list, RectCol::Number));
  }
  // Gadget names belong to row positions, which the sort may have changed
  // (the red circles have none).
  for (SmList which : kMapReferringLists) followGadgetNamesToRows(doc, which, s);
}

// What the renumbered map list carries into the lists that refer to it: map
// k, for every row index k, is numbered k and named in row k. Each number
// cell is read once: where it points after renumbering decides what it is
// written and where it sorts.
class CarriedMaps {
 public:
  CarriedMaps(const ListBoxData& maps, const MapRenumbering& renumbering, const MapOrder& order)
      : maps_(maps), renumbering_(renumbering), order_(order), count_(maps.ListCount()) {}

  int32_t count() const { return count_; }

  // Renumbers the number cell when the row is one of the first `renumbered`
  // and, when `carry` allows it for the map the cell then names, writes that
  // map's number and name into the row. Returns the cell's sort key.
  template <class Carry>
  int32_t visit(ListBoxData& list, int32_t row, int32_t numberColumn, int32_t nameColumn, int32_t renumbered,
                 const Carry& carry, std::string& scratch) const {
    const std::string& cell = list.CellRef(row, numberColumn);
    const RenumberedReference ref =
        row < renumbered ? renumberedReference(cell, renumbering_) : RenumberedReference{mapReference(cell), false};
    const bool named = ref.map && *ref.map >= 0 && *ref.map < count_;
    if (named && carry(*ref.map)) {
      writeMapNumber(list, row, numberColumn, *ref.map, renumbering_, scratch);
      const std::string& name = maps_.CellRef(*ref.map, MapCol::Name);
      if (list.CellRef(row, nameColumn) != name) list.setCell(row, nameColumn, name);
    } else if (ref.renumbered) {
      writeMapNumber(list, row, numberColumn, *ref.map, renumbering_, scratch);
    } else {
      return order_.key(list.CellRef(row, numberColumn));
    }
    // The cell now holds map k written with the digits of the map count.
    return *ref.map;
  }

 private:
  const ListBoxData& maps_;
  const MapRenumbering& renumbering_;
  const MapOrder& order_;
  int32_t count_;
};

// Rows from `renumbered` on hold their maps' new numbers already. Every
// arrow end takes its map's texts.
void renumberCarryAndSortArrows(StratMapDocument& doc, const CarriedMaps& maps, const MapOrder& order,
                                int32_t renumbered) {
  ListBoxData& arrows = doc.list(SmList::SA);
  const size_t n = static_cast<size_t>(arrows.ListCount());
  ColumnKeys starts(arrows, ArrowCol::Start), ends(arrows, ArrowCol::End);
  starts.maps.resize(n);
  ends.maps.resize(n);
  std::string text;
  const auto always = [](int32_t) { return true; };
  for (int32_t r = 0; r < arrows.ListCount(); ++r) {
    starts.maps[static_cast<size_t>(r)] = maps.visit(arrows, r, ArrowCol::Start, ArrowCol::StartName, renumbered, always, text);
    ends.maps[static_cast<size_t>(r)] = maps.visit(arrows, r, ArrowCol::End, ArrowCol::EndName, renumbered, always, text);
    refreshArrowSortKey(arrows, r);
  }
  doc.referenceIndex().setArrowSortKeysRight(arrows);
  sortArrows(arrows, order, starts, ends);
}

// Puts a row for each new map, in turn, where the sort would put it once
// appended, holding the map's number and name as the pass gives an
// appended row: possible when the list's rows are in order by keys and none
// of them names a new map, so that the new rows are the first to name
// theirs. The rows are then in order, and keys no longer match them.
// False, with nothing changed, otherwise.
bool placeNewMapRows(ListBoxData& list, const ColumnKeys& keys, const std::vector<int32_t>& newMaps,
                     const ListBoxData& maps, const MapOrder& order) {
  if (!order.inOrder(keys)) return false;
  std::vector<int32_t> sorted = newMaps;
  std::sort(sorted.begin(), sorted.end());
  for (const int32_t map : keys.maps)
    if (map >= 0 && std::binary_search(sorted.begin(), sorted.end(), map)) return false;
  // Every place is found before any row moves: the first row the new map
  // sorts before.
  std::vector<int32_t> places;
  for (const int32_t k : newMaps) {
    int32_t low = 0, high = static_cast<int32_t>(keys.maps.size());
    while (low < high) {
      const int32_t middle = low + (high - low) / 2;
      if (order.mapLess(k, keys, middle))
        high = middle;
      else
        low = middle + 1;
    }
    places.push_back(low);
  }
  for (size_t i = 0; i < newMaps.size(); ++i) {
    const int32_t k = newMaps[i];
    // After the new rows already in place before it.
    const auto before = std::count_if(newMaps.begin(), newMaps.begin() + static_cast<std::ptrdiff_t>(i),
                                      [k](int32_t other) { return other < k; });
    const int32_t row = places[i] + static_cast<int32_t>(before);
    list.InsertRow(row, maps.CellRef(k, MapCol::Number));
    list.setCell(row, RectCol::Name, maps.CellRef(k, MapCol::Name));
  }
  return true;
}

// The first row naming each map takes its texts; the rest keep theirs.
// With newMaps (map rows), the list gets a row for each.
void renumberCarryAndSortRects(StratMapDocument& doc, SmList which, const CarriedMaps& maps, const MapOrder& order,
                               int32_t renumbered, const std::vector<int32_t>& newMaps) {
  ListBoxData& list = doc.list(which);
  ColumnKeys keys(list, RectCol::Number);
  keys.maps.resize(static_cast<size_t>(list.ListCount()));
  std::vector<bool> done(static_cast<size_t>(maps.count()), false);
  std::string text;
  const auto first = [&done](int32_t k) {
    if (done[static_cast<size_t>(k)]) return false;
    done[static_cast<size_t>(k)] = true;
    return true;
  };
  for (int32_t r = 0; r < list.ListCount(); ++r)
    keys.maps[static_cast<size_t>(r)] = maps.visit(list, r, RectCol::Number, RectCol::Name, renumbered, first, text);
  const ListBoxData& mapList = doc.list(SmList::SM);
  if (!newMaps.empty()) {
    if (placeNewMapRows(list, keys, newMaps, mapList, order)) {
      list.setSortedColumn(RectCol::Number);
      list.setColumnSortDirection(1);
      return;
    }
    // Appended and then sorted into place with the others.
    for (const int32_t k : newMaps) {
      const int32_t r = list.AddRow(mapList.CellRef(k, MapCol::Number));
      keys.maps.push_back(maps.visit(list, r, RectCol::Number, RectCol::Name, renumbered, first, text));
    }
  }
  sortByMapNumber(list, RectCol::Number, order, keys);
}

}  // namespace

void renumberAndSort(StratMapDocument& doc, const MapRenumbering& renumbering,
                     const std::array<int32_t, kSmListCount>& renumberedRows, const Settings& s,
                     const std::vector<int32_t>& newMaps) {
  const MapOrder order(doc);
  ListBoxData& maps = doc.list(SmList::SM);
  const CarriedMaps carried(maps, renumbering, order);
  // Row i of the map list holds number i: in order already, so sorting it
  // only makes the number its sort column.
  maps.setSortedColumn(MapCol::Number);
  maps.setColumnSortDirection(1);
  renumberCarryAndSortArrows(doc, carried, order, renumberedRows[smIndex(SmList::SA)]);
  for (SmList which : kMapRectLists) {
    const bool perMap = which != SmList::NavalAllied && which != SmList::NavalAxis;
    renumberCarryAndSortRects(doc, which, carried, order, renumberedRows[smIndex(which)],
                              perMap ? newMaps : std::vector<int32_t>());
  }
  // Gadget names by the rows' final places, every row: Renumbering gives
  // each row its name (and drops offsets with the setting) whether it moved
  // or not.
  for (SmList which : kMapReferringLists) RenumberingList(doc, which, s);
}

void SortBeforeSave(StratMapDocument& doc, const Settings& s) {
  ActualizeIndexFormat(doc, -1, s);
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
    std::array<int32_t, kSmListCount> all;
    for (SmList which : kAllSmLists) all[smIndex(which)] = doc.list(which).ListCount();
    renumberAndSort(doc, renumberMapList(doc, s), all, s);
    return;
  }
  // Renumbering only when needed: it also drops the gadget offsets.
  if (!mapNumbersFollowRows(doc)) Renumbering(doc, s);
  ActualizeIndexFormat(doc, -1, s);
  const MapOrder order(doc);
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle}) {
    ListBoxData& list = doc.list(which);
    const ColumnKeys keys = order.keys(list, RectCol::Number);
    if (!order.inOrder(keys)) sortByMapNumber(list, RectCol::Number, order, keys);
  }
}

}  // namespace torvek
