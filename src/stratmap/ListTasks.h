#pragma once
// The list task engine: the one operation through which rows of the nine
// lists are added, duplicated and deleted (keeping every list that refers to
// a map consistent), a list's text size is changed, a map is marked in all
// lists, and a list's widths and heights are fitted to or checked against
// the gadget images. The task code is also the index of the bevel button
// under a list that asks for it.
//
// Codes 0 to 3 change rows only in the lists whose rows the user adds and
// removes: the map, arrow and two naval lists. The start-screen gadget list
// has exactly 15 rows, and SEMAP, SENAME, Debrief and RedCircle one row per
// map, which the map cascades keep; a map row is never duplicated, since two
// maps cannot share a number. Such a request beeps and changes nothing; one
// that would take a list past the rows a file may hold (RowLimit.h) says so
// and changes nothing.
//
// Each of codes 0 to 3 is one undoable command: one snapshot, one Undo
// reverts it whole (cascades and sorts included); a call that changes
// nothing leaves the earlier undo as it was. No event-loop turn happens
// while the lists change.

#include <cstdint>

#include "core/Settings.h"
#include "stratmap/EditEffects.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

enum ListTask : int32_t {
  kTaskAddAbove = 0,   // a row above each selected row; one at the end when none is selected
  kTaskAddBelow = 1,   // a row below each selected row; one at the end when none is selected
  kTaskDuplicate = 2,  // a copy below each selected row (several selected), or the current row
  kTaskDelete = 3,     // the selected rows, or the current row
  kTaskSmallerText = 4,
  kTaskBiggerText = 5,
  kTaskMarkMap = 6,     // the current map row's map, or the current arrow's start map
  kTaskMarkEndMap = 7,  // the current arrow's end map
  kTaskFitToGadgets = 8,
  kTaskCheckAgainstGadgets = 9,
};

// The lists whose rows the user may add, duplicate and delete.
bool rowsMayBeAddedOrRemoved(SmList list);
// The lists with gadget name and offset columns (all but the start-screen
// gadget and red-circle lists).
bool hasGadgetColumns(SmList list);

// Runs one task on one list. Returns what the window must do (a beep when
// the task cannot act; the gadget service's message). A code outside 0 to 9
// does nothing.
EditEffects ThisListBoxTask(StratMapDocument& doc, SmList list, int32_t task,
                            const Settings& s = appSettings());

// Fitting (all rows, or only the selected ones) and checking one list, as
// codes 8 and 9 and the dispatcher's gadget commands do: a beep for a list
// without gadget columns; the fit is one undoable command.
EditEffects fitListToGadgets(StratMapDocument& doc, SmList list, bool onlySelected);
EditEffects checkListAgainstGadgets(StratMapDocument& doc, SmList list);

}  // namespace torvek
