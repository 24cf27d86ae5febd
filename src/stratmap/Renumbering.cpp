#include "stratmap/Renumbering.h"

#include <any>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stratmap/GadgetEntryNames.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/MapRowsByNumber.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// Only a cell that holds something is touched, so a view hears only of rows
// that change.
void clearOffset(ListBoxData& list, int32_t row, int32_t column) {
  if (!list.CellRef(row, column).empty()) list.setCell(row, column, std::string());
  if (list.CellTag(row, column).has_value()) list.setCellTag(row, column, std::any());
}

void setOldNumber(ListBoxData& maps, int32_t row, int32_t old) {
  const std::any& tag = maps.CellTag(row, MapCol::OldNumber);
  if (const auto* held = std::any_cast<int32_t>(&tag); held && *held == old) return;
  maps.setCellTag(row, MapCol::OldNumber, old);
}

// Gives each row of a dependent list the gadget name of its position and,
// with the setting on, drops the offset loaded for the old name. With
// onlyMoved, rows that already hold their name keep their offset.
void renameGadgetEntries(StratMapDocument& doc, SmList which, bool onlyMoved, const Settings& s) {
  if (which == SmList::SM) return;
  const std::optional<int32_t> nameCol = gadgetNameColumn(which);
  if (!nameCol) return;
  ListBoxData& list = doc.list(which);
  std::string name;
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    if (onlyMoved && isGadgetEntryName(list.CellRef(i, *nameCol), which, i, s)) continue;
    nameGadgetEntry(list, which, *nameCol, i, i, name, s);
  }
}

}  // namespace

MapRenumbering renumberMapList(StratMapDocument& doc, const Settings& s) {
  ListBoxData& maps = doc.list(SmList::SM);
  const int32_t n = maps.ListCount();
  MapRenumbering out{MapRowsByNumber(n), mapNumberDigits(n)};
  const bool clearOffsets = s.gSMClearGDGOffsetsWhenRenumbering;
  // Old number -> the row that now holds its new number, the upper row
  // winning for a number that stands twice.
  std::string text;
  for (int32_t i = 0; i < n; ++i) {
    const std::optional<int32_t> old = mapReference(maps.CellRef(i, MapCol::Number));
    setOldNumber(maps, i, old ? *old : -1);
    if (old) out.newRow.addFirst(*old, i);
    writeMapNumber(maps, i, MapCol::Number, i, out, text);
    if (!isGadgetEntryName(maps.CellRef(i, MapCol::GdgName), SmList::SM, i, s)) {
      gadgetEntryNameInto(text, SmList::SM, i, s);
      maps.setCell(i, MapCol::GdgName, text);
    }
    if (clearOffsets) clearOffset(maps, i, MapCol::GdgOffset);
  }
  return out;
}

RenumberedReference renumberedReference(std::string_view cell, const MapRenumbering& maps) {
  return renumberedReference(mapReference(cell), maps);
}

RenumberedReference renumberedReference(std::optional<int32_t> ref, const MapRenumbering& maps) {
  if (!ref) return {};
  if (const int32_t to = maps.newRow.find(*ref); to >= 0) return {to, true};
  return {ref, false};
}

void writeMapNumber(ListBoxData& list, int32_t row, int32_t column, int32_t k, const MapRenumbering& maps,
                    std::string& scratch) {
  // Written afresh rather than read from map row k: the pass over the other
  // lists reads only their own rows. Most cells hold it already.
  if (isWrittenWithDigits(list.CellRef(row, column), k, maps.digits)) return;
  scratch.clear();
  appendWithDigits(scratch, k, maps.digits);
  list.setCell(row, column, scratch);
}

namespace {

// The references in one row: each number column naming an old map number
// takes that map's new number.
void renumberReferences(ListBoxData& list, int32_t row, std::span<const int32_t> columns,
                        const MapRenumbering& maps, std::string& scratch) {
  for (int32_t column : columns)
    if (const RenumberedReference ref = renumberedReference(list.CellRef(row, column), maps); ref.renumbered)
      writeMapNumber(list, row, column, *ref.map, maps, scratch);
}

}  // namespace

void Renumbering(StratMapDocument& doc, const Settings& s) {
  const MapRenumbering maps = renumberMapList(doc, s);
  std::string text;
  for (SmList which : kMapReferringLists) {
    ListBoxData& list = doc.list(which);
    const std::vector<int32_t> columns = mapNumberColumns(which);
    for (int32_t i = 0; i < list.ListCount(); ++i) renumberReferences(list, i, columns, maps, text);
    RenumberingList(doc, which, s);
  }
}

void RenumberingList(StratMapDocument& doc, SmList which, const Settings& s) {
  renameGadgetEntries(doc, which, false, s);
}

void nameGadgetEntry(ListBoxData& list, SmList which, int32_t nameColumn, int32_t row, int32_t position,
                     std::string& scratch, const Settings& s) {
  if (!isGadgetEntryName(list.CellRef(row, nameColumn), which, position, s)) {
    gadgetEntryNameInto(scratch, which, position, s);
    list.setCell(row, nameColumn, scratch);
  }
  if (s.gSMClearGDGOffsetsWhenRenumbering) clearOffset(list, row, nameColumn + 1);
}

void followGadgetNamesToRows(StratMapDocument& doc, SmList which, const Settings& s) {
  renameGadgetEntries(doc, which, true, s);
}

}  // namespace torvek
