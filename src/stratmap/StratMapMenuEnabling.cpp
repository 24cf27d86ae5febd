/*
 * Turns one snapshot of the window's state into the full list of menu item states, recomputed on
 * every call. Small helpers set only the enabled, checked or visible part they name and leave the
 * rest empty. Page 0 with the map list, page 1 with the arrow list and page 4 with a naval list
 * decide most of the map and arrow commands. Asking about a single item rebuilds the whole table
 * and searches it.
 */
#include "stratmap/StratMapMenuEnabling.h"

#include "stratmap/FocusedList.h"
#include "stratmap/ListTasks.h"

namespace torvek {

namespace {

// A comparison with an empty optional is false, so having no focused list counts as not naval.
bool isNaval(std::optional<SmList> l) { return l == SmList::NavalAllied || l == SmList::NavalAxis; }

bool notEmpty(const StratMapMenuInputs& in) { return in.focus && in.focusRows > 0; }

// A list has selected lines when its current index lies within its rows or some rows are selected.
// For example, index 3 in a list of 3 rows does not count on its own.
bool hasSelectedLines(const StratMapMenuInputs& in) {
  return in.focus && ((in.focusListIndex >= 0 && in.focusListIndex < in.focusRows) || in.focusSelCount > 0);
}

bool selected(const StratMapMenuInputs& in) { return in.focus && in.focusSelCount > 0; }

// The states not given stay empty, and an empty state is not applied. Index -1 marks a plain item
// rather than an array element.
StratMapMenuItemState enabled(const char* item, bool on) { return {item, -1, on, {}, {}}; }
StratMapMenuItemState checked(const char* item, bool on) { return {item, -1, {}, on, {}}; }
StratMapMenuItemState enabledChecked(const char* item, bool en, bool ch) { return {item, -1, en, ch, {}}; }
StratMapMenuItemState enabledVisible(const char* item, bool en, bool vis) { return {item, -1, en, {}, vis}; }

}  // namespace

std::vector<StratMapMenuItemState> stratMapMenuStates(const StratMapMenuInputs& in) {
  const bool text = in.textFocus;
  const bool smOnPage0 = in.focus == SmList::SM && in.page == 0;
  const bool navalOnPage4 = isNaval(in.focus) && in.page == 4;
  const bool arrowOnPage1 = in.focus == SmList::SA && in.page == 1;
  const bool sel = selected(in);
  const bool pageMaps = in.page == 0 || in.page == 4;
  // The separators are shown only on the pages whose list commands share them.
  const bool pageListTasks = in.page == 0 || in.page == 1 || in.page == 4;
  const bool gadgetEntries = in.gadgetFile && in.gadgetEntries >= 1;
  const bool foreground = FocussedListBoxIsInForeground(in.page, in.focus);
  // Clear and Cut share one rule: selected lines in a list whose lines may be deleted, or a text
  // field holding the focus.
  const bool clearCut = (hasSelectedLines(in) && FocussedListBoxLinesDeleteable(in.focus)) || text;
  // The delete command works on a selection in the map list on page 0 or in a naval list on page
  // 4. Duplicating a map is offered only for the naval lists.
  return {
      enabled("EditUndo", in.undoAvailable),
      enabled("EditSelectAll", (foreground && notEmpty(in) && in.focusMultiple) || text),
      enabled("EditDeselectAll", foreground && notEmpty(in)),
      enabled("EditCopy", hasSelectedLines(in) || text),
      enabled("EditCopyAll", notEmpty(in) || text),
      enabled("EditClear", clearCut),
      enabled("EditCut", clearCut),
      enabledVisible("MapsAddNewMap", smOnPage0 || navalOnPage4, pageMaps),
      enabledVisible("MapsDeleteThisMap", (smOnPage0 && sel) || (navalOnPage4 && sel), pageMaps),
      enabledVisible("MapsDuplicateThisMap", navalOnPage4 && sel, in.page == 4),
      enabledVisible("MapsAddNewArrow", arrowOnPage1, in.page == 1),
      enabledVisible("MapsDuplicateThisArrow", arrowOnPage1 && sel, in.page == 1),
      enabledVisible("MapsDeleteThisArrow", arrowOnPage1 && sel, in.page == 1),
      enabledChecked("MapsEnableDragReorder", smOnPage0, in.smDragReorder),
      enabledChecked("MapsEnableEditing", smOnPage0, !in.smDragReorder),
      enabledChecked("MapsEnableMultiSelection", smOnPage0, in.smMultiple),
      enabledChecked("MapsEnableSingleSelection", smOnPage0, !in.smMultiple),
      enabled("MapsSortName", in.page == 0),
      enabled("MapsSortNumber", pageMaps),
      enabled("MapsSetWidthHeightToGDG", in.focus && hasGadgetColumns(*in.focus) && sel && in.gadgetFile),
      enabled("EditSetAllWidthHeightToGDG", in.gadgetFile),
      enabled("EditCheckAllWidthsHeightsAgainstGDG", in.gadgetFile),
      {"MapsSeparator0", -1, {}, {}, pageListTasks},
      {"MapsSeparator1", -1, {}, {}, pageListTasks},
      enabled("FileSaveStratMap", in.hasPath && in.changed),
      enabled("FileClose", in.btdWindowVisible || in.openWindows > 2),
      {"MenuRecentStratmap", 0, !in.recentStratmapNone, {}, {}},
      {"Menu2RecentCCImages", 0, !in.recentCCImagesNone, {}, {}},
      {"Menu2RecentScrnGadg", 0, !in.recentScrnGadgNone, {}, {}},
      enabled("FileRecentlyLoadedScrnGadg", in.hasPath),
      // The command loads into the lists only while one has the focus.
      enabled("FileLoadScrngadggdg", in.hasPath && in.focus),
      checked("ViewShowGDGnames", in.showGadgetColumns),
      checked("ViewHideGDGnames", !in.showGadgetColumns),
      enabledChecked("ViewPreviewGDGShow", gadgetEntries, in.previewImages),
      enabledChecked("ViewPreviewGDGHide", gadgetEntries, !in.previewImages),
      checked("ViewPreviewRectShow", in.previewRectangles),
      checked("ViewPreviewRectHide", !in.previewRectangles),
      checked("ViewPreviewNamesShow", in.previewNames),
      checked("ViewPreviewNamesHide", !in.previewNames),
      enabledChecked("ViewPreviewWhiteTransparency", gadgetEntries, !in.blackLikeWhite),
      enabledChecked("ViewPreviewBlackWhiteTransparency", gadgetEntries, in.blackLikeWhite),
      enabled("ViewDefaultColumnWidthsThis", in.focus.has_value()),
  };
}

// Builds the whole table and returns the first entry matching both the name and the index. A
// recent-files item must be asked about with index 0, which is the only element the table names.
std::optional<StratMapMenuItemState> stratMapMenuState(const StratMapMenuInputs& in, const std::string& item,
                                               int32_t index) {
  for (StratMapMenuItemState& s : stratMapMenuStates(in))
    if (s.item == item && s.index == index) return s;
  return std::nullopt;
}

}  // namespace torvek
