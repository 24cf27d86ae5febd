/*
 * Tests the undo store, the list-box tasks, the change mark and the edits and checks of a BTD
 * document. Most tests load a fresh document with loadRows, so it starts clean with no undo step.
 * They then drive it through the same calls the window makes, with a ScopedScriptedUi in place
 * where a call might ask or tell the user something. The undo store keeps a single step: either
 * the whole list or one row. The tests check that only the last step can be undone, and only until
 * another list edit discards it.
 */
#include <gtest/gtest.h>

#include "btd/BTDDocument.h"
#include "btd/BTDDocumentTestSupport.h"
#include "core/Clipboard.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

using Names = std::vector<std::string>;

namespace {
// rfind starting at position 0 can only match at the very start, so this is a prefix test; an
// empty prefix always matches.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

TEST(BTDUndoStore, KeepsCellsWithTabsAndLineEndsExactly) {
  ListBoxData list(5);
  // The middle row holds a tab, a CR LF pair, an empty cell, a lone CR and an LF, so a snapshot
  // that split or joined cells on these characters would not give them back unchanged.
  const VLRow tricky{"a\tb", "1\r\n2", "", "\r", "x\ny"};
  for (int r = 0; r < 3; ++r) {
    const int32_t row = list.AddRow();
    for (int c = 0; c < 5; ++c) list.setCell(row, c, r == 1 ? tricky[c] : "c" + std::to_string(c));
  }
  BTDUndoStore undo;
  undo.storeAllRows(list);
  EXPECT_EQ(undo.line(), BTDUndoStore::kWholeList);
  list.DeleteAllRows();
  list.AddRow("other");
  // The list is replaced and given a selection before the restore, so the test can check that the
  // restore sets the rows back and leaves nothing selected.
  list.setSelected(0, true);
  ASSERT_TRUE(undo.restore(list));
  ASSERT_EQ(list.ListCount(), 3);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(list.Cell(1, c), tricky[c]) << c;
  EXPECT_EQ(list.Cell(2, 4), "c4");
  EXPECT_EQ(list.SelCount(), 0);
  // A restore uses up the snapshot, so a second restore returns false.
  EXPECT_FALSE(undo.available());
  EXPECT_FALSE(undo.restore(list));  // one level only

  undo.storeRow(list, 1);
  EXPECT_EQ(undo.line(), 1);
  list.RemoveRow(1);
  ASSERT_TRUE(undo.restore(list));
  for (int c = 0; c < 5; ++c) EXPECT_EQ(list.Cell(1, c), tricky[c]) << c;
}

TEST(BTDUndoStore, OneRowComesBackAtItsIndexOrAtTheEnd) {
  ListBoxData list(5);
  for (int r = 0; r < 9; ++r) list.AddRow("r" + std::to_string(r));
  BTDUndoStore undo;
  undo.storeRow(list, 7);
  // The list has rows 0 to 8, so index 9 is out of range.
  undo.storeRow(list, 9);  // no such row: the old snapshot stays
  EXPECT_EQ(undo.line(), 7);
  while (list.ListCount() > 3) list.RemoveRow(0);
  undo.restore(list);
  ASSERT_EQ(list.ListCount(), 4);
  EXPECT_EQ(list.Cell(3, 0), "r7");
}

// The list tasks on a five-row list; rows are told by name.
TEST(BTDDocumentTasks, TaskTable) {
  // Tasks 0 to 3 add above, add below, duplicate and delete. acts is the task's return value and
  // also the change mark the test expects afterwards; undoLine is what undo().line() must report
  // after the task.
  struct Case {
    const char* what;
    int task;
    std::vector<int32_t> selected;
    bool acts;
    Names after;
    int32_t undoLine;
  };
  const Case cases[] = {
      {"add above row 2", 0, {2}, true, {"r0", "r1", "", "r2", "r3", "r4"}, -1},
      {"add at the end without a row", 0, {}, true, {"r0", "r1", "r2", "r3", "r4", ""}, -1},
      {"add below row 0", 1, {0}, true, {"r0", "", "r1", "r2", "r3", "r4"}, -1},
      {"add below the last row", 1, {4}, true, {"r0", "r1", "r2", "r3", "r4", ""}, -1},
      {"duplicate rows 1 and 3", 2, {1, 3}, true, {"r0", "r1", "r1", "r2", "r3", "r3", "r4"}, -99},
      {"duplicate one row", 2, {2}, true, {"r0", "r1", "r2", "r2", "r3", "r4"}, -99},
      {"duplicate nothing", 2, {}, false, {"r0", "r1", "r2", "r3", "r4"}, -1},
      {"delete rows 0 and 4", 3, {0, 4}, true, {"r1", "r2", "r3"}, -99},
      {"delete row 1", 3, {1}, true, {"r0", "r2", "r3", "r4"}, 1},
      {"delete nothing", 3, {}, false, {"r0", "r1", "r2", "r3", "r4"}, -1},
  };
  for (const Case& c : cases) {
    ScopedScriptedUi ui;
    BTDDocument doc;
    loadRows(doc, numberedRows(5));
    for (int32_t r : c.selected) doc.vls().setSelected(r, true);
    // Each case uses a new document, so the selection and undo step of one case cannot leak into
    // the next.
    EXPECT_EQ(doc.ThisListBoxTask(c.task), c.acts) << c.what;
    EXPECT_EQ(names(doc), c.after) << c.what;
    EXPECT_EQ(doc.undo().line(), c.undoLine) << c.what;
    EXPECT_EQ(doc.changed(), c.acts) << c.what;
  }
}

TEST(BTDDocumentTasks, DuplicatingRowsOneAndThreeThenUndo) {
  ScopedScriptedUi ui;
  BTDDocument doc;
  loadRows(doc, numberedRows(5));
  // Copied before the task so the restore can be compared with every cell of every row.
  const auto before = doc.rows();
  doc.vls().setSelected(1, true);
  doc.vls().setSelected(3, true);
  ASSERT_TRUE(doc.ThisListBoxTask(2));
  EXPECT_EQ(names(doc), (Names{"r0", "r1", "r1", "r2", "r3", "r3", "r4"}));
  // The copy goes directly below its source and matches it in all five columns, not only in the
  // name.
  EXPECT_EQ(doc.rows()[2], before[1]);  // every cell copied
  ASSERT_TRUE(doc.RestoreFromUndo());
  EXPECT_EQ(doc.rows(), before);
  EXPECT_TRUE(selectedRows(doc).empty());
  EXPECT_FALSE(doc.undoAvailable());
}

// When the current row is deleted, the row that moves up into its index becomes current.
TEST(BTDDocumentTasks, DeletingTheCurrentRowAndUndo) {
  ScopedScriptedUi ui;
  BTDDocument doc;
  loadRows(doc, numberedRows(3));
  doc.vls().setListIndex(1);
  ASSERT_TRUE(doc.ThisListBoxTask(3));
  EXPECT_EQ(names(doc), (Names{"r0", "r2"}));
  EXPECT_EQ(doc.vls().ListIndex(), 1);  // the former row 2
  EXPECT_EQ(doc.undo().line(), 1);
  ASSERT_TRUE(doc.RestoreFromUndo());
  EXPECT_EQ(doc.rows(), numberedRows(3));

  // The last row: the new last row becomes current. The only row: nothing.
  doc.vls().setListIndex(2);
  doc.ThisListBoxTask(3);
  EXPECT_EQ(doc.vls().ListIndex(), 1);
  loadRows(doc, numberedRows(1));
  doc.vls().setListIndex(0);
  doc.ThisListBoxTask(3);
  EXPECT_EQ(doc.vls().ListCount(), 0);
  EXPECT_EQ(doc.vls().ListIndex(), -1);
}

// After a delete keeps a snapshot of the whole list, each of these edits must discard it.
// Otherwise an undo would wipe out the edit along with the delete.
TEST(BTDDocumentTasks, ASnapshotNeverWipesOutLaterListEdits) {
  ScopedScriptedUi ui;
  ScopedMemoryClipboard clipboard;
  // One row of five tab-separated cells, for the paste case.
  clipboard.setText("p\t50\t1\t1\t-1");
  using Edit = void (*)(BTDDocument&);
  const std::pair<const char*, Edit> edits[] = {
      {"cell edit", [](BTDDocument& d) { d.vls().setCell(0, 0, "typed"), d.cellEditEnded(0, 0); }},
      {"add new VL", [](BTDDocument& d) { d.addNewVL(); }},
      {"add VL here", [](BTDDocument& d) { d.addVLAt(2, 2); }},
      {"points pop-up", [](BTDDocument& d) { d.vls().setListIndex(0), d.choosePoints("100  secondary target"); }},
      {"exit pop-up", [](BTDDocument& d) { d.vls().setListIndex(0), d.chooseExit("-3 (Allied Entry VL)"); }},
      {"VL dialog", [](BTDDocument& d) { d.StoreBackVL(d.vlForDialog(0, 1, 1), 0); }},
      {"row drag", [](BTDDocument& d) { d.vls().MoveRow(0, 1); }},
      {"paste", [](BTDDocument& d) { d.vls().deselectAll(), d.pasteRows(); }},
  };
  for (const auto& [what, edit] : edits) {
    BTDDocument doc;
    loadRows(doc, numberedRows(4));
    doc.vls().setSelected(1, true);
    doc.vls().setSelected(2, true);
    doc.ThisListBoxTask(3);  // keeps the whole list
    ASSERT_TRUE(doc.undoAvailable());
    edit(doc);
    EXPECT_FALSE(doc.undoAvailable()) << what;
    EXPECT_TRUE(doc.changed()) << what;
  }
}

// The delete puts r1 (at 1, 1) in row 0. The three canvas moves take it to (4,4), (5,4) and then
// (5,6); the last move decides the row, and a single undo goes back to before the first move.
TEST(BTDDocumentTasks, AnOverviewDragIsOneUndoStepThatMarksChanged) {
  BTDDocument doc;
  loadRows(doc, numberedRows(3));
  doc.vls().setListIndex(0);
  doc.ThisListBoxTask(3);  // an older step: the drag replaces it
  const std::vector<VLRow> before = doc.rows();
  doc.beginOverviewDrag();
  doc.SetMouseMegaFromCanvas(0, 4, 4);
  doc.SetMouseMegaFromCanvas(0, 5, 4);
  doc.SetMouseMegaFromCanvas(0, 5, 6);
  doc.endOverviewDrag();
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(doc.rows()[0], vlRow("r1", "50", "5", "6"));
  ASSERT_TRUE(doc.RestoreFromUndo());
  EXPECT_EQ(doc.rows(), before);  // back where the drag began, in one step
  EXPECT_FALSE(doc.undoAvailable());

  // A move to where the VL stands writes nothing and keeps no step; a move
  // outside a drag is a step of its own.
  loadRows(doc, numberedRows(3));
  // Row 2 of numberedRows(3) is r2 at (2, 1), so this move changes nothing.
  doc.SetMouseMegaFromCanvas(2, 2, 1);
  EXPECT_FALSE(doc.changed());
  EXPECT_FALSE(doc.undoAvailable());
  // Without beginOverviewDrag each move is its own step, so the undo after two moves only returns
  // to (7, 7).
  doc.SetMouseMegaFromCanvas(2, 7, 7);
  doc.SetMouseMegaFromCanvas(2, 8, 7);
  ASSERT_TRUE(doc.RestoreFromUndo());
  EXPECT_EQ(doc.rows()[2], vlRow("r2", "50", "7", "7"));
  // Nothing happens for no row.
  doc.SetMouseMegaFromCanvas(9, 1, 1);
  EXPECT_EQ(doc.vls().ListCount(), 3);
}

TEST(BTDDocumentTasks, UndoMarksChangedWhenTheListDiffersFromTheSavedOne) {
  ScopedScriptedUi ui;
  BTDDocument doc;
  loadRows(doc, numberedRows(3));
  doc.vls().setListIndex(0);
  doc.ThisListBoxTask(3);
  TempDir dir;
  // Saving clears the change mark while the delete's undo step remains.
  ASSERT_TRUE(doc.saveTo(dir.file("Hill.BTD"), 6, nullptr));
  ASSERT_FALSE(doc.changed());
  // The rows are compared with the saved file, not with the rows first read: the restored row is
  // missing from the file, so the mark is set.
  ASSERT_TRUE(doc.RestoreFromUndo());
  EXPECT_TRUE(doc.changed());  // the restored row is in no file

  // Back to the rows last read: the mark is left as it was.
  loadRows(doc, numberedRows(3));
  doc.vls().setListIndex(0);
  doc.ThisListBoxTask(3);
  ASSERT_TRUE(doc.RestoreFromUndo());
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(doc.rows(), numberedRows(3));
}

TEST(BTDDocumentTasks, TextSizeTasksStayWithinBounds) {
  BTDDocument doc;
  // Task 4 at size 1 leaves the size at 1, and task 5 raises it by one. Neither task counts as an
  // edit.
  doc.vls().setTextSize(1);
  doc.ThisListBoxTask(4);
  EXPECT_EQ(doc.vls().TextSize(), 1);
  doc.ThisListBoxTask(5);
  EXPECT_EQ(doc.vls().TextSize(), 2);
  EXPECT_FALSE(doc.changed());
}

TEST(BTDDocumentTasks, DragReorderModeLocksTheCells) {
  BTDDocument doc;
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(doc.vls().ColumnEditable(c));
  // Switching drag reorder on makes all five columns read-only, and switching it off makes them
  // editable again.
  doc.EnableDragReorderVL(true);
  EXPECT_TRUE(doc.dragReorder());
  for (int c = 0; c < 5; ++c) EXPECT_FALSE(doc.vls().ColumnEditable(c));
  doc.EnableDragReorderVL(false);
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(doc.vls().ColumnEditable(c));
  EXPECT_FALSE(doc.changed());
}

// The caption shows no count until the first MarkChanged. After that it keeps showing the count,
// even when a load clears the mark.
TEST(BTDDocumentChangeMark, CaptionCountsRowsAfterTheFirstMarking) {
  BTDDocument doc;
  EXPECT_EQ(doc.vlGroupCaption(), "Victory Locations");
  doc.MarkChanged(true);
  EXPECT_EQ(doc.vlGroupCaption(), "Victory Locations (0)");
  loadRows(doc, numberedRows(3));
  EXPECT_EQ(doc.vlGroupCaption(), "Victory Locations (3)");
  EXPECT_FALSE(doc.changed());
  int marks = 0;
  // The listener counts only ChangeMark events. Setting the axis briefing to its current text
  // still marks the document and fires the event once.
  doc.addListener([&](BTDDocumentEvent e) { marks += e == BTDDocumentEvent::ChangeMark; });
  doc.setField(BTDField::BriefingAxis, "Stay");  // the same text still counts
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(marks, 1);
}

TEST(BTDDocumentChangeMark, EveryEditMarksAndNothingElseDoes) {
  ScopedScriptedUi ui;
  using Op = void (*)(BTDDocument&);
  struct Case {
    const char* what;
    Op op;
    bool changed;
  };
  // A dismissed pop-up (empty choice), a "-" separator, a pop-up with no current row and a dialog
  // delete of a row that does not exist all write nothing, so none of them sets the mark.
  const Case cases[] = {
      {"field", [](BTDDocument& d) { d.setField(BTDField::Version, "1"); }, true},
      {"cell edit", [](BTDDocument& d) { d.cellEditEnded(0, 0); }, true},
      {"points chosen", [](BTDDocument& d) { d.vls().setListIndex(0), d.choosePoints("200  primary target"); }, true},
      {"pop-up dismissed", [](BTDDocument& d) { d.vls().setListIndex(0), d.choosePoints(""); }, false},
      {"separator", [](BTDDocument& d) { d.vls().setListIndex(0), d.chooseExit("-"); }, false},
      {"pop-up without row", [](BTDDocument& d) { d.chooseExit("-1 (no Exit VL)"); }, false},
      {"VL dialog delete", [](BTDDocument& d) { d.StoreBackVL(std::nullopt, 0); }, true},
      {"VL dialog delete of no row", [](BTDDocument& d) { d.StoreBackVL(std::nullopt, 9); }, false},
      {"overview move", [](BTDDocument& d) { d.SetMouseMegaFromCanvas(1, 2, 3); }, true},
      {"row drag", [](BTDDocument& d) { d.vls().MoveRow(2, 0); }, true},
      {"selection", [](BTDDocument& d) { d.vls().setSelected(1, true); }, false},
      {"mode switch", [](BTDDocument& d) { d.EnableDragReorderVL(true); }, false},
      {"checks", [](BTDDocument& d) { d.CheckAllCheckings(); }, false},
      {"copy", [](BTDDocument& d) { d.vls().setListIndex(0), d.copyRows(); }, false},
      {"select all", [](BTDDocument& d) { d.selectAllRows(); }, false},
  };
  for (const Case& c : cases) {
    BTDDocument doc;
    loadRows(doc, numberedRows(3));
    c.op(doc);
    EXPECT_EQ(doc.changed(), c.changed) << c.what;
  }
}

// Only the text before the first blank is written. "100  secondary target" writes "100", and "
// NoIndex" begins with a blank, so it writes an empty exit.
TEST(BTDDocumentEdits, PopUpChoicesWriteTheValueBeforeTheFirstBlank) {
  BTDDocument doc;
  loadRows(doc, numberedRows(2));
  doc.vls().setListIndex(1);
  EXPECT_TRUE(doc.choosePoints("100  secondary target"));
  EXPECT_EQ(doc.vls().Cell(1, 1), "100");
  EXPECT_TRUE(doc.choosePoints("50   tertiary target"));
  EXPECT_EQ(doc.vls().Cell(1, 1), "50");
  EXPECT_TRUE(doc.chooseExit("7    MapB"));
  EXPECT_EQ(doc.vls().Cell(1, 4), "7");
  EXPECT_TRUE(doc.chooseExit("-4 (Axis Entry VL)"));
  EXPECT_EQ(doc.vls().Cell(1, 4), "-4");
  EXPECT_TRUE(doc.chooseExit("    NoIndex"));  // an empty index: no exit
  EXPECT_EQ(doc.vls().Cell(1, 4), "");
  // Row 0 was never current, so it keeps its exit.
  EXPECT_EQ(doc.vls().Cell(0, 4), "-1");
}

TEST(BTDDocumentEdits, VLDialogRecordAndStoreBack) {
  ScopedScriptedUi ui;
  BTDDocument doc;
  // The name has one non-ASCII character. It takes two bytes in the row but one byte in the dialog
  // record, and the conversion works in both directions.
  loadRows(doc, {vlRow("Caf\xC3\xA9", "150", "2", "5", "")});
  // A click on the VL's tile: its values; on an empty tile: a new VL.
  const VictoryLocationClass vl = doc.vlForDialog(0, 2, 5);
  EXPECT_EQ(vl, (VictoryLocationClass{"Caf\xE9", 2, 5, 150, -1}));
  // Row -1 stands for an empty tile: the record takes the clicked tile, an empty name, 0 points
  // and exit -1.
  EXPECT_EQ(doc.vlForDialog(-1, 6, 7), (VictoryLocationClass{"", 6, 7, 0, -1}));
  EXPECT_EQ(doc.rowAtMega(2, 5), 0);
  EXPECT_FALSE(doc.rowAtMega(2, 6));
  EXPECT_EQ(doc.tileOfRow(0), std::pair(2, 5));
  EXPECT_FALSE(doc.tileOfRow(1));

  // Row -1 appends the record as a new row and does not replace one.
  doc.StoreBackVL(VictoryLocationClass{"New\xE9", 6, 7, 100, -3}, -1);
  ASSERT_EQ(doc.vls().ListCount(), 2);
  EXPECT_EQ(doc.rows()[1], (VLRow{"New\xC3\xA9", "100", "6", "7", "-3"}));
  // Stored into an existing row, the checks run: -3 with 100 points.
  const auto messages = doc.StoreBackVL(VictoryLocationClass{"Gate", 2, 5, 100, 4}, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("'Gate', 'New\xC3\xA9'"), std::string::npos);
  // The test expects a map value of 4 for two 100-point VLs and 2 once one of them is deleted.
  EXPECT_EQ(doc.mapValue(), 4);  // two VLs of 100 points
  // The dialog's Delete: the row goes, and its points leave the map value.
  EXPECT_TRUE(doc.StoreBackVL(std::nullopt, 0).empty());
  EXPECT_EQ(doc.rows(), (std::vector<VLRow>{VLRow{"New\xC3\xA9", "100", "6", "7", "-3"}}));
  EXPECT_EQ(doc.mapValue(), 2);
}

TEST(BTDDocumentEdits, CellEditRunsTheChecksOfItsColumn) {
  BTDDocument doc;
  // An exit VL worth 100 points far from the border of a 10 x 8 map.
  loadRows(doc, {vlRow("Far", "100", "5", "4", "2")});
  // The name column runs no check, the points and x columns each give one message, and the exit
  // column gives both the value and the border message, value first.
  EXPECT_EQ(doc.cellEditEnded(0, 0).size(), 0u);
  EXPECT_EQ(doc.cellEditEnded(0, 1).size(), 1u);
  EXPECT_EQ(doc.cellEditEnded(0, 2).size(), 1u);
  const auto both = doc.cellEditEnded(0, 4);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_NE(both[0].find("wrong VL-Value"), std::string::npos);  // value points first
  // With both settings off, the exit column's checks give no message.
  BTDDocumentSettings off = doc.settings();
  off.checkValuePoints = false;
  off.checkExitBorder = false;
  doc.setSettings(off);
  EXPECT_TRUE(doc.cellEditEnded(0, 4).empty());
}

TEST(BTDDocumentChecks, InvalidPositionsAndExitsAreProblemsNotZero) {
  BTDDocument doc;
  // An x of "" or "x" becomes -1 in checkRows rather than 0, and an exit of "" or "abc" becomes
  // -1, which means no exit.
  loadRows(doc, {vlRow("a", "50", "", "3"), vlRow("b", "50", "x", "3"), vlRow("c", "50", "2", "3", ""),
                 vlRow("d", "100", "2", "3", "abc")});
  const auto rows = doc.checkRows();
  EXPECT_EQ(rows[0].xDeploy, -1);
  EXPECT_EQ(rows[1].xDeploy, -1);
  EXPECT_EQ(rows[2].exitToMap, -1);  // empty exit: no exit, so no exit check
  EXPECT_EQ(rows[3].exitToMap, -1);
  EXPECT_FALSE(doc.tileOfRow(0));
  EXPECT_EQ(doc.tileOfRow(2), std::pair(2, 3));
  // Rows a and b have no valid position, so they count as out of grid and are the rows that
  // RemoveAllVLsOutOfGrid removes.
  EXPECT_TRUE(doc.IsAnyOutOfGrid());
  EXPECT_TRUE(doc.CheckAllCheckings().empty());
  ASSERT_TRUE(doc.RemoveAllVLsOutOfGrid());
  EXPECT_EQ(names(doc), (Names{"c", "d"}));
}

TEST(BTDDocumentChecks, InformationTexts) {
  BTDDocument doc;
  loadRows(doc, numberedRows(3));
  EXPECT_TRUE(startsWith(doc.infoAboutNumberOfVLs(), "There are 3 VLs currently defined."));
  // The length is counted in characters, not bytes: this six-byte text counts as 3, and "Stay"
  // counts as 4.
  doc.setField(BTDField::BriefingAllied, "\xC3\xA9t\xC3\xA9");  // three characters
  EXPECT_TRUE(startsWith(doc.infoAboutBriefingTextLength(10),
                         "Length of Allied briefing text: 3 chars, length of Axis briefing text: 4 chars. "
                         "Current limit (of this tool) for briefing texts is: 10."));
  doc.setField(BTDField::MapIndex, "63");
  EXPECT_TRUE(startsWith(doc.infoAboutMapIndexNumber(), "Map index number can range"));
  // An empty map index gives the missing-or-invalid text instead of the range text.
  doc.setField(BTDField::MapIndex, "");
  EXPECT_TRUE(startsWith(doc.infoAboutMapIndexNumber(), "The map index number is missing or invalid. Map"));
  // loadRows gives the map no display name, so the size text has no quoted name. The value shown
  // is for three 50-point rows.
  doc.CheckMapValue();
  EXPECT_EQ(doc.mapSizeText(), "10x8 mega tiles.  Value=3pts.");
}
