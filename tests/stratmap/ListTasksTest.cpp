// The list task engine on the small campaign: each scenario runs one task and
// states the nine lists it must leave, and an undo right after must bring back
// every cell of the campaign.

#include <gtest/gtest.h>

#include <functional>

#include "stratmap/GadgetSizes.h"
#include "stratmap/ListTasks.h"
#include "stratmap/StratMapEditFixture.h"

namespace torvek {
namespace {

using test::ListsView;

// Expected views of the filled fixture, one string per list in the order test::viewOf returns
// them. Arrows read start>end, then the two map names, a value and the gadget name. The sixth list
// starts empty, and the naval row names map 1.
const ListsView kFixture = {
    "0 Alpha 100; 1 Bravo 200; 2 Charlie 300; 3 Delta 400",
    "0>1 Alpha/Bravo 500 STRAARROW00; 1>1 Bravo/Bravo 510 STRAARROW01; 1>2 Bravo/Charlie 520 STRAARROW02; "
    "2>0 Charlie/Alpha 530 STRAARROW03; 3>1 Delta/Bravo 540 STRAARROW04",
    "0 Alpha 70 SEMAP; 1 Bravo 71 SEMAP; 2 Charlie 72 SEMAP; 3 Delta 73 SEMAP",
    "0 Alpha 80 SENAME00; 1 Bravo 81 SENAME01; 2 Charlie 82 SENAME02; 3 Delta 83 SENAME03",
    "1 Bravo 600 SESHIP",
    "",
    "0 Alpha 90 DESTRATMAP00; 1 Bravo 91 DESTRATMAP01; 2 Charlie 92 DESTRATMAP02; 3 Delta 93 DESTRATMAP03",
    "0 Alpha 60; 1 Bravo 61; 2 Charlie 62; 3 Delta 63"};

// A fifth map appended: the per-map lists get its rows, nothing else moves.
const ListsView kMapAppended = {
    kFixture[0] + "; 4  ",
    kFixture[1],
    kFixture[2] + "; 4   SEMAP",
    kFixture[3] + "; 4   SENAME04",
    kFixture[4],
    "",
    kFixture[6] + "; 4   DESTRATMAP04",
    kFixture[7] + "; 4  "};

// One task run: the list it acts on, the rows selected beforehand, whether that list allows
// multiple selection, the task, and the eight views expected afterwards.
struct Scenario {
  const char* name;
  SmList list;
  std::vector<int32_t> selected;
  bool multiple;
  int32_t task;
  ListsView expected;
};

// Worked reference shifts appear below. Adding above map 1 turns 0>1 into 0>2 and the naval row's
// 1 into 2. Deleting map 1 drops 1>1 and 1>2, leaves 0> and 3> with empty ends, and renames the
// survivors STRAARROW00 to 02 by position. Deleting maps 0 and 3 drops 0>1 and 3>1, and turns 2>0
// into 1>.
const Scenario kScenarios[] = {
    {"add below, nothing selected: a map at the end", SmList::SM, {}, false, kTaskAddBelow, kMapAppended},
    {"add below the last map", SmList::SM, {3}, false, kTaskAddBelow, kMapAppended},
    {"add above map 1: the maps below and every reference move on",
     SmList::SM,
     {1},
     false,
     kTaskAddAbove,
     {"0 Alpha 100; 1  ; 2 Bravo 200; 3 Charlie 300; 4 Delta 400",
      "0>2 Alpha/Bravo 500 STRAARROW00; 2>2 Bravo/Bravo 510 STRAARROW01; 2>3 Bravo/Charlie 520 STRAARROW02; "
      "3>0 Charlie/Alpha 530 STRAARROW03; 4>2 Delta/Bravo 540 STRAARROW04",
      "0 Alpha 70 SEMAP; 1   SEMAP; 2 Bravo 71 SEMAP; 3 Charlie 72 SEMAP; 4 Delta 73 SEMAP",
      "0 Alpha 80 SENAME00; 1   SENAME01; 2 Bravo 81 SENAME02; 3 Charlie 82 SENAME03; 4 Delta 83 SENAME04",
      "2 Bravo 600 SESHIP",
      "",
      "0 Alpha 90 DESTRATMAP00; 1   DESTRATMAP01; 2 Bravo 91 DESTRATMAP02; 3 Charlie 92 DESTRATMAP03; "
      "4 Delta 93 DESTRATMAP04",
      "0 Alpha 60; 1  ; 2 Bravo 61; 3 Charlie 62; 4 Delta 63"}},
    {"add above maps 1 and 3 at once",
     SmList::SM,
     {1, 3},
     true,
     kTaskAddAbove,
     {"0 Alpha 100; 1  ; 2 Bravo 200; 3 Charlie 300; 4  ; 5 Delta 400",
      "0>2 Alpha/Bravo 500 STRAARROW00; 2>2 Bravo/Bravo 510 STRAARROW01; 2>3 Bravo/Charlie 520 STRAARROW02; "
      "3>0 Charlie/Alpha 530 STRAARROW03; 5>2 Delta/Bravo 540 STRAARROW04",
      "0 Alpha 70 SEMAP; 1   SEMAP; 2 Bravo 71 SEMAP; 3 Charlie 72 SEMAP; 4   SEMAP; 5 Delta 73 SEMAP",
      "0 Alpha 80 SENAME00; 1   SENAME01; 2 Bravo 81 SENAME02; 3 Charlie 82 SENAME03; 4   SENAME04; "
      "5 Delta 83 SENAME05",
      "2 Bravo 600 SESHIP",
      "",
      "0 Alpha 90 DESTRATMAP00; 1   DESTRATMAP01; 2 Bravo 91 DESTRATMAP02; 3 Charlie 92 DESTRATMAP03; "
      "4   DESTRATMAP04; 5 Delta 93 DESTRATMAP05",
      "0 Alpha 60; 1  ; 2 Bravo 61; 3 Charlie 62; 4  ; 5 Delta 63"}},
    {"add an arrow, nothing selected",
     SmList::SA,
     {},
     true,
     kTaskAddBelow,
     {kFixture[0], kFixture[1] + "; > /  STRAARROW05", kFixture[2], kFixture[3], kFixture[4], "", kFixture[6],
      kFixture[7]}},
    {"duplicate the arrow from map 1 to itself: names follow the rows",
     SmList::SA,
     {1},
     true,
     kTaskDuplicate,
     {kFixture[0],
      "0>1 Alpha/Bravo 500 STRAARROW00; 1>1 Bravo/Bravo 510 STRAARROW01; 1>1 Bravo/Bravo 510 STRAARROW02; "
      "1>2 Bravo/Charlie 520 STRAARROW03; 2>0 Charlie/Alpha 530 STRAARROW04; 3>1 Delta/Bravo 540 STRAARROW05",
      kFixture[2], kFixture[3], kFixture[4], "", kFixture[6], kFixture[7]}},
    {"delete map 1: arrows out of it and to itself go, arrows into it lose their end, its rows go",
     SmList::SM,
     {1},
     false,
     kTaskDelete,
     {"0 Alpha 100; 1 Charlie 300; 2 Delta 400",
      "0> Alpha/Bravo 500 STRAARROW00; 1>0 Charlie/Alpha 530 STRAARROW01; 2> Delta/Bravo 540 STRAARROW02",
      "0 Alpha 70 SEMAP; 1 Charlie 72 SEMAP; 2 Delta 73 SEMAP",
      "0 Alpha 80 SENAME00; 1 Charlie 82 SENAME01; 2 Delta 83 SENAME02",
      "",
      "",
      "0 Alpha 90 DESTRATMAP00; 1 Charlie 92 DESTRATMAP01; 2 Delta 93 DESTRATMAP02",
      "0 Alpha 60; 1 Charlie 62; 2 Delta 63"}},
    {"delete maps 0 and 3 at once",
     SmList::SM,
     {0, 3},
     true,
     kTaskDelete,
     {"0 Bravo 200; 1 Charlie 300",
      "0>0 Bravo/Bravo 510 STRAARROW00; 0>1 Bravo/Charlie 520 STRAARROW01; 1> Charlie/Alpha 530 STRAARROW02",
      "0 Bravo 71 SEMAP; 1 Charlie 72 SEMAP",
      "0 Bravo 81 SENAME00; 1 Charlie 82 SENAME01",
      "0 Bravo 600 SESHIP",
      "",
      "0 Bravo 91 DESTRATMAP00; 1 Charlie 92 DESTRATMAP01",
      "0 Bravo 61; 1 Charlie 62"}},
    {"delete two arrows at once: the names of the others follow their rows",
     SmList::SA,
     {1, 3},
     true,
     kTaskDelete,
     {kFixture[0],
      "0>1 Alpha/Bravo 500 STRAARROW00; 1>2 Bravo/Charlie 520 STRAARROW01; 3>1 Delta/Bravo 540 STRAARROW02",
      kFixture[2], kFixture[3], kFixture[4], "", kFixture[6], kFixture[7]}},
    {"delete the naval row", SmList::NavalAllied, {0}, true, kTaskDelete,
     {kFixture[0], kFixture[1], kFixture[2], kFixture[3], "", "", kFixture[6], kFixture[7]}},
};

// Used by googletest to print a failing parameter, so the failure is reported by the scenario's
// description.
void PrintTo(const Scenario& sc, std::ostream* os) { *os << sc.name; }

class ListTaskScenario : public ::testing::TestWithParam<Scenario> {};

// Fills the fixture, applies the scenario's selection, runs its task, compares all eight views,
// then checks that one undo restores every cell.
TEST_P(ListTaskScenario, LeavesTheListsAndUndoBringsBackEveryCell) {
  const Scenario& sc = GetParam();
  SCOPED_TRACE(sc.name);
  const Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  // Every expected view is written against kFixture, so the fixture itself must match it first.
  ASSERT_EQ(test::viewOf(doc), kFixture);
  const auto before = test::allCells(doc);
  ListBoxData& list = doc.list(sc.list);
  // The selection type is set before the rows are marked, so that multi-row scenarios keep all of
  // their rows.
  list.setSelectionType(sc.multiple ? ListBoxData::SelectionType::Multiple : ListBoxData::SelectionType::Single);
  for (int32_t r : sc.selected) list.setSelected(r, true);

  EXPECT_TRUE(ThisListBoxTask(doc, sc.list, sc.task, s).empty());
  const ListsView got = test::viewOf(doc);
  // Compares each view separately, so that a failure names the list index.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], sc.expected[i]) << "list view " << i;
  EXPECT_TRUE(doc.changed());
  ASSERT_TRUE(doc.undoAvailable());

  // Clearing the changed flag first shows that the undo itself marks the document as changed
  // again.
  doc.MarkChanged(false);
  EXPECT_TRUE(doc.EditUndoAction());
  EXPECT_EQ(test::allCells(doc), before);
  EXPECT_TRUE(doc.changed());  // the lists differ from the file again
  // A single task leaves a single undo step.
  EXPECT_FALSE(doc.undoAvailable());
  // After the undo, no list keeps a selected row.
  for (SmList which : kAllSmLists) EXPECT_EQ(doc.list(which).SelCount(), 0);
}

// Tests are named case0, case1 and so on, because googletest parameter names allow only letters,
// digits and underscores, and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(Fixture, ListTaskScenario, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return "case" + std::to_string(info.index);
                         });

// The number width follows the map count: up to 10 maps one digit, up to
// 100 two, up to 1000 three, then four; references are padded with their
// maps.
TEST(ListTasks, NumbersArePaddedAnewAtEachThreshold) {
  const Settings s = test::defaultSettings();
  // The map count before the task, the task, the expected number of the first and last maps, and
  // the first arrow as start>end (empty when no arrow is left).
  struct Case {
    int maps;
    int32_t task;
    const char* first;
    const char* last;
    const char* arrow;
  } cases[] = {
      {10, kTaskAddBelow, "00", "10", "09>00"},  {11, kTaskDelete, "0", "9", ""},
      {100, kTaskAddBelow, "000", "100", "099>000"}, {101, kTaskDelete, "00", "99", ""},
      {9, kTaskAddBelow, "0", "9", "8>0"},
      {1000, kTaskAddBelow, "0000", "1000", "0999>0000"}, {1001, kTaskDelete, "000", "999", ""},
  };
  // Example: 10 maps numbered "0" to "9" gain an eleventh map below, so every number is padded to
  // two digits. The maps become "00" to "10", and the arrow 9>0 becomes "09>00". Deleting the last
  // of 11 maps goes back to one digit and removes the arrow that starts there.
  for (const Case& c : cases) {
    StratMapDocument doc(0);
    test::fillMaps(doc, c.maps);
    ListBoxData& maps = doc.list(SmList::SM);
    if (c.task == kTaskDelete) maps.setSelected(c.maps - 1, true);  // the arrow starts there
    ThisListBoxTask(doc, SmList::SM, c.task, s);
    EXPECT_EQ(maps.Cell(0, MapCol::Number), c.first) << c.maps;
    EXPECT_EQ(maps.Cell(maps.ListCount() - 1, MapCol::Number), c.last) << c.maps;
    const ListBoxData& arrows = doc.list(SmList::SA);
    EXPECT_EQ(arrows.ListCount() ? arrows.Cell(0, 0) + ">" + arrows.Cell(0, 2) : "", c.arrow) << c.maps;
    // The per-map circle list is padded with the maps, so its last row carries the same number as
    // the last map.
    EXPECT_EQ(doc.list(SmList::RedCircle).Cell(maps.ListCount() - 1, 0), c.last) << c.maps;
  }
}

// Rows of the fixed gadget list and of the per-map lists come and go only
// with their maps; a map row is never copied (two maps cannot share a number).
TEST(ListTasks, RowsOfFixedAndPerMapListsAreRefused) {
  // Each structural task on row 0 of the gadget and per-map lists only beeps. Duplicating a map,
  // or duplicating an arrow with none selected, beeps too. No cell changes and no undo step is
  // made.
  const Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  const auto before = test::allCells(doc);
  const EditEffects beep = {beepEffect()};
  for (SmList list : {SmList::Gadgets, SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle}) {
    doc.list(list).setSelected(0, true);
    for (int32_t task : {kTaskAddAbove, kTaskAddBelow, kTaskDuplicate, kTaskDelete})
      EXPECT_EQ(ThisListBoxTask(doc, list, task, s), beep) << listControlName(list) << " " << task;
  }
  doc.list(SmList::SM).setSelected(1, true);
  EXPECT_EQ(ThisListBoxTask(doc, SmList::SM, kTaskDuplicate, s), beep);
  EXPECT_EQ(ThisListBoxTask(doc, SmList::SA, kTaskDuplicate, s), beep);  // nothing selected there
  EXPECT_EQ(test::allCells(doc), before);
  EXPECT_FALSE(doc.undoAvailable());
  EXPECT_FALSE(doc.changed());
}

// A map that other rows still name by the same number keeps its references.
TEST(ListTasks, DeletingOneOfTwoMapsWithOneNumberKeepsTheOthersReferences) {
  // Deleting Bravo leaves Charlie still numbered 1, so the naval row and all five arrows keep
  // their references to map 1.
  const Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  doc.list(SmList::SM).setCell(2, MapCol::Number, "1");  // Charlie now says it is map 1 too
  doc.list(SmList::SM).setSelected(1, true);
  ThisListBoxTask(doc, SmList::SM, kTaskDelete, s);
  EXPECT_EQ(test::viewOf(doc, SmList::SM), "0 Alpha 100; 1 Charlie 300; 2 Delta 400");
  EXPECT_EQ(test::viewOf(doc, SmList::NavalAllied), "1 Bravo 600 SESHIP");
  EXPECT_EQ(doc.list(SmList::SA).ListCount(), 5);
}

// A task with nothing to act on returns no effects. It neither marks the document nor replaces the
// undo snapshot left by the added arrow.
TEST(ListTasks, ACommandThatChangesNothingKeepsTheEarlierUndo) {
  const Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  ThisListBoxTask(doc, SmList::SA, kTaskAddBelow, s);
  ASSERT_EQ(doc.list(SmList::SA).ListCount(), 6);
  doc.MarkChanged(false);
  // Delete with no row selected: nothing to delete, nothing marked.
  EXPECT_TRUE(ThisListBoxTask(doc, SmList::SM, kTaskDelete, s).empty());
  EXPECT_FALSE(doc.changed());
  ASSERT_TRUE(doc.undoAvailable());
  doc.EditUndoAction();
  EXPECT_EQ(doc.list(SmList::SA).ListCount(), 5);  // the added arrow is what Undo takes back
}

// Marking an end map highlights the current arrow's end (3>1 gives 1) and deselects that row.
// Marking a map takes the start (3). The map list has no end column, so the highlight stays. With
// no current row, or an empty end cell, the highlight becomes -1, never map 0. None of this is
// undoable or marks the document.
TEST(ListTasks, MarkingAMapFollowsTheCurrentRowAndNeverTakesAnEmptyCellForMapZero) {
  const Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  ListBoxData& arrows = doc.list(SmList::SA);
  arrows.setSelectionType(ListBoxData::SelectionType::Multiple);
  arrows.setSelected(4, true);  // 3>1
  ThisListBoxTask(doc, SmList::SA, kTaskMarkEndMap, s);
  EXPECT_EQ(doc.highlightMap(), 1);
  EXPECT_FALSE(arrows.Selected(4));
  arrows.setSelected(4, true);
  ThisListBoxTask(doc, SmList::SA, kTaskMarkMap, s);
  EXPECT_EQ(doc.highlightMap(), 3);
  ThisListBoxTask(doc, SmList::SM, kTaskMarkEndMap, s);  // no end map in the map list
  EXPECT_EQ(doc.highlightMap(), 3);
  ThisListBoxTask(doc, SmList::SA, kTaskMarkMap, s);  // no current row now
  EXPECT_EQ(doc.highlightMap(), -1);
  arrows.setCell(0, ArrowCol::End, "");
  arrows.setSelected(0, true);
  ThisListBoxTask(doc, SmList::SA, kTaskMarkEndMap, s);
  EXPECT_EQ(doc.highlightMap(), -1);
  EXPECT_FALSE(doc.undoAvailable());
  EXPECT_FALSE(doc.changed());
}

// With combining off, only the arrow list grows: it starts from 13 and stops at 72. With combining
// on, shrinking the map list shrinks every list down to 6. Text size makes no undo step.
TEST(ListTasks, TextSizesStayWithinBoundsAndFollowTheCombineSetting) {
  Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  s.gSMCombineFontResizing = false;
  ThisListBoxTask(doc, SmList::SA, kTaskBiggerText, s);
  EXPECT_EQ(doc.list(SmList::SA).TextSize(), 13);  // from the design size
  EXPECT_EQ(doc.list(SmList::SM).TextSize(), 0);
  for (int i = 0; i < 200; ++i) ThisListBoxTask(doc, SmList::SA, kTaskBiggerText, s);
  EXPECT_EQ(doc.list(SmList::SA).TextSize(), 72);
  s.gSMCombineFontResizing = true;
  for (int i = 0; i < 200; ++i) ThisListBoxTask(doc, SmList::SM, kTaskSmallerText, s);
  for (SmList which : kAllSmLists) EXPECT_EQ(doc.list(which).TextSize(), 6) << listControlName(which);
  EXPECT_FALSE(doc.undoAvailable());
}

// With no gadget file loaded, fitting the map list or checking the debrief list reports
// kNoGadgetFileMessage. The same tasks on the circle and gadget lists only beep. Nothing becomes
// undoable or changed.
TEST(ListTasks, FitAndCheckSayThatNoGadgetFileIsLoaded) {
  const Settings s = test::defaultSettings();
  StratMapDocument doc(0);
  test::fillFixture(doc);
  const EditEffects message = {messageEffect(kNoGadgetFileMessage)};
  EXPECT_EQ(ThisListBoxTask(doc, SmList::SM, kTaskFitToGadgets, s), message);
  EXPECT_EQ(ThisListBoxTask(doc, SmList::Debrief, kTaskCheckAgainstGadgets, s), message);
  EXPECT_EQ(ThisListBoxTask(doc, SmList::RedCircle, kTaskFitToGadgets, s), EditEffects{beepEffect()});
  EXPECT_EQ(ThisListBoxTask(doc, SmList::Gadgets, kTaskCheckAgainstGadgets, s), EditEffects{beepEffect()});
  EXPECT_EQ(doc.gdgStatus(SmList::SM), GdgStatus::NoFile);
  EXPECT_FALSE(doc.undoAvailable());
  EXPECT_FALSE(doc.changed());
}

}  // namespace
}  // namespace torvek
