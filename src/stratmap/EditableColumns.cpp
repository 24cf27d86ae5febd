#include "stratmap/EditableColumns.h"

#include <algorithm>

#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// Column 8 of the map list ("Old Number") and of the arrow list ("Sort
// Criteria") has no width but is editable like its neighbours; the debrief
// list's gadget name and offset are editable, those of SEMAP and SENAME not.
const std::vector<int32_t> kMap = {1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int32_t> kArrow = {0, 2, 4, 5, 6, 7, 8};
const std::vector<int32_t> kGadgets = {1, 2, 3, 4, 5};
const std::vector<int32_t> kScenarioEditor = {2, 3, 4, 5};
const std::vector<int32_t> kNaval = {0, 2, 3, 4, 5};
const std::vector<int32_t> kDebrief = {2, 3, 4, 5, 6, 7};
const std::vector<int32_t> kRedCircle = {2, 3};

}  // namespace

const std::vector<int32_t>& editableColumns(SmList list) {
  switch (list) {
    case SmList::SM: return kMap;
    case SmList::SA: return kArrow;
    case SmList::Gadgets: return kGadgets;
    case SmList::SEMAP:
    case SmList::SENAME: return kScenarioEditor;
    case SmList::NavalAllied:
    case SmList::NavalAxis: return kNaval;
    case SmList::Debrief: return kDebrief;
    case SmList::RedCircle: return kRedCircle;
  }
  return kRedCircle;
}

bool isEditableColumn(const StratMapDocument& doc, SmList list, int32_t column) {
  if (list == SmList::SM && doc.list(SmList::SM).EnableDragReorder()) return false;
  const std::vector<int32_t>& columns = editableColumns(list);
  return std::binary_search(columns.begin(), columns.end(), column);
}

void SetListBoxEditable(StratMapDocument& doc, SmList list) {
  ListBoxData& data = doc.list(list);
  const std::vector<int32_t>& columns = editableColumns(list);
  for (int32_t c = 0; c < data.ColumnCount(); ++c)
    data.setColumnEditable(c, std::binary_search(columns.begin(), columns.end(), c));
}

void SetListBoxNonEditable(StratMapDocument& doc, SmList list) { doc.list(list).setAllColumnsEditable(false); }

void SetListboxConfigs(StratMapDocument& doc) {
  for (SmList which : kAllSmLists) {
    if (which == SmList::SM && doc.list(which).EnableDragReorder())
      SetListBoxNonEditable(doc, which);
    else
      SetListBoxEditable(doc, which);
  }
}

}  // namespace torvek
