#pragma once
// Which columns of the nine lists the user edits in place. Map numbers of the
// map list and of the lists with one row per map, names copied from the map
// list, and most gadget names and offsets are not editable; the arrow ends
// and the naval maps are, since they say which map a row refers to. With
// drag-reordering of the map list on, none of its cells is editable.

#include <vector>

#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

// The editable columns of a list, ascending.
const std::vector<int32_t>& editableColumns(SmList list);

// Whether the user may edit the column now: it is editable, and for the map
// list drag-reordering is off.
bool isEditableColumn(const StratMapDocument& doc, SmList list, int32_t column);

// The list's columns made editable as the table says, the others not.
void SetListBoxEditable(StratMapDocument& doc, SmList list);
// No column of the list editable.
void SetListBoxNonEditable(StratMapDocument& doc, SmList list);
// All nine lists as the table says; the map list none while it is in
// drag-reorder mode (a window opens with the saved mode).
void SetListboxConfigs(StratMapDocument& doc);

}  // namespace torvek
