/*
 * Runs the list tasks that ThisListBoxTask dispatches by code. The row tasks first check that the
 * list allows row changes and that the row limit holds, and only then open an UndoableCommand.
 * They change rows from the bottom up so that the row indices still to be used stay valid.
 * Afterwards the map list goes through its cascades and every other list through RenumberingList,
 * so that gadget names follow the rows, and the command is then finished. Marking reads a map
 * reference from the current row and sets the document's highlight map.
 */
#include "stratmap/ListTasks.h"

#include <optional>
#include <vector>

#include "core/ListBoxActions.h"
#include "stratmap/GadgetSizes.h"
#include "stratmap/ListLook.h"
#include "stratmap/MapCascades.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/Renumbering.h"
#include "stratmap/RowLimit.h"
#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapUndo.h"

namespace torvek {
namespace {

// The rows a duplicate or delete acts on, ascending: every selected row when
// several are selected in a multiple-selection list, else the current row.
std::vector<int32_t> actedRows(const ListBoxData& data) {
  std::vector<int32_t> rows;
  if (isSelectedRowsCase(&data)) {
    for (int32_t r = 0; r < data.ListCount(); ++r)
      if (data.Selected(r)) rows.push_back(r);
  } else if (const int32_t current = data.ListIndex(); current >= 0 && current < data.ListCount()) {
    rows.push_back(current);
  }
  return rows;
}

EditEffects addRows(StratMapDocument& doc, SmList list, bool below, const Settings& s) {
  if (!rowsMayBeAddedOrRemoved(list)) return {beepEffect()};
  ListBoxData& data = doc.list(list);
  // Rows go in at the selection only when the list has rows and at least one is selected, so the
  // limit check counts one row per selected row; otherwise it counts the single appended row.
  const bool atSelection = data.ListCount() > 0 && data.SelCount() > 0;
  if (const auto problem = rowLimitProblem(doc, list, atSelection ? data.SelCount() : 1))
    return {messageEffect("Nothing was added: " + *problem)};
  UndoableCommand command(doc);
  std::vector<int32_t> added;
  if (!atSelection) {
    added.push_back(data.AddRow());
  } else {
    // Upwards, so inserting never shifts a row still to be visited.
    for (int32_t i = data.ListCount() - 1; i >= 0; --i) {
      if (!data.Selected(i)) continue;
      const int32_t at = data.InsertRow(below ? i + 1 : i);
      // Each insertion at `at` pushes already-added rows at or below it down one, so `added` keeps
      // naming the new rows. With rows 2 and 5 selected and below set: the insert at 6 gives [6],
      // then the insert at 3 turns it into [7, 3].
      for (int32_t& earlier : added)
        if (earlier >= at) ++earlier;
      added.push_back(at);
    }
  }
  // The map cascade gets the new rows and whether they were inserted at the selection or appended;
  // other lists only need their gadget names renumbered.
  if (list == SmList::SM)
    addMapsCascade(doc, added, atSelection, s);
  else
    RenumberingList(doc, list, s);
  command.finish();
  return {};
}

EditEffects duplicateRows(StratMapDocument& doc, SmList list, const Settings& s) {
  ListBoxData& data = doc.list(list);
  if (!rowsMayBeAddedOrRemoved(list) || list == SmList::SM || data.SelCount() == 0) return {beepEffect()};
  const std::vector<int32_t> rows = actedRows(data);
  if (const auto problem = rowLimitProblem(doc, list, static_cast<int64_t>(rows.size())))
    return {messageEffect("Nothing was duplicated: " + *problem)};
  UndoableCommand command(doc);
  // The copy goes in right below its source, last row first, so sources earlier in `rows` are not
  // shifted; both cells and cell tags are copied.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const int32_t copy = data.InsertRow(*it + 1);
    for (int32_t c = 0; c < data.ColumnCount(); ++c) {
      data.setCell(copy, c, data.CellRef(*it, c));
      data.setCellTag(copy, c, data.CellTag(*it, c));
    }
  }
  RenumberingList(doc, list, s);
  command.finish();
  return {};
}

EditEffects deleteRows(StratMapDocument& doc, SmList list, const Settings& s) {
  if (!rowsMayBeAddedOrRemoved(list)) return {beepEffect()};
  ListBoxData& data = doc.list(list);
  UndoableCommand command(doc);
  // Map deletion takes only the selected rows, never the current-row fallback of actedRows, and
  // leaves removing them to the cascade.
  if (list == SmList::SM) {
    std::vector<int32_t> rows;
    for (int32_t r = 0; r < data.ListCount(); ++r)
      if (data.Selected(r)) rows.push_back(r);
    deleteMapsCascade(doc, rows, s);
  } else {
    const std::vector<int32_t> rows = actedRows(data);
    // Removed from the highest index down, so each remaining index still points at its row.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) data.RemoveRow(*it);
    // Gadget names follow the rows, however many went at once.
    if (!rows.empty()) RenumberingList(doc, list, s);
  }
  command.finish();
  return {};
}

EditEffects markMap(StratMapDocument& doc, SmList list, int32_t column) {
  ListBoxData& data = doc.list(list);
  // Without a valid current row, any highlight is cleared.
  const int32_t current = data.ListIndex();
  if (current < 0 || current >= data.ListCount()) {
    doc.setHighlightMap(-1);
    return {};
  }
  // An empty cell names no map, so it marks none (not map 0).
  const std::optional<int32_t> map = mapReference(data.CellRef(current, column));
  doc.setHighlightMap(map ? *map : -1);
  // The marked row is deselected once its map is highlighted.
  data.setSelected(current, false);
  return {};
}

}  // namespace

bool rowsMayBeAddedOrRemoved(SmList list) {
  return list == SmList::SM || list == SmList::SA || list == SmList::NavalAllied ||
         list == SmList::NavalAxis;
}

bool hasGadgetColumns(SmList list) { return gadgetNameColumn(list).has_value(); }

EditEffects fitListToGadgets(StratMapDocument& doc, SmList list, bool onlySelected) {
  if (!hasGadgetColumns(list)) return {beepEffect()};
  UndoableCommand command(doc);
  // The effects come from the gadget service, and the fit's changes all fall inside this one
  // command.
  EditEffects effects = doc.gadgetSizes().fitWidthHeight(doc, list, onlySelected);
  command.finish();
  return effects;
}

EditEffects checkListAgainstGadgets(StratMapDocument& doc, SmList list) {
  if (!hasGadgetColumns(list)) return {beepEffect()};
  // A check does not open an undoable command.
  return doc.gadgetSizes().checkWidthHeight(doc, list, true);
}

EditEffects ThisListBoxTask(StratMapDocument& doc, SmList list, int32_t task, const Settings& s) {
  switch (task) {
    case kTaskAddAbove: return addRows(doc, list, false, s);
    case kTaskAddBelow: return addRows(doc, list, true, s);
    case kTaskDuplicate: return duplicateRows(doc, list, s);
    case kTaskDelete: return deleteRows(doc, list, s);
    case kTaskSmallerText: ChangeListBoxTextSize(doc, list, -1, 0, s); return {};
    case kTaskBiggerText: ChangeListBoxTextSize(doc, list, 1, 0, s); return {};
    // On lists other than the map and arrow lists, marking does nothing.
    case kTaskMarkMap:
      if (list == SmList::SM) return markMap(doc, list, MapCol::Number);
      if (list == SmList::SA) return markMap(doc, list, ArrowCol::Start);
      return {};
    case kTaskMarkEndMap:
      if (list == SmList::SA) return markMap(doc, list, ArrowCol::End);
      return {};
    case kTaskFitToGadgets: return fitListToGadgets(doc, list, false);
    case kTaskCheckAgainstGadgets: return checkListAgainstGadgets(doc, list);
    default: return {};
  }
}

}  // namespace torvek
