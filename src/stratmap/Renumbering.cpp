#include "stratmap/Renumbering.h"

#include <any>
#include <optional>
#include <string>

#include "stratmap/GadgetEntryNames.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/MapRowsByNumber.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// Only a cell that holds something is touched, so a view hears only of rows
// that change.
void clearOffset(ListBoxData& list, int32_t row, int32_t column) {
  list.setCell(row, column, std::string());
  if (list.CellTag(row, column).has_value()) list.setCellTag(row, column, std::any());
}

void setOldNumber(ListBoxData& maps, int32_t row, int32_t old) {
  const std::any& tag = maps.CellTag(row, MapCol::OldNumber);
  if (const auto* held = std::any_cast<int32_t>(&tag); held && *held == old) return;
  maps.setCellTag(row, MapCol::OldNumber, old);
}

// The gadget part of a dependent list's pass, one row at a time: the row
// gets the gadget name of its position and, with the setting on, loses the
// offset loaded for the old name. With onlyMoved, a row that already holds
// its name keeps its offset.
class GadgetEntryPass {
 public:
  GadgetEntryPass(ListBoxData& list, SmList which, bool onlyMoved, const Settings& s)
      : list_(list), which_(which), nameColumn_(which == SmList::SM ? std::nullopt : gadgetNameColumn(which)),
        onlyMoved_(onlyMoved), clearOffsets_(s.gSMClearGDGOffsetsWhenRenumbering), s_(s) {}

  void row(int32_t i) {
    if (!nameColumn_) return;
    gadgetEntryNameInto(name_, which_, i, s_);
    if (onlyMoved_ && list_.CellRef(i, *nameColumn_) == name_) return;
    list_.setCell(i, *nameColumn_, name_);
    if (clearOffsets_) clearOffset(list_, i, *nameColumn_ + 1);
  }

 private:
  ListBoxData& list_;
  SmList which_;
  std::optional<int32_t> nameColumn_;
  bool onlyMoved_;
  bool clearOffsets_;
  const Settings& s_;
  std::string name_;
};

void renameGadgetEntries(StratMapDocument& doc, SmList which, bool onlyMoved, const Settings& s) {
  ListBoxData& list = doc.list(which);
  GadgetEntryPass pass(list, which, onlyMoved, s);
  for (int32_t i = 0; i < list.ListCount(); ++i) pass.row(i);
}

}  // namespace

void Renumbering(StratMapDocument& doc, const Settings& s) {
  ListBoxData& maps = doc.list(SmList::SM);
  const int32_t n = maps.ListCount();
  const int32_t digits = mapNumberDigits(n);
  const bool clearOffsets = s.gSMClearGDGOffsetsWhenRenumbering;
  // Old number -> the row that now holds its new number, the upper row
  // winning for a number that stands twice.
  MapRowsByNumber newRow(n);
  std::string text;
  for (int32_t i = 0; i < n; ++i) {
    const std::optional<int32_t> old = mapReference(maps.CellRef(i, MapCol::Number));
    setOldNumber(maps, i, old ? *old : -1);
    if (old) newRow.addFirst(*old, i);
    text.clear();
    appendWithDigits(text, i, digits);
    maps.setCell(i, MapCol::Number, text);
    gadgetEntryNameInto(text, SmList::SM, i, s);
    maps.setCell(i, MapCol::GdgName, text);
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
        if (const int32_t row = newRow.find(*ref); row >= 0) {
          // The number Renumbering gave that row, written again rather
          // than read from the row: the map rows lie all over memory.
          text.clear();
          appendWithDigits(text, row, digits);
          list.setCell(i, column, text);
        }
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
