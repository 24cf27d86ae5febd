#pragma once
// Pasting clipboard rows into a StratMap list. The clipboard text is split
// into rows at CR, LF or CR LF and into cells at TAB; cell c of a row goes to
// column c of the list, but only into the columns a paste may write (the
// table in pasteRules): the map list's number column never (a pasted number
// would be taken for the map's old number and re-point references), and the
// gadget names and offsets never.
//
// The rows go into the run of selected rows that starts at the first
// selected row, one clipboard row per list row. What is left over:
// - clipboard rows: inserted below the run in the map, arrow and naval lists
//   (new maps get their rows in the per-map lists); in the fixed gadget list
//   and the per-map lists, which never get rows from a paste, they overwrite
//   the rows below the run as far as the list reaches;
// - selected rows: in the map, arrow and naval lists they are deleted, map
//   rows through the map cascade, so nothing is left referring to them.
// Every pasted cell is checked like an edited one (CellEditing.h), and the
// rows the list would have against the limit (RowLimit.h), before anything
// changes; map references are resolved to their maps. A paste is
// one undoable command, its cells are shown bold, and the document is
// marked changed only when the paste changed something.

#include <cstdint>
#include <string>

#include "core/Settings.h"
#include "stratmap/EditEffects.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

struct PasteRules {
  int32_t protectLeft;   // this many columns at the left keep their cells
  int32_t protectRight;  // and this many at the right
  bool replace;          // selected rows left over are deleted
  bool mayInsert;        // clipboard rows left over become new rows
};
PasteRules pasteRules(SmList list);

// Pastes text into list. Nothing for a list without rows or an empty text; a
// beep when a list that takes no new rows has no selected row to paste into;
// a message, with nothing changed, when a cell would break the rules.
EditEffects pasteIntoList(StratMapDocument& doc, SmList list, const std::string& text,
                          const Settings& s = appSettings());

}  // namespace torvek
