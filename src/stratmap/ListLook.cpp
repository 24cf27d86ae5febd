/*
 * Applies look settings to the document's list data: text size, column widths taken from the
 * settings, and the map list's drag-reordering and selection type. Drag-reordering also decides
 * whether the map list's cells are editable, so EnableDragReorderListBoxSM switches both together
 * through EditableColumns.
 */
#include "stratmap/ListLook.h"

#include <algorithm>

#include "stratmap/EditableColumns.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

void ChangeListBoxTextSize(StratMapDocument& doc, std::optional<SmList> list, int32_t delta,
                           int32_t size, const Settings& s) {
  // Points are computed in 64 bits so a large delta cannot overflow before the clamp. For example,
  // own size 0 with delta +2 starts from the design size 12 and gives 14, while size 100 is
  // clamped to 72.
  auto change = [&](ListBoxData& data) {
    int64_t points = size;
    if (size <= 0) {
      const int32_t now = data.TextSize() > 0 ? data.TextSize() : kSmListDesignTextSize;
      points = int64_t{now} + delta;
    }
    data.setTextSize(static_cast<int32_t>(std::clamp<int64_t>(points, kSmListTextSizeMin, kSmListTextSizeMax)));
  };
  // With combined resizing on, a change asked for one list applies to all nine.
  if (!list || s.gSMCombineFontResizing) {
    for (SmList which : kAllSmLists) change(doc.list(which));
  } else {
    change(doc.list(*list));
  }
}

std::string& columnWidthSetting(SmList list, Settings& s) {
  switch (list) {
    case SmList::SM: return s.gSMListBoxSMColumnWidths;
    case SmList::SA: return s.gSMListBoxSAColumnWidths;
    case SmList::Gadgets: return s.gSMListBoxGadgetsStartScreenColumnWidths;
    case SmList::SEMAP: return s.gSMListBoxSEMAPColumnWidths;
    case SmList::SENAME: return s.gSMListBoxSENAMEColumnWidths;
    case SmList::NavalAllied: return s.gSMListBoxNavalAlliedColumnWidths;
    case SmList::NavalAxis: return s.gSMListBoxNavalAxisColumnWidths;
    case SmList::Debrief: return s.gSMListBoxDebriefColumnWidths;
    case SmList::RedCircle: return s.gSMListBoxRedCircleColumnWidths;
  }
  // Only an SmList value outside the enumerators reaches this line, and it gets the red-circle
  // setting.
  return s.gSMListBoxRedCircleColumnWidths;
}

const std::string& columnWidthSetting(SmList list, const Settings& s) {
  // Shares the switch with the writing overload; the reference it hands back is const again, so
  // the caller can only read through it.
  return columnWidthSetting(list, const_cast<Settings&>(s));
}

void AdjustToGlobalColumnWidthProperties(StratMapDocument& doc, std::optional<SmList> list,
                                         const Settings& s) {
  for (SmList which : kAllSmLists)
    if (!list || *list == which) doc.list(which).setColumnWidths(columnWidthSetting(which, s));
}

void EnableDragReorderListBoxSM(StratMapDocument& doc, bool enable) {
  doc.list(SmList::SM).setEnableDragReorder(enable);
  // Editability follows the mode: turning drag-reordering on makes every cell read-only, and
  // turning it off restores the editable columns from the table.
  if (enable)
    SetListBoxNonEditable(doc, SmList::SM);
  else
    SetListBoxEditable(doc, SmList::SM);
}

void EnableMultiSelectionListBoxSM(StratMapDocument& doc, int32_t selectionType) {
  doc.list(SmList::SM).setSelectionType(selectionType == 1 ? ListBoxData::SelectionType::Multiple
                                                           : ListBoxData::SelectionType::Single);
}

}  // namespace torvek
