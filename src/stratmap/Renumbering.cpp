#include "stratmap/Renumbering.h"

#include <any>
#include <optional>
#include <string>
#include <unordered_map>

#include "stratmap/GadgetEntryNames.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// Only a cell that holds something is touched, so a view hears only of rows
// that change.
void clearOffset(ListBoxData& list, int32_t row, int32_t column) {
  list.setCell(row, column, "");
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
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    const std::string name = gadgetEntryName(which, i, s);
    if (onlyMoved && list.CellRef(i, *nameCol) == name) continue;
    list.setCell(i, *nameCol, name);
    if (s.gSMClearGDGOffsetsWhenRenumbering) clearOffset(list, i, *nameCol + 1);
  }
}

}  // namespace

void Renumbering(StratMapDocument& doc, const Settings& s) {
  ListBoxData& maps = doc.list(SmList::SM);
  const int32_t n = maps.ListCount();
  const int32_t digits = mapNumberDigits(n);
  const bool clearOffsets = s.gSMClearGDGOffsetsWhenRenumbering;
  // Old number -> new number text, the upper row winning for a number that
  // stands twice.
  std::unordered_map<int32_t, std::string> newText;
  for (int32_t i = 0; i < n; ++i) {
    const std::optional<int32_t> old = mapReference(maps.CellRef(i, MapCol::Number));
    setOldNumber(maps, i, old ? *old : -1);
    const std::string number = formatWithDigits(i, digits);
    if (old) newText.try_emplace(*old, number);
    maps.setCell(i, MapCol::Number, number);
    maps.setCell(i, MapCol::GdgName, GetGDGNameStraMapArea(i, s));
    if (clearOffsets) clearOffset(maps, i, MapCol::GdgOffset);
  }
  for (SmList which : {SmList::SA, SmList::SEMAP, SmList::SENAME, SmList::NavalAllied,
                       SmList::NavalAxis, SmList::Debrief, SmList::RedCircle}) {
    ListBoxData& list = doc.list(which);
    const std::vector<int32_t> columns = mapNumberColumns(which);
    for (int32_t i = 0; i < list.ListCount(); ++i) {
      for (int32_t column : columns) {
        const std::optional<int32_t> ref = mapReference(list.CellRef(i, column));
        if (!ref) continue;
        const auto it = newText.find(*ref);
        if (it != newText.end()) list.setCell(i, column, it->second);
      }
    }
    RenumberingList(doc, which, s);
  }
}

void RenumberingList(StratMapDocument& doc, SmList which, const Settings& s) {
  renameGadgetEntries(doc, which, false, s);
}

void followGadgetNamesToRows(StratMapDocument& doc, SmList which, const Settings& s) {
  renameGadgetEntries(doc, which, true, s);
}

}  // namespace torvek
