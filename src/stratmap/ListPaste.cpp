/*
 * Pastes clipboard text, split into rows of cells, into one list in three steps. First planPaste
 * decides which rows are overwritten, where new rows go in and which selected rows are left over.
 * Next every cell is checked and the row limit tested, before anything changes. Finally, inside
 * one UndoableCommand, rows are written, inserted and removed and the rows that depend on them are
 * updated. The map list inserts and deletes through the map cascades, while other lists change
 * their rows directly and renumber.
 */
#include "stratmap/ListPaste.h"

#include <optional>
#include <vector>

#include "core/RowsText.h"
#include "stratmap/CellEditing.h"
#include "stratmap/MapCascades.h"
#include "stratmap/MapReferences.h"
#include "stratmap/Renumbering.h"
#include "stratmap/RowLimit.h"
#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapUndo.h"

namespace torvek {
namespace {

// Where each clipboard row goes.
struct PastePlan {
  std::vector<int32_t> targets;  // list row of clipboard row i, overwritten
  int32_t insertAt = -1;         // where the rows after targets go in, one below the other
  // The number of clipboard rows that become new rows, starting at insertAt.
  int32_t inserted = 0;
  std::vector<int32_t> removed;  // selected rows left over, to delete
};

// Starts at the current row and overwrites the run of selected rows from there. Later clipboard
// rows are inserted where the run ends, or, in lists that may not insert, overwrite the following
// rows until the list ends and are then dropped. Example: 10 rows, current row 3, rows 3 to 5
// selected, 5 clipboard rows: targets 3, 4 and 5, then 2 rows inserted at 6. Without insertion the
// targets are 3 to 7.
PastePlan planPaste(const ListBoxData& data, int32_t rows, const PasteRules& rules) {
  PastePlan plan;
  const int32_t count = data.ListCount();
  const int32_t start = data.ListIndex();
  int32_t runEnd = start;
  if (start >= 0)
    while (runEnd < count && data.Selected(runEnd)) ++runEnd;
  int32_t next = start >= 0 ? start : count;
  for (int32_t i = 0; i < rows; ++i) {
    if (next < runEnd || (!rules.mayInsert && next < count)) {
      plan.targets.push_back(next++);
    } else if (rules.mayInsert) {
      if (plan.insertAt < 0) plan.insertAt = next;
      ++plan.inserted;
    }
  }
  // With replace, selected rows past the last pasted one are deleted: 2 clipboard rows over the
  // selected run 3 to 5 remove row 5. Rows are only inserted once the run is used up, so a paste
  // never both inserts and removes.
  if (rules.replace)
    for (int32_t r = next; r < runEnd; ++r) plan.removed.push_back(r);
  return plan;
}

// Only the columns between the protected edges are written, and a short clipboard row blanks the
// rest. Clipboard cells are taken by list column, so cells that fall in protected columns are
// skipped, not shifted over.
void fillRow(ListBoxData& data, int32_t row, const RowCells& cells, const PasteRules& rules) {
  for (int32_t c = rules.protectLeft; c < data.ColumnCount() - rules.protectRight; ++c)
    data.setCell(row, c, c < static_cast<int32_t>(cells.size()) ? cells[c] : std::string());
}

// What follows from a row's new cells: its map references, the arrow's sort
// key, a map's name in the lists that refer to it.
void followRow(StratMapDocument& doc, SmList list, int32_t row) {
  ListBoxData& data = doc.list(list);
  switch (list) {
    case SmList::SM: ActualizeMapName(doc, row); break;
    case SmList::SA:
      resolveMapReference(doc, list, row, ArrowCol::Start, ArrowCol::StartName);
      resolveMapReference(doc, list, row, ArrowCol::End, ArrowCol::EndName);
      refreshArrowSortKey(data, row);
      break;
    case SmList::NavalAllied:
    case SmList::NavalAxis: resolveMapReference(doc, list, row, RectCol::Number, RectCol::Name); break;
    default: break;
  }
}

}  // namespace

PasteRules pasteRules(SmList list) {
  switch (list) {
    case SmList::SM: return {1, 2, true, true};
    case SmList::SA: return {0, 2, true, true};
    case SmList::Gadgets: return {1, 1, false, false};
    case SmList::NavalAllied:
    case SmList::NavalAxis: return {0, 2, true, true};
    case SmList::RedCircle: return {2, 0, false, false};
    default: return {2, 2, false, false};  // SEMAP, SENAME, Debrief
  }
}

EditEffects pasteIntoList(StratMapDocument& doc, SmList list, const std::string& text, const Settings& s) {
  ListBoxData& data = doc.list(list);
  // An empty list takes no paste, not even as insertions.
  if (data.ListCount() == 0) return {};
  const std::vector<RowCells> rows = textToRows(text);
  if (rows.empty()) return {};
  const PasteRules rules = pasteRules(list);
  // A list that may only overwrite needs a current row to start from; without one the paste beeps.
  if (!rules.mayInsert && data.ListIndex() < 0) return {beepEffect()};

  const PastePlan plan = planPaste(data, static_cast<int32_t>(rows.size()), rules);
  const int32_t used = static_cast<int32_t>(plan.targets.size()) + plan.inserted;
  // Every cell is checked before any change, so one bad cell rejects the whole paste. Rows still
  // to be inserted are checked with row -1.
  for (int32_t i = 0; i < used; ++i) {
    const int32_t row = i < static_cast<int32_t>(plan.targets.size()) ? plan.targets[i] : -1;
    for (int32_t c = rules.protectLeft; c < data.ColumnCount() - rules.protectRight; ++c) {
      const std::string& cell = c < static_cast<int32_t>(rows[i].size()) ? rows[i][c] : std::string();
      if (std::optional<std::string> problem = cellTextProblem(list, row, c, cell))
        return {messageEffect("Nothing was pasted: clipboard row " + std::to_string(i + 1) + ": " + *problem)};
    }
  }
  // The row limit is checked against the net change, inserted rows minus removed ones.
  const int64_t growth = int64_t{plan.inserted} - static_cast<int64_t>(plan.removed.size());
  if (const auto problem = rowLimitProblem(doc, list, growth)) return {messageEffect("Nothing was pasted: " + *problem)};

  UndoableCommand command(doc);
  std::vector<int32_t> written = plan.targets;
  for (size_t i = 0; i < plan.targets.size(); ++i) {
    fillRow(data, plan.targets[i], rows[i], rules);
    followRow(doc, list, plan.targets[i]);
  }
  std::vector<int32_t> added;
  for (int32_t k = 0; k < plan.inserted; ++k) {
    const int32_t row = data.InsertRow(plan.insertAt + k);
    fillRow(data, row, rows[plan.targets.size() + k], rules);
    // Map-list rows skip followRow here; their names are set after addMapsCascade has handled
    // them.
    if (list != SmList::SM) followRow(doc, list, row);
    added.push_back(row);
  }
  if (list == SmList::SM) {
    // New maps: numbered, given their per-map rows, their names carried over.
    const bool atEnd = added.empty() || added.back() == data.ListCount() - 1;
    addMapsCascade(doc, added, !atEnd, s);
    for (int32_t row : added) ActualizeMapName(doc, row);
    deleteMapsCascade(doc, plan.removed, s);
  } else {
    // Removed from the bottom up so the indexes still to be removed do not shift.
    for (auto it = plan.removed.rbegin(); it != plan.removed.rend(); ++it) data.RemoveRow(*it);
    if (!added.empty() || !plan.removed.empty()) RenumberingList(doc, list, s);
  }
  written.insert(written.end(), added.begin(), added.end());
  // The written rows are marked only when the command finishes.
  if (!command.finish()) return {};

  // Selection changes are batched while every written row, overwritten or inserted, is made bold
  // in its pasted columns and selected.
  ListBoxData::SelectionBatch batch(&data);
  for (int32_t row : written) {
    for (int32_t c = rules.protectLeft; c < data.ColumnCount() - rules.protectRight; ++c) {
      data.setCellBold(row, c, true);
      widthHeightEdited(doc, list, row, c);
    }
    data.setSelected(row, true);
  }
  return {};
}

}  // namespace torvek
