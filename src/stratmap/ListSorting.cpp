#include "stratmap/ListSorting.h"

#include <optional>

#include "stratmap/MapNumbers.h"
#include "stratmap/MapReferences.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

bool sortedByText(const ListBoxData& list, int32_t column) {
  for (int32_t r = 1; r < list.ListCount(); ++r)
    if (list.CellRef(r, column) < list.CellRef(r - 1, column)) return false;
  return true;
}

}  // namespace

void SortBeforeSave(StratMapDocument& doc, const Settings& s) {
  ActualizeIndexFormat(doc, -1, s);
  doc.list(SmList::SM).SortByColumn(MapCol::Number);
  doc.list(SmList::SA).SortByColumn(ArrowCol::SortKey);
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::NavalAllied, SmList::NavalAxis,
                       SmList::Debrief, SmList::RedCircle})
    doc.list(which).SortByColumn(RectCol::Number);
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
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle}) {
    ListBoxData& list = doc.list(which);
    if (!sortedByText(list, RectCol::Number)) list.SortByColumn(RectCol::Number);
  }
}

}  // namespace torvek
