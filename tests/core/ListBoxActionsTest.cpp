/*
 * Tests the list-box edit actions against lists built by makeList, with rows written as
 * "cell|cell" and a selected row shown in dumps with a trailing " *". A memory clipboard stands in
 * for the system clipboard, and a scripted UI counts yields and messages. Copy, paste, clear,
 * duplicate, select and deselect all, wheel moves and striped row painting each get table-driven
 * cases, plus checks of tags, bold marks and change notices. The boldMap form shows one character
 * per cell, with "B" for bold.
 */
#include "core/ListBoxActions.h"

#include <gtest/gtest.h>

#include <any>

#include "core/Clipboard.h"
#include "core/ListBoxTestSupport.h"
#include "support/ScriptedUi.h"

using namespace torvek;
using torvek::test::boldMap;
using torvek::test::dump;
using torvek::test::makeList;
using torvek::test::RecordingSurface;

using Rows = std::vector<std::string>;

// --- Copy ------------------------------------------------------------------------

struct CopyCase {
  // Used as the generated test's name.
  const char* name;
  // Number of columns the list shows, which limits how many cells of a row are copied.
  int32_t columns;
  Rows rows;
  // Row indexes selected when the list is built.
  std::set<int32_t> selected;
  // True for a list that allows several selected rows, false for single selection.
  bool multiple;
  // Whether the copy is asked to include the heading row.
  bool heading;
  std::string expected;  // "<unchanged>" when the clipboard must keep its text
};

class CopyTest : public ::testing::TestWithParam<CopyCase> {};

// One selected row, even in a multiple-selection list, is copied as the current row: cells joined
// by tabs with no line end. Several selected rows are copied with a CR after each row, and the
// heading row is added first only in that case. With no current row the clipboard keeps its text.
TEST_P(CopyTest, PutsTheRightText) {
  const CopyCase& c = GetParam();
  ScopedMemoryClipboard clip;
  clip.setText("<unchanged>");
  auto lb = makeList(c.columns, c.rows, c.selected, c.multiple);
  // Headings "H0", "H1" and so on make the heading row visible in the copied text.
  lb->setHasHeading(true);
  for (int32_t col = 0; col < c.columns; ++col) lb->setHeading(col, "H" + std::to_string(col));
  gmEditCopyListBoxAction(lb.get(), c.heading);
  EXPECT_EQ(clip.text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ListBoxActions, CopyTest,
    ::testing::Values(
        CopyCase{"OneSelectedInMultipleIsTheCurrentRow", 3, {"a|b|c", "d|e|f"}, {1}, true, false,
                 "d\te\tf"},
        CopyCase{"SeveralSelectedRowsEachEndWithCr", 3, {"a|b|c", "d|e|f", "g|h|i", "j|k|l"}, {1, 3},
                 true, false, "d\te\tf\rj\tk\tl\r"},
        CopyCase{"CurrentRowOfSingleSelection", 2, {"a|b", "c|"}, {1}, false, false, "c\t"},
        CopyCase{"NoCurrentRowKeepsTheClipboard", 2, {"a|b"}, {}, true, false, "<unchanged>"},
        CopyCase{"EmptyListKeepsTheClipboard", 2, {}, {}, true, false, "<unchanged>"},
        CopyCase{"CellsBeyondTheColumnCountAreNotCopied", 2, {"a|b|hidden"}, {0}, true, false,
                 "a\tb"},
        CopyCase{"HeadingRowWhenAskedForWithSeveralRows", 2, {"a|b", "c|d"}, {0, 1}, true, true,
                 "H0\tH1\ra\tb\rc\td\r"},
        CopyCase{"NoHeadingRowForTheCurrentRow", 2, {"a|b", "c|d"}, {0}, true, true, "a\tb"},
        CopyCase{"TabsAndCrsInsideCellsAreNotEscaped", 2, {"a\tx|b\ry"}, {0}, true, false,
                 "a\tx\tb\ry"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every action given no list returns without touching the clipboard or posting a message, and the
// wheel action still reports true.
TEST(ListBoxActions, NilListDoesNothingAndReportsNothing) {
  test::ScopedScriptedUi ui;
  ScopedMemoryClipboard clip;
  clip.setText("x");
  gmEditCopyListBoxAction(nullptr);
  gmEditPasteListBoxAction(nullptr, 0, 0, true, true);
  gmEditClearListBoxAction(nullptr);
  gmDuplicateSelectedListBoxAction(nullptr);
  gmSelectAllAction(nullptr);
  gmDeselectAllAction(nullptr);
  gmSelectAllListboxEntries(nullptr, true);
  EXPECT_TRUE(gmMouseWheelListBoxAction(nullptr, 1));
  EXPECT_EQ(clip.text(), "x");
  EXPECT_TRUE(ui.messages.empty());
}

// --- Paste -------------------------------------------------------------------------

struct PasteCase {
  const char* name;
  int32_t columns;
  Rows rows;
  std::set<int32_t> selected;
  // Text placed on the clipboard before pasting, with tabs between fields and line ends between
  // rows.
  std::string clipboard;
  // Number of leftmost columns the paste leaves alone; the field at each protected column is
  // skipped, not moved to the next column.
  int32_t protectLeft;
  // Number of rightmost columns the paste leaves alone.
  int32_t protectRight;
  // Whether selected rows of the first run beyond the pasted rows are removed.
  bool replace;
  Rows expected;
};

class PasteTest : public ::testing::TestWithParam<PasteCase> {};

// Pastes without bold marking, then checks the dump and that no line-end character reached any
// cell.
TEST_P(PasteTest, WritesTheRows) {
  const PasteCase& c = GetParam();
  test::ScopedScriptedUi ui;
  ScopedMemoryClipboard clip;
  clip.setText(c.clipboard);
  auto lb = makeList(c.columns, c.rows, c.selected);
  gmEditPasteListBoxAction(lb.get(), c.protectLeft, c.protectRight, false, c.replace);
  EXPECT_EQ(dump(*lb), c.expected);
  for (int32_t r = 0; r < lb->ListCount(); ++r)
    for (int32_t col = 0; col < lb->ColumnCount(); ++col) {
      EXPECT_EQ(lb->Cell(r, col).find_first_of("\r\n"), std::string::npos) << r << "," << col;
    }
}

// Rows r0 to r7, shared by the cases that paste over a run of selected rows.
const Rows kSix = {"r0|x", "r1|x", "r2|x", "r3|x", "r4|x", "r5|x", "r6|x", "r7|x"};

// Pasted rows overwrite the first run of selected rows in order, and every written row ends
// selected. With {2,3} selected and three rows pasted, a and b overwrite r2 and r3, and c is
// inserted before r4. If the run is longer than the paste, replace removes its rest and otherwise
// the rest stays selected. Later runs, such as row 7, are never written. One trailing line end
// adds no row, while two add an empty one. A row with no tab fills the first cell and empties the
// other unprotected cells.
INSTANTIATE_TEST_SUITE_P(
    ListBoxActions, PasteTest,
    ::testing::Values(
        PasteCase{"IntoAnEmptyListAppendsAndSelectsEveryRow", 2, {}, {}, "a\tb\rc\td\r", 0, 0, true,
                  {"a|b *", "c|d *"}},
        PasteCase{"WithoutCurrentRowAppendsOneRowAtTheEnd", 2, {"p|q"}, {}, "a\tb", 0, 0, true,
                  {"p|q", "a|b *"}},
        PasteCase{"ExtraFieldsAreIgnoredMissingOnesEmptied", 3, {"p|q|r"}, {0}, "a\tb\tc\td", 0, 0,
                  true, {"a|b|c *"}},
        PasteCase{"FewerFieldsEmptyTheUnprotectedCells", 3, {"p|q|r"}, {0}, "a", 0, 0, true,
                  {"a|| *"}},
        PasteCase{"ProtectedColumnsKeepTheirTextAndFieldsAreSkipped", 5, {"0|1|2|3|4"}, {0},
                  "f1\tf2\tf3\tf4\tf5", 1, 1, true, {"0|f2|f3|f4|4 *"}},
        PasteCase{"ProtectRightTwo", 4, {"0|1|2|3"}, {0}, "a\tb\tc\td", 0, 2, true, {"a|b|2|3 *"}},
        PasteCase{"MoreClipboardRowsThanSelectedInsertBeforeTheNextRow", 2, kSix, {2, 3},
                  "a\tA\rb\tB\rc\tC\r", 0, 0, true,
                  {"r0|x", "r1|x", "a|A *", "b|B *", "c|C *", "r4|x", "r5|x", "r6|x", "r7|x"}},
        PasteCase{"ReplaceRemovesTheRestOfTheRun", 2, kSix, {2, 3, 4, 5}, "a\tA\rb\tB\r", 0, 0, true,
                  {"r0|x", "r1|x", "a|A *", "b|B *", "r6|x", "r7|x"}},
        PasteCase{"WithoutReplaceTheRestOfTheRunStays", 2, kSix, {2, 3, 4, 5}, "a\tA\rb\tB\r", 0, 0,
                  false, {"r0|x", "r1|x", "a|A *", "b|B *", "r4|x *", "r5|x *", "r6|x", "r7|x"}},
        PasteCase{"SelectedRowsAfterTheFirstRunAreNeverTouched", 2, kSix, {2, 3, 7},
                  "a\tA\rb\tB\rc\tC\rd\tD\r", 0, 0, true,
                  {"r0|x", "r1|x", "a|A *", "b|B *", "c|C *", "d|D *", "r4|x", "r5|x", "r6|x",
                   "r7|x *"}},
        PasteCase{"ReplaceNeverRemovesALaterRun", 2, kSix, {2, 3, 5}, "a\tA\r", 0, 0, true,
                  {"r0|x", "r1|x", "a|A *", "r4|x", "r5|x *", "r6|x", "r7|x"}},
        PasteCase{"OneTrailingCrAddsNoRow", 2, {}, {}, "a\tb\r", 0, 0, true, {"a|b *"}},
        PasteCase{"TwoTrailingCrsAddOneEmptyRow", 2, {}, {}, "a\tb\r\r", 0, 0, true,
                  {"a|b *", "| *"}},
        // Line ends other than CR split rows too; none reaches a cell.
        PasteCase{"LfSeparatesRows", 2, {}, {}, "a\tb\nc\td\n", 0, 0, true, {"a|b *", "c|d *"}},
        PasteCase{"CrLfSeparatesRowsOnce", 2, {}, {}, "a\tb\r\nc\td\r\n", 0, 0, true,
                  {"a|b *", "c|d *"}},
        PasteCase{"MixedLineEnds", 1, {}, {}, "a\rb\nc\r\nd", 0, 0, true,
                  {"a *", "b *", "c *", "d *"}},
        PasteCase{"CurrentRowTakesOneRowWithoutItsLineEnd", 2, {"p|q", "s|t"}, {0}, "a\tb\r\n", 0, 0,
                  true, {"a|b *", "s|t"}},
        PasteCase{"CurrentRowTakesTheWholeTextWithoutTab", 3, {"p|q|r"}, {0}, "whole text", 0, 0,
                  true, {"whole text|| *"}},
        PasteCase{"SeveralRowsOnTheCurrentRowGoInAsRows", 2, {"p|q", "s|t"}, {0}, "a\tb\rc\td\r", 0,
                  0, true, {"a|b *", "c|d *", "s|t"}},
        PasteCase{"EmptyClipboardTextEmptiesTheCurrentRow", 2, {"p|q"}, {0}, "", 0, 1, true,
                  {"|q *"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Protecting the first column with bold marking on makes cells 1 and 2 bold, leaves cell 0 plain
// and keeps cell 0's tag, since protected cells are not written at all.
TEST(ListBoxActions, PasteMarksOnlyUnprotectedCellsBoldAndKeepsTags) {
  ScopedMemoryClipboard clip;
  clip.setText("a\tb\tc\r");
  auto lb = makeList(3, {"p|q|r"}, {});
  lb->setCellTag(0, 0, std::string("tag"));
  lb->setCellBold(0, 2, true);
  lb->setSelected(0, true);
  gmEditPasteListBoxAction(lb.get(), 1, 0, true, true);
  EXPECT_EQ(dump(*lb), Rows({"p|b|c *"}));
  EXPECT_EQ(boldMap(*lb), ".BB");
  EXPECT_EQ(tagText(lb->CellTag(0, 0)), "tag");

  // Without markBold no cell loses its bold mark.
  clip.setText("x\ty\tz");
  // A second paste without bold marking leaves the existing bold marks as they were.
  gmEditPasteListBoxAction(lb.get(), 0, 0, false, true);
  EXPECT_EQ(boldMap(*lb), ".BB");
}

// With no text on the clipboard the paste stops before changing any cell or selection.
TEST(ListBoxActions, PasteWithoutClipboardTextDoesNothing) {
  ScopedMemoryClipboard clip;  // holds no text
  auto lb = makeList(2, {"p|q"}, {0});
  gmEditPasteListBoxAction(lb.get(), 0, 0, true, true);
  EXPECT_EQ(dump(*lb), Rows({"p|q *"}));
}

// In single selection the first row overwrites the current row and the rest are inserted after it,
// but only the last pasted row stays selected.
TEST(ListBoxActions, PasteIntoSingleSelectionLeavesOneSelectedRow) {
  ScopedMemoryClipboard clip;
  clip.setText("a\rb\rc");
  auto lb = makeList(1, {"p", "q"}, {0}, false);
  gmEditPasteListBoxAction(lb.get(), 0, 0, false, true);
  EXPECT_EQ(dump(*lb), Rows({"a", "b", "c *", "q"}));
  EXPECT_EQ(lb->SelCount(), 1);
}

// A paste of two rows into an empty list sends a single selection-change notice for the whole
// paste.
TEST(ListBoxActions, PasteReportsOneSelectionChangeAndYieldsPerCell) {
  test::ScopedScriptedUi ui;
  ScopedMemoryClipboard clip;
  clip.setText("a\tb\rc\td\r");
  auto lb = makeList(2, {}, {});
  int changes = 0;
  lb->addListener([&](const ListBoxChange& c) {
    if (c.kind == ListBoxChange::Kind::SelectionChanged) ++changes;
  });
  gmEditPasteListBoxAction(lb.get(), 0, 0, true, true);
  EXPECT_EQ(changes, 1);
  EXPECT_GE(ui.yields, 4);  // at least one turn per cell
}

// Copying rows 0 and 2 puts a CR after each row, and pasting that text into an empty list gives
// exactly those two rows, because the final CR adds no row.
TEST(ListBoxActions, CopyThenPasteRoundTripsRows) {
  ScopedMemoryClipboard clip;
  auto from = makeList(3, {"a|b|c", "d|e|f", "g|h|i"}, {0, 2});
  gmEditCopyListBoxAction(from.get());
  auto to = makeList(3, {}, {});
  gmEditPasteListBoxAction(to.get(), 0, 0, false, true);
  EXPECT_EQ(dump(*to), Rows({"a|b|c *", "g|h|i *"}));
}

// --- Clear -----------------------------------------------------------------------

struct ClearCase {
  const char* name;
  Rows rows;
  std::set<int32_t> selected;
  bool multiple;
  Rows expected;
};

class ClearTest : public ::testing::TestWithParam<ClearCase> {};

// Clear removes every selected row, or the current row in single selection, and does nothing when
// no row is current.
TEST_P(ClearTest, RemovesTheRightRows) {
  const ClearCase& c = GetParam();
  auto lb = makeList(1, c.rows, c.selected, c.multiple);
  gmEditClearListBoxAction(lb.get());
  EXPECT_EQ(dump(*lb), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ListBoxActions, ClearTest,
    ::testing::Values(ClearCase{"SelectedRows", {"0", "1", "2", "3"}, {1, 3}, true, {"0", "2"}},
                      ClearCase{"OneSelectedIsTheCurrentRow", {"0", "1", "2"}, {1}, true, {"0", "2"}},
                      ClearCase{"CurrentRowOfSingleSelection", {"0", "1"}, {0}, false, {"1"}},
                      ClearCase{"NoCurrentRowDoesNothing", {"0", "1"}, {}, true, {"0", "1"}},
                      ClearCase{"AllSelected", {"0", "1", "2"}, {0, 1, 2}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Duplicate ---------------------------------------------------------------------

TEST(ListBoxActions, DuplicateCopiesTextsAndTagsBelowEachSelectedRow) {
  // Each selected row gets an unselected copy right below it, with its texts and tags copied but
  // no bold marks. The indexes shift as rows are inserted: the copy of row 1 is row 2, and the old
  // row 3 moves to 4 with its copy at 5.
  auto lb = makeList(2, {"0|a", "1|b", "2|c", "3|d"}, {1, 3});
  lb->setCellTag(1, 1, 17);
  lb->setCellTag(3, 0, std::string("three"));
  lb->setCellBold(1, 0, true);
  gmDuplicateSelectedListBoxAction(lb.get());
  EXPECT_EQ(dump(*lb), Rows({"0|a", "1|b *", "1|b", "2|c", "3|d *", "3|d"}));
  EXPECT_EQ(tagInt(lb->CellTag(2, 1)), 17);
  EXPECT_EQ(tagText(lb->CellTag(5, 0)), "three");
  EXPECT_FALSE(lb->CellBold(2, 0));  // bold is not copied
  EXPECT_TRUE(lb->CellBold(1, 0));
}

TEST(ListBoxActions, DuplicateCurrentRowAndNothingWithoutOne) {
  auto lb = makeList(2, {"0|a", "1|b"}, {0}, false);
  lb->setCellTag(0, 1, std::string("t"));
  gmDuplicateSelectedListBoxAction(lb.get());
  EXPECT_EQ(dump(*lb), Rows({"0|a *", "0|a", "1|b"}));
  EXPECT_EQ(tagText(lb->CellTag(1, 1)), "t");

  // With no current row the duplicate does nothing, so the count stays at the three rows made
  // above.
  lb->setListIndex(-1);
  gmDuplicateSelectedListBoxAction(lb.get());
  EXPECT_EQ(lb->ListCount(), 3);
}

// --- Select all, deselect all ---------------------------------------------------------

TEST(ListBoxActions, SelectAllSwitchesToMultipleForGood) {
  // Select all turns a single-selection list into a multiple-selection one. Deselect all clears
  // every row and the current index but leaves the list in multiple mode.
  auto lb = makeList(1, {"0", "1", "2"}, {}, false);
  gmSelectAllAction(lb.get());
  EXPECT_EQ(lb->SelCount(), 3);
  EXPECT_EQ(lb->selectionType(), ListBoxData::SelectionType::Multiple);
  gmDeselectAllAction(lb.get());
  EXPECT_EQ(lb->SelCount(), 0);
  EXPECT_EQ(lb->ListIndex(), -1);
  EXPECT_EQ(lb->selectionType(), ListBoxData::SelectionType::Multiple);
}

TEST(ListBoxActions, SelectAllOnAnEmptyListChangesNothing) {
  // On an empty list select all has no rows to select and leaves single selection as it was.
  auto lb = makeList(1, {}, {}, false);
  gmSelectAllAction(lb.get());
  EXPECT_EQ(lb->selectionType(), ListBoxData::SelectionType::Single);
}

TEST(ListBoxActions, DeselectEntriesKeepsSingleSelectionMode) {
  auto lb = makeList(1, {"0", "1"}, {1}, false);
  // Passing false deselects every row, but unlike select all it never changes the selection mode.
  gmSelectAllListboxEntries(lb.get(), false);
  EXPECT_EQ(lb->SelCount(), 0);
  EXPECT_EQ(lb->selectionType(), ListBoxData::SelectionType::Single);
}

// One yield per row, four here, and a single change notice however many rows get selected.
TEST(ListBoxActions, SelectAllYieldsPerRowAndReportsOnce) {
  test::ScopedScriptedUi ui;
  auto lb = makeList(1, {"0", "1", "2", "3"}, {});
  int changes = 0;
  lb->addListener([&](const ListBoxChange& c) {
    if (c.kind == ListBoxChange::Kind::SelectionChanged) ++changes;
  });
  gmSelectAllAction(lb.get());
  EXPECT_EQ(ui.yields, 4);
  EXPECT_EQ(changes, 1);
}

// --- Mouse wheel -------------------------------------------------------------------------

struct WheelCase {
  int32_t rows;
  int32_t current;
  int32_t delta;
  int32_t expected;
};

class WheelTest : public ::testing::TestWithParam<WheelCase> {};

// Each call moves one row in the direction of delta's sign, whatever its size: from 1 with +3 the
// list goes to 2, and from 3 with -7 it goes to 2. Past the last row it wraps to 0, and before row
// 0 it wraps to the last. With no current row, +1 lands on 0 and -1 on the last row. A zero delta
// keeps a current row where it is, and an empty list stays at -1. The action reports true every
// time.
TEST_P(WheelTest, MovesOneRowAndWraps) {
  const WheelCase& c = GetParam();
  Rows rows;
  for (int32_t i = 0; i < c.rows; ++i) rows.push_back(std::to_string(i));
  auto lb = makeList(1, rows, {});
  lb->setListIndex(c.current);
  EXPECT_TRUE(gmMouseWheelListBoxAction(lb.get(), c.delta));
  EXPECT_EQ(lb->ListIndex(), c.expected);
  EXPECT_LE(lb->SelCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(ListBoxActions, WheelTest,
                         ::testing::Values(WheelCase{5, -1, 1, 0}, WheelCase{5, 4, 1, 0},
                                           WheelCase{5, 0, -1, 4}, WheelCase{5, -1, -1, 4},
                                           WheelCase{5, 1, 3, 2}, WheelCase{5, 2, 0, 2},
                                           WheelCase{5, 3, -7, 2}, WheelCase{1, -1, 1, 0},
                                           WheelCase{1, -1, -1, 0}, WheelCase{1, -1, 0, 0},
                                           WheelCase{0, -1, 1, -1}, WheelCase{5, -1, 0, -1}));

// After the move the new row is the only selected one, even when several were selected before.
TEST(ListBoxActions, WheelMakesTheNewRowTheOnlySelectedOne) {
  auto lb = makeList(1, {"0", "1", "2"}, {0, 1});
  gmMouseWheelListBoxAction(lb.get(), 1);
  EXPECT_EQ(dump(*lb), Rows({"0", "1 *", "2"}));
}

// --- Row background --------------------------------------------------------------------

struct PaintCase {
  const char* name;
  int32_t row;
  bool selected;
  bool difference;
  // Whether the anchor picture is drawn at the row's right side.
  bool anchor;
  // Expected return value, which is true only when a fill or the selected-row bar was drawn.
  bool result;
  // Drawing calls as the recording surface logs them, in order.
  std::vector<std::string> calls;
};

class PaintTest : public ::testing::TestWithParam<PaintCase> {};

// Even rows get the full stripe fill from 0,0, and a selected row gets the bar picture instead.
// The difference mark is a fill in the second colour, inset one pixel on each side (48x16 in a
// 50x18 row). The anchor picture comes last, at x 38, with 12 reserved. Rows below 0 or at the row
// count draw nothing and return false.
TEST_P(PaintTest, DrawsBaseThenMarks) {
  const PaintCase& c = GetParam();
  auto lb = makeList(2, {"0", "1", "2", "3"}, {});
  if (c.selected) lb->setSelected(c.row, true);
  RecordingSurface g;
  // The first colour is used for the stripe and the second for the difference mark.
  const StripedRowColors colors{0xECF3FE, 0xE4020E};
  EXPECT_EQ(gmPaintStripedRowBackground(lb.get(), &g, c.row, c.difference, c.anchor, colors),
            c.result);
  EXPECT_EQ(g.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    ListBoxActions, PaintTest,
    ::testing::Values(
        PaintCase{"EvenUnselectedIsStriped", 0, false, false, false, true, {"fill 0,0 50x18 ECF3FE"}},
        PaintCase{"OddUnselectedIsLeftToTheList", 1, false, false, false, false, {}},
        PaintCase{"OddWithDifferenceMark", 1, false, true, false, true, {"fill 1,1 48x16 E4020E"}},
        PaintCase{"SelectedWithBothMarks", 3, true, true, true, true,
                  {"picture imageSelectedRowBar 0,0", "fill 1,1 48x16 E4020E",
                   "picture blackanchorformenu 38,0", "reserve 12"}},
        PaintCase{"OddWithAnchorOnly", 1, false, false, true, false,
                  {"picture blackanchorformenu 38,0", "reserve 12"}},
        PaintCase{"RowBelowZero", -1, false, true, true, false, {}},
        PaintCase{"RowAtTheCount", 4, false, true, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing surface or a missing list makes the painter return false without a single drawing
// call.
TEST(ListBoxActions, PainterWithoutSurfaceOrListDrawsNothing) {
  auto lb = makeList(1, {"0"}, {});
  RecordingSurface g;
  const StripedRowColors colors{1, 2};
  EXPECT_FALSE(gmPaintStripedRowBackground(lb.get(), nullptr, 0, true, true, colors));
  EXPECT_FALSE(gmPaintStripedRowBackground(nullptr, &g, 0, true, true, colors));
  EXPECT_TRUE(g.calls.empty());
}
