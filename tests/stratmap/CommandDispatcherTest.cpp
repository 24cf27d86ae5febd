// The command dispatcher as a table: key, focused list, page and selection
// in; whether the command ran, the effects left for the window and what
// happened to the document out.

#include <gtest/gtest.h>

#include <set>

#include "core/Clipboard.h"
#include "menus/MenuBar2.h"
#include "stratmap/CommandDispatcher.h"
#include "stratmap/EditableColumns.h"
#include "stratmap/GadgetSizes.h"
#include "stratmap/StratMapEditFixture.h"
#include "support/ScriptedUi.h"

namespace torvek {
namespace {

// "M4 A5 N1 U0 C0": maps, arrows, Allied naval rows, undo available, changed.
std::string summary(const StratMapDocument& doc) {
  // std::to_string of a bool prints 0 or 1, so the undo and changed flags show as single digits.
  // Comparing the whole state as one string means a failing case shows all five values together.
  return "M" + std::to_string(doc.list(SmList::SM).ListCount()) + " A" +
         std::to_string(doc.list(SmList::SA).ListCount()) + " N" +
         std::to_string(doc.list(SmList::NavalAllied).ListCount()) + " U" +
         std::to_string(doc.undoAvailable()) + " C" + std::to_string(doc.changed());
}

// Message effects shrink to the bare word "Message" because the table does not check their text.
// Every other effect goes through describeEffect, whose strings, such as "Beep" or
// "ShowGadgetColumns(on)", are what the table lists.
std::vector<std::string> described(const EditEffects& effects) {
  std::vector<std::string> out;
  for (const EditEffect& e : effects) out.push_back(e.kind == EffectKind::Message ? "Message" : describeEffect(e));
  return out;
}

// This is the summary of the fixture right after fillFixture. A case that expects it left the
// document as loaded: no rows added or removed, no undo snapshot, and not marked changed.
constexpr const char* kUnchanged = "M4 A5 N1 U0 C0";
// NoMatch means matched and ran are both false. GuardFails means the key matched but the command
// did not run. Runs means both are true.
enum Outcome { NoMatch, GuardFails, Runs };

// One row of the table: the key passed as the command, the focused list (nullopt for none), the
// rows selected before the call, the expected outcome, the expected effects, and the expected
// summary afterwards.
struct Case {
  const char* key;
  std::optional<SmList> focus;
  std::vector<int32_t> selected;  // rows selected in the focused list
  Outcome outcome;
  std::vector<std::string> effects;
  const char* after;
};

// Some rows need a closer look. Captions such as "Undo" or "Add new map" match nothing.
// MapsAddNewArrow with the maps focused adds a map, not an arrow. Deleting map row 1 leaves M3 A3
// N0, so two arrows and the Allied naval row go with it. A delete with nothing selected still
// runs, but U stays 0, so no snapshot is taken. MapsAddNewMap on SEMAP, and duplicating with
// nothing duplicable selected, only beep.
const Case kCases[] = {
    {"EditUndo", SmList::SM, {}, GuardFails, {}, kUnchanged},
    {"Undo", SmList::SM, {}, NoMatch, {}, kUnchanged},  // captions are not keys
    {"Add new map", SmList::SM, {}, NoMatch, {}, kUnchanged},
    {"Paste", SmList::SM, {0}, NoMatch, {}, kUnchanged},
    {"FileLoadStratMaptxt", SmList::SM, {}, NoMatch, {}, kUnchanged},
    {"FileClose", SmList::SM, {}, NoMatch, {}, kUnchanged},
    {"MapsAddNewMap", SmList::SM, {}, Runs, {}, "M5 A5 N1 U1 C1"},
    {"MapsAddNewMap", std::nullopt, {}, GuardFails, {}, kUnchanged},
    {"MapsAddNewArrow", SmList::SM, {}, Runs, {}, "M5 A5 N1 U1 C1"},  // one command: add to the focused list
    {"MapsAddNewMap", SmList::NavalAllied, {}, Runs, {}, "M4 A5 N2 U1 C1"},
    {"MapsAddNewMap", SmList::SEMAP, {}, Runs, {"Beep"}, kUnchanged},
    {"MapsDeleteThisMap", SmList::NavalAllied, {0}, Runs, {}, "M4 A5 N0 U1 C1"},
    {"MapsDeleteThisArrow", SmList::SA, {1}, Runs, {}, "M4 A4 N1 U1 C1"},
    {"MapsDeleteThisMap", SmList::SM, {1}, Runs, {}, "M3 A3 N0 U1 C1"},
    {"MapsDeleteThisMap", SmList::SM, {}, Runs, {}, kUnchanged},
    {"MapsDuplicateThisArrow", SmList::SA, {}, Runs, {"Beep"}, kUnchanged},
    {"MapsDuplicateThisArrow", SmList::SA, {4}, Runs, {}, "M4 A6 N1 U1 C1"},
    {"MapsDuplicateThisMap", SmList::SM, {1}, Runs, {"Beep"}, kUnchanged},
    {"MapsDuplicateThisMap", SmList::NavalAllied, {0}, Runs, {}, "M4 A5 N2 U1 C1"},
    {"MapsSortNumber", SmList::SA, {}, GuardFails, {}, kUnchanged},
    {"MapsSortNumber", SmList::SM, {}, Runs, {}, kUnchanged},  // already in order
    {"MapsEnableDragReorder", SmList::SA, {}, GuardFails, {}, kUnchanged},
    {"MapsEnableDragReorder", SmList::SM, {}, Runs, {}, kUnchanged},
    {"MapsIncreaseFontSize", std::nullopt, {}, GuardFails, {}, kUnchanged},
    {"MapsDecreaseFontSize", SmList::Debrief, {}, Runs, {}, kUnchanged},
    {"EditCopy", std::nullopt, {}, Runs, {}, kUnchanged},
    {"EditCopyAll", std::nullopt, {}, Runs, {"Beep"}, kUnchanged},
    {"EditSelectAll", SmList::SM, {}, Runs, {}, kUnchanged},
    {"SELECT-ALL", SmList::SM, {}, Runs, {}, kUnchanged},
    {"DESELECT-ALL", SmList::SM, {}, Runs, {}, kUnchanged},
    {"FileSaveStratMap", SmList::SM, {}, Runs, {"SaveDocument"}, kUnchanged},
    {"FileSaveAsStratMap", std::nullopt, {}, Runs, {"SaveDocumentAs"}, kUnchanged},
    {"FileNewStratMapWindow", std::nullopt, {}, Runs, {"NewWindow"}, kUnchanged},
    {"ShowWindowsGadgPreview", SmList::SA, {}, Runs, {"ShowPreview", "FitPreviewBackdrop(ListBoxSA)"}, kUnchanged},
    {"ShowWindowsGadgPreview", std::nullopt, {}, Runs, {"ShowPreview"}, kUnchanged},
    {"ENLARGE-PREVIEW", std::nullopt, {}, Runs, {"ShowPreview", "EnlargePreviewBackdrop"}, kUnchanged},
    {"ViewEnlargeGadgPreview", SmList::SM, {}, NoMatch, {}, kUnchanged},  // only the explicit key
    {"ViewRefreshGadgPreviewscreen", SmList::SM, {}, Runs, {"ShowPreview"}, kUnchanged},
    {"FileLoadCCImagespix", std::nullopt, {}, Runs, {"ImportCCImages"}, kUnchanged},
    {"FileLoadScrngadggdg", std::nullopt, {}, GuardFails, {}, kUnchanged},
    {"FileLoadScrngadggdg", SmList::SM, {}, Runs, {"ImportScrnGadg"}, kUnchanged},
    {"ViewShowGDGnames", std::nullopt, {}, Runs, {"ShowGadgetColumns(on)"}, kUnchanged},
    {"ViewHideGDGnames", std::nullopt, {}, Runs, {"ShowGadgetColumns(off)"}, kUnchanged},
    {"ViewPreviewGDGShow", std::nullopt, {}, Runs, {"PreviewShowImages(on)"}, kUnchanged},
    {"ViewPreviewGDGHide", std::nullopt, {}, Runs, {"PreviewShowImages(off)"}, kUnchanged},
    {"ViewPreviewRectShow", std::nullopt, {}, Runs, {"PreviewShowRectangles(on)"}, kUnchanged},
    {"ViewPreviewRectHide", std::nullopt, {}, Runs, {"PreviewShowRectangles(off)"}, kUnchanged},
    {"ViewPreviewNamesShow", std::nullopt, {}, Runs, {"PreviewShowNames(on)"}, kUnchanged},
    {"ViewPreviewNamesHide", std::nullopt, {}, Runs, {"PreviewShowNames(off)"}, kUnchanged},
    {"ViewPreviewWhiteTransparency", std::nullopt, {}, Runs, {"PreviewBlackTransparent(off)"}, kUnchanged},
    {"ViewPreviewBlackWhiteTransparency", std::nullopt, {}, Runs, {"PreviewBlackTransparent(on)"}, kUnchanged},
    {"MapsSetWidthHeightToGDG", std::nullopt, {}, Runs, {"Beep"}, kUnchanged},
    {"MapsSetWidthHeightToGDG", SmList::RedCircle, {}, Runs, {"Beep"}, kUnchanged},
    {"MapsSetWidthHeightToGDG", SmList::SM, {0}, Runs, {"Message"}, kUnchanged},
    {"EditSetAllWidthHeightToGDG", std::nullopt, {}, Runs, {"Message"}, kUnchanged},
    {"EditCheckAllWidthsHeightsAgainstGDG", std::nullopt, {}, Runs, {"Message"}, kUnchanged},
    {"EditSortAll", std::nullopt, {}, Runs, {}, kUnchanged},  // the campaign is in order already
    {"EditRenumberAll", std::nullopt, {}, Runs, {}, "M4 A5 N1 U1 C1"},  // drops the gadget offsets
    {"ViewDefaultColumnWidthsThis", std::nullopt, {}, GuardFails, {}, kUnchanged},
    {"ViewDefaultColumnWidthsAll", std::nullopt, {}, Runs, {}, kUnchanged},
};

TEST(CommandDispatcher, KeyFocusAndSelectionGiveTheEffects) {
  // The scripted UI and the memory clipboard live across all cases. The document and settings are
  // rebuilt for each case, so one case's edits never reach the next.
  test::ScopedScriptedUi ui;
  ScopedMemoryClipboard clip;
  for (const Case& c : kCases) {
    // The trace names the key and focus so a failing row can be found. The row index is not
    // otherwise reported.
    SCOPED_TRACE(std::string(c.key) + " focus " + (c.focus ? listControlName(*c.focus) : "none"));
    Settings s = test::defaultSettings();
    StratMapDocument doc(0);
    test::fillFixture(doc);
    // With no focus, no list is touched and c.selected is ignored. Every nullopt row in the table
    // has an empty selection.
    if (c.focus) {
      ListBoxData& list = doc.list(*c.focus);
      // The list is switched to multiple selection before the rows are marked, so every case
      // starts from the same selection mode.
      list.setSelectionType(ListBoxData::SelectionType::Multiple);
      for (int32_t r : c.selected) list.setSelected(r, true);
    }
    // Every table case runs with page 0 and the same default settings. Only key, focus and
    // selection vary.
    const CommandOutcome out = UnifiedCMMAction(doc, c.key, CommandContext{c.focus, 0, &s});
    EXPECT_EQ(out.matched, c.outcome != NoMatch);
    EXPECT_EQ(out.ran, c.outcome == Runs);
    EXPECT_EQ(described(out.effects), c.effects);
    EXPECT_EQ(summary(doc), c.after);
  }
  EXPECT_TRUE(ui.messages.empty());  // messages are left to the window
}

// A key is either an itemName that must exist on the menu bar, or a literal such as "SELECT-ALL".
// std::set::insert returns false in .second for a duplicate, so the same key defined twice fails
// here.
TEST(CommandDispatcher, EveryKeyIsAMenuItemNameOrAnExplicitKeyAndNoneIsACaption) {
  MenuBar2 bar;
  std::set<std::string> keys, captions;
  for (const CommandEntry& e : commandTable()) {
    if (e.itemName) {
      const MenuItem* item = bar.find(e.itemName);
      ASSERT_NE(item, nullptr) << e.itemName;
      captions.insert(item->text());
      EXPECT_TRUE(keys.insert(e.itemName).second) << e.itemName;
    }
    if (e.literal) {
      EXPECT_TRUE(keys.insert(e.literal).second) << e.literal;
    }
  }
  // This counts distinct keys across both kinds. Adding or removing a command entry requires
  // updating this number.
  EXPECT_EQ(keys.size(), 47u);
  // No key may equal any caption shown on the bar. This is why dispatching "Undo" in the table
  // matches nothing.
  for (const std::string& caption : captions) EXPECT_EQ(keys.count(caption), 0u) << caption;
}

TEST(CommandDispatcher, UndoRunsOnlyWithASnapshotAndTakesBackTheLastCommand) {
  Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  const CommandContext onMaps{SmList::SM, 0, &s};
  // Two adds take the fixture's 4 maps to 6. One undo returns to 5, not 4, so undo takes back only
  // the last command.
  UnifiedCMMAction(doc, "MapsAddNewMap", onMaps);
  UnifiedCMMAction(doc, "MapsAddNewMap", onMaps);
  EXPECT_EQ(doc.list(SmList::SM).ListCount(), 6);
  EXPECT_TRUE(UnifiedCMMAction(doc, "EditUndo", onMaps).ran);
  EXPECT_EQ(doc.list(SmList::SM).ListCount(), 5);
  // The single snapshot was used up by the first undo, so a second undo matches but does not run.
  EXPECT_FALSE(UnifiedCMMAction(doc, "EditUndo", onMaps).ran);
}

TEST(CommandDispatcher, ClearingAllAsksFirstAndCanBeUndone) {
  test::ScopedScriptedUi ui;
  Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  const CommandContext context{SmList::SM, 0, &s};
  // Answers are consumed in order. The first EditClearAll is declined and leaves kUnchanged. The
  // second is accepted.
  ui.yesNoAnswers = {false, true};
  UnifiedCMMAction(doc, "EditClearAll", context);
  EXPECT_EQ(summary(doc), kUnchanged);
  UnifiedCMMAction(doc, "EditClearAll", context);
  // Both calls asked the same question, including the declined one. The question comes before any
  // change.
  EXPECT_EQ(ui.questions, std::vector<std::string>(2, kClearAllQuestion));
  // After clearing, every list is empty except Gadgets, which keeps its 15 rows.
  for (SmList which : kAllSmLists)
    EXPECT_EQ(doc.list(which).ListCount(), which == SmList::Gadgets ? 15 : 0) << listControlName(which);
  EXPECT_TRUE(doc.changed());
  UnifiedCMMAction(doc, "EditUndo", context);
  // Undo restores the four fixture maps in their original order.
  EXPECT_EQ(test::viewOf(doc, SmList::SM), "0 Alpha 100; 1 Bravo 200; 2 Charlie 300; 3 Delta 400");
}

TEST(CommandDispatcher, SortsAreUndoableCommands) {
  Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  doc.list(SmList::SM).setCell(0, MapCol::Name, "Zulu");
  test::setRows(doc, SmList::NavalAxis, {"3|Delta", "0|Alpha"});
  // The name sort runs with SA focused on page 1, yet it reorders the map list. Zulu, formerly row
  // 0, moves to the end.
  UnifiedCMMAction(doc, "MapsSortName", CommandContext{SmList::SA, 1, &s});
  EXPECT_EQ(test::viewOf(doc, SmList::SM), "1 Bravo 200; 2 Charlie 300; 3 Delta 400; 0 Zulu 100");
  EXPECT_TRUE(doc.changed());
  UnifiedCMMAction(doc, "MapsSortNumber", CommandContext{SmList::NavalAxis, 4, &s});
  EXPECT_EQ(test::viewOf(doc, SmList::NavalAxis), "0 Alpha  ; 3 Delta  ");
  // Undo returns the naval rows to their pre-sort order, so the sort left a snapshot.
  UnifiedCMMAction(doc, "EditUndo", CommandContext{SmList::NavalAxis, 4, &s});
  EXPECT_EQ(test::viewOf(doc, SmList::NavalAxis), "3 Delta  ; 0 Alpha  ");
}

TEST(CommandDispatcher, SortingAllGivesMovedArrowsTheNamesOfTheirPlaces) {
  Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  ListBoxData& arrows = doc.list(SmList::SA);
  arrows.setCell(0, ArrowCol::GdgOffset, "1h");
  arrows.setCell(2, ArrowCol::GdgOffset, "2h");
  arrows.setCell(1, ArrowCol::Start, "3");  // 1>1 becomes 3>1 and sorts down
  UnifiedCMMAction(doc, "EditSortAll", CommandContext{std::nullopt, 0, &s});
  // After sorting, the gadget name column follows each row's new position. The arrow that moved to
  // index 3 is now STRAARROW03, and the names run 00 to 04 in order.
  EXPECT_EQ(test::viewOf(doc, SmList::SA),
            "0>1 Alpha/Bravo 500 STRAARROW00; 1>2 Bravo/Charlie 520 STRAARROW01; 2>0 Charlie/Alpha 530 STRAARROW02; "
            "3>1 Delta/Bravo 510 STRAARROW03; 3>1 Delta/Bravo 540 STRAARROW04");
  EXPECT_EQ(arrows.Cell(0, ArrowCol::GdgOffset), "1h");  // stayed in place
  EXPECT_EQ(arrows.Cell(1, ArrowCol::GdgOffset), "");    // loaded for the old name
}

TEST(CommandDispatcher, CopyAllCopiesEveryRowOfTheFocusedListAndLeavesNoneSelected) {
  test::ScopedScriptedUi ui;
  ScopedMemoryClipboard clip;
  Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  doc.list(SmList::RedCircle).setSelected(1, true);
  // The focus is RedCircle on page 6, and one row is already selected. The copy still takes every
  // row, not just the selected one.
  UnifiedCMMAction(doc, "EditCopyAll", CommandContext{SmList::RedCircle, 6, &s});
  // Rows are tab-separated and each ends with a CR, including the last one. A single-row copy (see
  // FocusedListTest) has no trailing CR.
  EXPECT_EQ(clip.text(), "0\tAlpha\t60\t0\r1\tBravo\t61\t0\r2\tCharlie\t62\t0\r3\tDelta\t63\t0\r");
  EXPECT_EQ(doc.list(SmList::RedCircle).SelCount(), 0);
}

TEST(CommandDispatcher, ModesAndColumnWidthsGoToTheMapListsData) {
  Settings s = test::defaultSettings();
  // These non-default widths let the test show that the reset writes settings back and lays out
  // only the focused list.
  s.gSMListBoxSMColumnWidths = "1,2";
  s.gSMListBoxSAColumnWidths = "3,4";
  StratMapDocument doc(0);
  SetListboxConfigs(doc);
  const CommandContext onMaps{SmList::SM, 0, &s};
  UnifiedCMMAction(doc, "MapsEnableDragReorder", onMaps);
  EXPECT_TRUE(doc.list(SmList::SM).EnableDragReorder());
  // Drag-reorder mode turns off editing of the name column. MapsEnableEditing turns it back on.
  EXPECT_FALSE(doc.list(SmList::SM).ColumnEditable(MapCol::Name));
  UnifiedCMMAction(doc, "MapsEnableEditing", onMaps);
  EXPECT_TRUE(doc.list(SmList::SM).ColumnEditable(MapCol::Name));
  UnifiedCMMAction(doc, "MapsEnableMultiSelection", onMaps);
  EXPECT_EQ(doc.list(SmList::SM).selectionType(), ListBoxData::SelectionType::Multiple);
  // The SA setting is reset too, even though SM is focused.
  UnifiedCMMAction(doc, "ViewDefaultColumnWidthsThis", onMaps);
  EXPECT_EQ(s.gSMListBoxSAColumnWidths, "50,*,50,*,*,*,*,*,0,100,80");  // every setting back
  EXPECT_EQ(doc.list(SmList::SM).ColumnWidths(), "50,*,*,*,*,*,*,*,0,100,80");
  EXPECT_EQ(doc.list(SmList::SA).ColumnWidths(), "");  // only the focused list laid out
}

TEST(CommandDispatcher, TheBackdropAreaGrowsInStepsUpToItsLimit) {
  // 800 grows to 1800. Inputs at or above the limit, INT32_MAX included, stay at
  // kPreviewBackdropMaxExtent without overflowing. A negative input gives 1000.
  EXPECT_EQ(enlargedBackdropExtent(800), 1800);
  EXPECT_EQ(enlargedBackdropExtent(9500), kPreviewBackdropMaxExtent);
  EXPECT_EQ(enlargedBackdropExtent(INT32_MAX), kPreviewBackdropMaxExtent);
  EXPECT_EQ(enlargedBackdropExtent(-5), 1000);
}

}  // namespace
}  // namespace torvek
