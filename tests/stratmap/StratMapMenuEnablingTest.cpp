// The StratMap menu bar's enabling table for a few states of a window.
#include <gtest/gtest.h>

#include <string>

#include "stratmap/StratMapMenuEnabling.h"

using namespace torvek;

namespace {

// Asks the table for one item's state, with index only for indexed items such as the recent-file
// entries. The result is nullopt both when the table leaves the item alone and when it returns a
// state without an enabled value, so a test comparing to nullopt cannot tell the two apart.
std::optional<bool> enabledOf(const StratMapMenuInputs& in, const char* item, int32_t index = -1) {
  auto s = stratMapMenuState(in, item, index);
  return s ? s->enabled : std::nullopt;
}
// Same as enabledOf, for the visible flag; the index stays at its default.
std::optional<bool> visibleOf(const StratMapMenuInputs& in, const char* item) {
  auto s = stratMapMenuState(in, item);
  return s ? s->visible : std::nullopt;
}
// Same as enabledOf, for the checked flag, which only toggle items such as the drag-reorder switch
// are expected to carry.
std::optional<bool> checkedOf(const StratMapMenuInputs& in, const char* item) {
  auto s = stratMapMenuState(in, item);
  return s ? s->checked : std::nullopt;
}

// Map list focused on page 0, 5 rows, row 2 selected, single selection.
StratMapMenuInputs mapListState() {
  // Fields not set here keep their defaults, which the other tests rely on: no text focus, no
  // path, no gadget file, no undo and a single selection.
  StratMapMenuInputs in;
  in.focus = SmList::SM;
  in.page = 0;
  in.focusRows = 5;
  in.focusSelCount = 1;
  in.focusListIndex = 2;
  return in;
}

}  // namespace

// A default StratMapMenuInputs has no focused list, so these items have nothing to act on, while
// undo and the page's choice of arrow over map items still hold.
TEST(StratMapMenuEnabling, NoFocusedListDisablesTheListItemsButUndoAndPagesStillCount) {
  StratMapMenuInputs in;
  in.page = 1;
  in.undoAvailable = true;
  for (const char* item : {"EditSelectAll", "EditDeselectAll", "EditCopy", "EditCopyAll", "EditClear", "EditCut",
                           "MapsAddNewArrow", "MapsDeleteThisArrow", "MapsSetWidthHeightToGDG",
                           "ViewDefaultColumnWidthsThis"})
    EXPECT_EQ(enabledOf(in, item), false) << item;
  // Undo depends only on undoAvailable, not on any focus.
  EXPECT_EQ(enabledOf(in, "EditUndo"), true);
  // Page 1 shows the arrow items and hides the map items, even with no list focused.
  EXPECT_EQ(visibleOf(in, "MapsAddNewArrow"), true);
  EXPECT_EQ(visibleOf(in, "MapsAddNewMap"), false);

  // A text field with the focus: the Edit items go to it.
  in.textFocus = true;
  // With textFocus set, the field takes these commands, so the missing list focus no longer
  // disables them.
  for (const char* item : {"EditSelectAll", "EditCopy", "EditCopyAll", "EditClear", "EditCut"})
    EXPECT_EQ(enabledOf(in, item), true) << item;
  // A text field has nothing to deselect, so this item stays off even with textFocus.
  EXPECT_EQ(enabledOf(in, "EditDeselectAll"), false);
}

TEST(StratMapMenuEnabling, TheMapListOnItsPage) {
  StratMapMenuInputs in = mapListState();
  // Select All needs a multiple-selection list; with one row selected out of five it stays off.
  EXPECT_EQ(enabledOf(in, "EditSelectAll"), false);  // single selection
  EXPECT_EQ(enabledOf(in, "EditDeselectAll"), true);
  in.focusMultiple = true;
  EXPECT_EQ(enabledOf(in, "EditSelectAll"), true);
  // On page 0 the map list offers adding and deleting maps, but not duplicating one.
  EXPECT_EQ(visibleOf(in, "MapsDuplicateThisMap"), false);
  EXPECT_EQ(enabledOf(in, "MapsDuplicateThisMap"), false);
  EXPECT_EQ(visibleOf(in, "MapsAddNewMap"), true);
  EXPECT_EQ(enabledOf(in, "MapsDeleteThisMap"), true);
  EXPECT_EQ(enabledOf(in, "MapsSortName"), true);
  EXPECT_EQ(enabledOf(in, "MapsSortNumber"), true);
  EXPECT_EQ(visibleOf(in, "MapsSeparator0"), true);
  EXPECT_EQ(enabledOf(in, "EditClear"), true);
  // The check mark only mirrors the input flag, and the editing switch stays unchecked because no
  // editing flag is set.
  in.smDragReorder = true;
  EXPECT_EQ(checkedOf(in, "MapsEnableDragReorder"), true);
  EXPECT_EQ(checkedOf(in, "MapsEnableEditing"), false);

  // The same list while page 1 is shown: not on the page.
  in.page = 1;
  EXPECT_EQ(enabledOf(in, "EditSelectAll"), false);
  EXPECT_EQ(enabledOf(in, "EditDeselectAll"), false);
  EXPECT_EQ(enabledOf(in, "EditCopy"), true);
  for (const char* item : {"MapsAddNewMap", "MapsDeleteThisMap", "MapsAddNewArrow", "MapsEnableDragReorder",
                           "MapsEnableEditing", "MapsEnableMultiSelection", "MapsEnableSingleSelection"})
    EXPECT_EQ(enabledOf(in, item), false) << item;
}

// On page 4 the focused naval list shows all three add, duplicate and delete items, enabled, while
// the arrow items are hidden.
TEST(StratMapMenuEnabling, ANavalListOnTheNavalPage) {
  StratMapMenuInputs in = mapListState();
  in.focus = SmList::NavalAxis;
  in.page = 4;
  for (const char* item : {"MapsAddNewMap", "MapsDuplicateThisMap", "MapsDeleteThisMap"}) {
    EXPECT_EQ(visibleOf(in, item), true) << item;
    EXPECT_EQ(enabledOf(in, item), true) << item;
  }
  EXPECT_EQ(visibleOf(in, "MapsAddNewArrow"), false);
  EXPECT_EQ(enabledOf(in, "MapsSortNumber"), true);
  // Naval lists can be sorted by number but not by name.
  EXPECT_EQ(enabledOf(in, "MapsSortName"), false);
}

TEST(StratMapMenuEnabling, PagesWithoutListTasksHideTheAddAndDeleteItems) {
  // These pages offer no list tasks, so every add, duplicate and delete item and both separators
  // are hidden, and sorting is off, whatever the focus.
  for (int32_t page : {2, 3, 5, 6}) {
    StratMapMenuInputs in;
    in.page = page;
    for (const char* item : {"MapsAddNewMap", "MapsAddNewArrow", "MapsDuplicateThisMap", "MapsDuplicateThisArrow",
                             "MapsDeleteThisMap", "MapsDeleteThisArrow", "MapsSeparator0", "MapsSeparator1"})
      EXPECT_EQ(visibleOf(in, item), false) << page << " " << item;
    EXPECT_EQ(enabledOf(in, "MapsSortName"), false);
    EXPECT_EQ(enabledOf(in, "MapsSortNumber"), false);
  }
}

TEST(StratMapMenuEnabling, FileItemsFollowThePathAndTheGadgetFile) {
  StratMapMenuInputs in = mapListState();
  in.changed = true;
  // Save needs a path from an earlier load or save, so changed alone does not enable it.
  EXPECT_EQ(enabledOf(in, "FileSaveStratMap"), false);  // never loaded or saved
  // The table returns nothing for Save As, so the menu's own default enabling stands.
  EXPECT_EQ(stratMapMenuState(in, "FileSaveAsStratMap"), std::nullopt);  // left enabled
  EXPECT_EQ(enabledOf(in, "FileLoadScrngadggdg"), false);
  EXPECT_EQ(enabledOf(in, "FileRecentlyLoadedScrnGadg"), false);
  EXPECT_EQ(stratMapMenuState(in, "FileLoadCCImagespix"), std::nullopt);
  in.hasPath = true;
  EXPECT_EQ(enabledOf(in, "FileSaveStratMap"), true);
  EXPECT_EQ(enabledOf(in, "FileLoadScrngadggdg"), true);
  // Without a focused list the command would do nothing: it is disabled,
  // while the recent files load all the same.
  in.focus.reset();
  EXPECT_EQ(enabledOf(in, "FileLoadScrngadggdg"), false);
  EXPECT_EQ(enabledOf(in, "FileRecentlyLoadedScrnGadg"), true);
  in.focus = SmList::SM;

  // Before a gadget file: the image items disabled but checked as switched.
  in.previewImages = true;
  EXPECT_EQ(enabledOf(in, "ViewPreviewGDGShow"), false);
  EXPECT_EQ(checkedOf(in, "ViewPreviewGDGShow"), true);
  EXPECT_EQ(enabledOf(in, "ViewPreviewWhiteTransparency"), false);
  EXPECT_EQ(checkedOf(in, "ViewPreviewWhiteTransparency"), true);
  // The rectangle preview item gets a state, but one that leaves its enabled flag alone.
  EXPECT_EQ(stratMapMenuState(in, "ViewPreviewRectShow")->enabled, std::nullopt);
  EXPECT_EQ(enabledOf(in, "MapsSetWidthHeightToGDG"), false);
  // A loaded gadget file with entries enables the preview items and, for the map list, the width
  // and height command.
  in.gadgetFile = true;
  in.gadgetEntries = 40;
  EXPECT_EQ(enabledOf(in, "ViewPreviewGDGShow"), true);
  EXPECT_EQ(enabledOf(in, "MapsSetWidthHeightToGDG"), true);
  // The red circle list has no width or height to set from a gadget, so the command goes off
  // there.
  in.focus = SmList::RedCircle;
  EXPECT_EQ(enabledOf(in, "MapsSetWidthHeightToGDG"), false);

  // recentStratmapNone starts true, meaning no recent StratMap files, so entry 0 stays off until
  // it is cleared.
  EXPECT_EQ(enabledOf(in, "MenuRecentStratmap", 0), false);
  in.recentStratmapNone = false;
  EXPECT_EQ(enabledOf(in, "MenuRecentStratmap", 0), true);

  // With one window open and no BTD window, closing is off; three windows, or a visible BTD window
  // beside one, turn it on.
  EXPECT_EQ(enabledOf(in, "FileClose"), false);
  in.openWindows = 3;
  EXPECT_EQ(enabledOf(in, "FileClose"), true);
  in.openWindows = 1;
  in.btdWindowVisible = true;
  EXPECT_EQ(enabledOf(in, "FileClose"), true);
}
