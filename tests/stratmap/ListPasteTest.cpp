// Pasting clipboard rows into the StratMap lists.

#include <gtest/gtest.h>

#include "core/Clipboard.h"
#include "stratmap/FocusedList.h"
#include "stratmap/ListPaste.h"
#include "stratmap/StratMapEditFixture.h"

namespace torvek {
namespace {

// Each test starts from the filled fixture document, with default settings, and marks rows through
// select before pasting.
class ListPaste : public ::testing::Test {
 protected:
  void SetUp() override { test::fillFixture(doc); }
  // Switches the list to multiple selection before marking the given rows, so every row in the
  // list is selected when the paste runs.
  void select(SmList list, std::initializer_list<int32_t> rows) {
    ListBoxData& data = doc.list(list);
    data.setSelectionType(ListBoxData::SelectionType::Multiple);
    for (int32_t r : rows) data.setSelected(r, true);
  }
  Settings s = test::defaultSettings();
  StratMapDocument doc{0};
};

// One arrow row is selected and three clipboard rows arrive. The first overwrites row 1, and the
// other two are inserted below it. The later fixture rows move down to rows 4 to 6, and their
// gadget names are numbered anew by position. The typed "x" and "y" names give way to Charlie and
// Delta. "03" is stored as "3". The third row's start "9" names no map and is left empty.
TEST_F(ListPaste, ArrowRowsFillTheSelectionThenGoInBelowWithTheirMapsLookedUp) {
  select(SmList::SA, {1});
  // CR LF, LF and CR all end rows; the typed names give way to the maps' own.
  const std::string text = "2\tx\t03\ty\t1\t2\t3\t4\r\n3\t\t0\t\t5\t6\t7\t8\n9\t\t1\t\t0\t0\t0\t0\r";
  EXPECT_TRUE(pasteIntoList(doc, SmList::SA, text, s).empty());
  EXPECT_EQ(test::viewOf(doc, SmList::SA),
            "0>1 Alpha/Bravo 500 STRAARROW00; 2>3 Charlie/Delta 1 STRAARROW01; 3>0 Delta/Alpha 5 STRAARROW02; "
            ">1 /Bravo 0 STRAARROW03; 1>2 Bravo/Charlie 520 STRAARROW04; 2>0 Charlie/Alpha 530 STRAARROW05; "
            "3>1 Delta/Bravo 540 STRAARROW06");
  const ListBoxData& arrows = doc.list(SmList::SA);
  // The pasted row's sort key comes from its start and end numbers: start 2 and end 3 give "23".
  EXPECT_EQ(arrows.Cell(1, ArrowCol::SortKey), "23");
  EXPECT_TRUE(arrows.CellBold(2, ArrowCol::Height));
  EXPECT_FALSE(arrows.CellBold(2, ArrowCol::GdgName));
  // The selection grows from row 1 to cover all three pasted rows.
  EXPECT_TRUE(arrows.Selected(1) && arrows.Selected(2) && arrows.Selected(3));
  EXPECT_TRUE(doc.changed());
  // One undo takes back the whole paste: five arrows again, and row 1 back at its old X of 510.
  doc.EditUndoAction();
  EXPECT_EQ(arrows.ListCount(), 5);
  EXPECT_EQ(arrows.Cell(1, ArrowCol::X), "510");
}

// With three map rows selected and one clipboard row, row 1 is overwritten and rows 2 and 3
// (Charlie and Delta) are deleted. The arrows starting at those maps go, and 1>2 loses its end.
TEST_F(ListPaste, OneMapRowOverThreeSelectedKeepsItsNumberAndDeletesTheOthersWithTheirReferences) {
  select(SmList::SM, {1, 2, 3});
  EXPECT_TRUE(pasteIntoList(doc, SmList::SM, "7\tBrest\t1\t2\t3\t4\t5\t6\r", s).empty());
  EXPECT_EQ(test::viewOf(doc, SmList::SM), "0 Alpha 100; 1 Brest 3");
  // The pasted "7" was not taken as a number: map 1 is still the one the
  // arrows and the naval row name, renamed.
  EXPECT_EQ(test::viewOf(doc, SmList::SA), "0>1 Alpha/Brest 500 STRAARROW00; 1>1 Brest/Brest 510 STRAARROW01; "
                                           "1> Brest/Charlie 520 STRAARROW02");
  EXPECT_EQ(test::viewOf(doc, SmList::NavalAllied), "1 Brest 600 SESHIP");
  // Per-map lists lose the rows of the deleted maps along with them.
  EXPECT_EQ(test::viewOf(doc, SmList::RedCircle), "0 Alpha 60; 1 Brest 61");
}

// The first clipboard row overwrites map 1. The other two become new maps 2 and 3, so Charlie and
// Delta move to 4 and 5, and every arrow reference follows (1>2 becomes 1>4, and 3>1 becomes 5>1).
// The pasted rows have no coordinates, so those cells stay empty. Each per-map list gains a row
// for each new map.
TEST_F(ListPaste, MapRowsBeyondTheSelectionBecomeNewMapsWithTheirPerMapRows) {
  select(SmList::SM, {1});
  EXPECT_TRUE(pasteIntoList(doc, SmList::SM, "\tBrest\r\tCaen\r\tDinan\r", s).empty());
  EXPECT_EQ(test::viewOf(doc, SmList::SM), "0 Alpha 100; 1 Brest ; 2 Caen ; 3 Dinan ; 4 Charlie 300; 5 Delta 400");
  EXPECT_EQ(test::viewOf(doc, SmList::SEMAP),
            "0 Alpha 70 SEMAP; 1 Brest 71 SEMAP; 2 Caen  SEMAP; 3 Dinan  SEMAP; 4 Charlie 72 SEMAP; 5 Delta 73 SEMAP");
  EXPECT_EQ(test::viewOf(doc, SmList::SA),
            "0>1 Alpha/Brest 500 STRAARROW00; 1>1 Brest/Brest 510 STRAARROW01; 1>4 Brest/Charlie 520 STRAARROW02; "
            "4>0 Charlie/Alpha 530 STRAARROW03; 5>1 Delta/Brest 540 STRAARROW04");
  EXPECT_EQ(doc.list(SmList::RedCircle).ListCount(), 6);
  doc.EditUndoAction();
  EXPECT_EQ(test::viewOf(doc, SmList::SM), "0 Alpha 100; 1 Bravo 200; 2 Charlie 300; 3 Delta 400");
  EXPECT_EQ(doc.list(SmList::SEMAP).ListCount(), 4);
}

// The gadget list has a fixed 15 rows. Row 13 takes only the four coordinates, keeping its own
// label and comment. Row 14 takes the second clipboard row, and the third row has nowhere to go.
TEST_F(ListPaste, TheGadgetListNeverGrows) {
  ListBoxData& gadgets = doc.list(SmList::Gadgets);
  select(SmList::Gadgets, {13});
  EXPECT_TRUE(pasteIntoList(doc, SmList::Gadgets, "label\t1\t2\t3\t4\t# c\rx\t5\t6\t7\t8\rx\t9\t9\t9\t9\r", s).empty());
  EXPECT_EQ(gadgets.ListCount(), 15);
  EXPECT_EQ(test::rowsOf(doc, SmList::Gadgets)[13],
            "Allied STRAMAIRSUPPLY|1|2|3|4|# Allied air re-supply marker STRAMAIRSUPPLY *");  // " *": selected
  EXPECT_EQ(gadgets.Cell(14, GadgetCol::X), "5");
  EXPECT_TRUE(gadgets.Selected(14));
}

// A per-map row keeps its number and name and takes only coordinates. Selected row 3 is neither
// filled nor deleted. With no selection, the paste only beeps.
TEST_F(ListPaste, PerMapListsTakeOnlyCoordinatesAndNoRows) {
  select(SmList::SEMAP, {2, 3});
  EXPECT_TRUE(pasteIntoList(doc, SmList::SEMAP, "9\tX\t1\t2\t3\t4\tG\tO\r", s).empty());
  EXPECT_EQ(test::viewOf(doc, SmList::SEMAP), "0 Alpha 70 SEMAP; 1 Bravo 71 SEMAP; 2 Charlie 1 SEMAP; 3 Delta 73 SEMAP");
  ListBoxData& circles = doc.list(SmList::RedCircle);
  circles.deselectAll();
  EXPECT_EQ(pasteIntoList(doc, SmList::RedCircle, "0\ta\t1\t2\r", s), EditEffects{beepEffect()});
  EXPECT_EQ(circles.ListCount(), 4);
}

// The second clipboard row holds a comma in X. Every row is checked before any cell is written, so
// the message names clipboard row 2 and the lists stay exactly as they were.
TEST_F(ListPaste, ACellThatBreaksTheRulesStopsThePasteBeforeAnythingChanges) {
  select(SmList::NavalAllied, {0});
  doc.CreateNewSnapshotForUndo();
  const auto before = test::allCells(doc);
  const EditEffects effects = pasteIntoList(doc, SmList::NavalAllied, "2\t\t1\t2\t3\t4\r3\t\t1,5\t2\t3\t4\r", s);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].text,
            "Nothing was pasted: clipboard row 2: The \"X\" cell cannot hold a comma: StratMap.txt separates its "
            "values with commas.");
  EXPECT_EQ(test::allCells(doc), before);
  EXPECT_FALSE(doc.changed());
  // The snapshot taken before the paste is still there to undo.
  EXPECT_TRUE(doc.undoAvailable());
}

// The edit menu paste goes to whichever of the page's lists has focus. With SEMAP focused it only
// beeps and leaves SENAME untouched. With SENAME focused, row 0 takes X 5.
TEST_F(ListPaste, TheEditMenuPastesIntoTheShownPagesList) {
  ScopedMemoryClipboard clip;
  clip.setText("\t\t5\t6\t7\t8");
  select(SmList::SENAME, {0});
  // SEMAP focused: its rows take no new row and none is selected.
  EXPECT_EQ(EditPasteAction(doc, 3, SmList::SEMAP, s), EditEffects{beepEffect()});
  EXPECT_EQ(doc.list(SmList::SENAME).Cell(0, RectCol::X), "80");
  EXPECT_TRUE(EditPasteAction(doc, 3, SmList::SENAME, s).empty());
  EXPECT_EQ(doc.list(SmList::SENAME).Cell(0, RectCol::X), "5");
  EXPECT_TRUE(EditPasteAction(doc, 3, SmList::SM, s).empty());  // neither list of the page focused
}

}  // namespace
}  // namespace torvek
