// The one level of undo: what a snapshot holds, what Undo restores and
// marks, and how loading and saving take part.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <functional>

#include "stratmap/CellEditing.h"
#include "stratmap/ListSorting.h"
#include "stratmap/ListTasks.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapEditFixture.h"
#include "stratmap/StratMapUndo.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

namespace torvek {
namespace {

TEST(StratMapUndo, IsAvailableAfterASnapshotOfAnEmptyMapList) {
  StratMapDocument doc(0);
  // Only the arrow list has rows, so the map list is empty when the snapshot is taken.
  test::setRows(doc, SmList::SA, {"0|A|1|B"});
  // A new document has no snapshot, so nothing can be undone before the first one.
  EXPECT_FALSE(doc.undoAvailable());
  doc.CreateNewSnapshotForUndo();
  EXPECT_TRUE(doc.undoAvailable());
  doc.list(SmList::SA).DeleteAllRows();
  EXPECT_TRUE(doc.EditUndoAction());
  // rowsOf dumps every column of the arrow list, so the four cells set come back followed by the
  // list's seven remaining empty cells.
  EXPECT_EQ(test::rowsOf(doc, SmList::SA), std::vector<std::string>{"0|A|1|B|||||||"});
  EXPECT_FALSE(doc.EditUndoAction());  // used up: a second undo does nothing
}

TEST(StratMapUndo, RestoresTheFileAroundTheListsAndMarksTheDocumentChanged) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  doc.setPath("/maps/a/StratMap.txt");
  doc.setCommentBlock(3, "# arrows of A\r\n");
  doc.setScenarioEditorSide(0);
  {
    // What a load of another file changes.
    UndoableCommand load(doc, UndoableCommand::Kind::Load);
    doc.setPath("/maps/b/StratMap.txt");
    doc.setCommentBlock(3, "# arrows of B\r\n");
    doc.SetStratmapVersion(1);
    doc.setScenarioEditorSide(1);
    test::setRows(doc, SmList::SM, {"0|Other"});
    load.finish(false);
  }
  // Cleared here so that the check after the undo shows it was the undo that marked the document
  // changed.
  doc.MarkChanged(false);

  int availability = 0;
  // Registered after the load, so only notifications caused by the undo are counted. Exactly one
  // undo-availability change is expected.
  doc.addListener([&](const StratMapDocumentChange& c) {
    if (c.kind == StratMapDocumentChange::Kind::UndoAvailability) ++availability;
  });
  ASSERT_TRUE(doc.EditUndoAction());
  EXPECT_EQ(doc.path(), "/maps/a/StratMap.txt");
  EXPECT_EQ(doc.commentBlock(3), "# arrows of A\r\n");
  EXPECT_EQ(doc.version(), 0);
  EXPECT_TRUE(doc.autoSort());  // the box that went with version 0
  EXPECT_EQ(doc.scenarioEditorSide(), 0);
  EXPECT_EQ(test::viewOf(doc, SmList::SM), "0 Alpha 100; 1 Bravo 200; 2 Charlie 300; 3 Delta 400");
  // The restored state differs from the last loaded file, so the document counts as changed even
  // though it was marked unchanged before.
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(availability, 1);
}

// Here the version is the same before and after the undo, so the auto-sort box the user ticked
// after the snapshot stays ticked. Contrast the version-0 restore above, where the box is reset.
TEST(StratMapUndo, KeepsTheUsersBoxWhenTheVersionStays) {
  StratMapDocument doc(1);
  doc.CreateNewSnapshotForUndo();
  doc.setAutoSort(true);
  doc.EditUndoAction();
  EXPECT_TRUE(doc.autoSort());
}

TEST(StratMapUndo, CellsWithTabsAndLineEndsComeBackWhole) {
  StratMapDocument doc(0);
  // Row 0's name has a tab and its next cell a carriage return. Row 1 is all empty, which must
  // still come back as a row.
  test::setRows(doc, SmList::SM, {"0|a\tb|c\rd", "1||||||||||"});
  // A rectangle row whose cells are all empty must come back as one row and not be dropped.
  test::setRows(doc, SmList::RedCircle, {"|||"});
  const auto before = test::allCells(doc);
  doc.CreateNewSnapshotForUndo();
  doc.list(SmList::SM).DeleteAllRows();
  doc.list(SmList::RedCircle).DeleteAllRows();
  doc.EditUndoAction();
  EXPECT_EQ(test::allCells(doc), before);
  EXPECT_EQ(doc.list(SmList::RedCircle).ListCount(), 1);
}

TEST(StratMapUndo, RestoredRowsAreUnselectedPlainAndUntaggedAndTheGadgetListsNotCompared) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  ListBoxData& maps = doc.list(SmList::SM);
  // Bold, a tag and a selection are set before the snapshot, to show that none of them is
  // restored.
  maps.setCellBold(0, 1, true);
  maps.setCellTag(0, MapCol::Width, true);
  maps.setSelected(2, true);
  // Every list first gets a status other than the ones expected after undo, so the reset is
  // visible.
  for (SmList which : kAllSmLists) doc.setGdgStatus(which, GdgStatus::NoDifferences);
  doc.CreateNewSnapshotForUndo();
  doc.EditUndoAction();
  EXPECT_FALSE(maps.CellBold(0, 1));
  EXPECT_FALSE(maps.CellTag(0, MapCol::Width).has_value());
  EXPECT_EQ(maps.SelCount(), 0);
  for (SmList which : kAllSmLists) {
    // Despite its name, `gadgetList` is true for every list except Gadgets and RedCircle. Those
    // two must end as NoFile, and all the others as NotCompared.
    const bool gadgetList = which != SmList::Gadgets && which != SmList::RedCircle;
    EXPECT_EQ(doc.gdgStatus(which), gadgetList ? GdgStatus::NotCompared : GdgStatus::NoFile)
        << listControlName(which);
  }
}

TEST(StratMapUndo, AnEditThatCannotBeUndoneEmptiesTheUndo) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  doc.CreateNewSnapshotForUndo();
  // Discards the snapshot just made, so Undo then has nothing to restore.
  doc.EmptyAllUndo();
  EXPECT_FALSE(doc.undoAvailable());
  EXPECT_FALSE(doc.EditUndoAction());
}

TEST(StratMapUndo, ADraggedRowCanBeUndone) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  const auto before = test::allCells(doc);
  // No snapshot is taken by hand: moving the row must itself mark the document changed and leave
  // something to undo.
  doc.list(SmList::SM).MoveRow(3, 0);
  EXPECT_TRUE(doc.changed());
  ASSERT_TRUE(doc.EditUndoAction());
  EXPECT_EQ(test::allCells(doc), before);
}

TEST(StratMapUndo, ALoadCanBeUndoneAndAFailedOneLeavesTheUndoAlone) {
  test::ScopedScriptedUi ui;
  StratMapDocument doc(0);
  test::fillFixture(doc);
  doc.setPath("/nowhere/old.txt");
  doc.CreateNewSnapshotForUndo();
  const StratMapSnapshot* held = doc.undoSnapshot();
  // The missing file makes the load fail. The held snapshot must be the same object afterwards, so
  // the earlier undo still stands.
  EXPECT_TRUE(loadStratMapCommand(doc, "/nowhere/missing.txt").has_value());
  EXPECT_EQ(doc.undoSnapshot(), held);

  ASSERT_FALSE(loadStratMapCommand(doc, test::fixturePath("campaign-v0.txt")).has_value());
  // A successful load leaves the document unchanged and points it at the fixture's path. Undo then
  // returns the old path and lists and marks the document changed.
  EXPECT_FALSE(doc.changed());
  EXPECT_NE(doc.path(), "/nowhere/old.txt");
  ASSERT_TRUE(doc.EditUndoAction());
  EXPECT_EQ(doc.path(), "/nowhere/old.txt");
  EXPECT_EQ(test::viewOf(doc, SmList::SM), "0 Alpha 100; 1 Bravo 200; 2 Charlie 300; 3 Delta 400");
  EXPECT_TRUE(doc.changed());
}

TEST(StratMapUndo, SavingRenumbersAsOneCommandThatUndoTakesBack) {
  test::ScopedScriptedUi ui;
  test::TempDir dir;
  StratMapDocument doc(0);
  test::fillFixture(doc);
  doc.list(SmList::SM).MoveRow(3, 0);  // Delta dragged to the top, not yet renumbered
  const auto dragged = test::allCells(doc);
  const std::string path = dir.path() + "/StratMap.txt";
  // The save renumbers the maps in their dragged order, so Delta becomes map 0. That renumbering
  // and the save form one command, and one undo takes it back.
  ASSERT_FALSE(saveStratMapCommand(doc, path).has_value());
  EXPECT_FALSE(doc.changed());
  EXPECT_EQ(test::viewOf(doc, SmList::SM), "0 Delta 400; 1 Alpha 100; 2 Bravo 200; 3 Charlie 300");
  ASSERT_TRUE(doc.EditUndoAction());
  EXPECT_EQ(test::allCells(doc), dragged);
  // The lists go back, the file saved to stays the document's.
  EXPECT_EQ(doc.path(), path);

  // A second save of lists already in file order changes nothing, so the
  // earlier undo stays.
  ASSERT_FALSE(saveStratMapCommand(doc, path).has_value());
  // Set without a snapshot. The snapshot taken next then holds 123, and the edit after it makes
  // 124 the undoable change.
  doc.list(SmList::SM).setCell(0, MapCol::X, "123");
  doc.CreateNewSnapshotForUndo();
  doc.list(SmList::SM).setCell(0, MapCol::X, "124");
  const StratMapSnapshot* held = doc.undoSnapshot();
  // The maps are already in file order, so this save changes no cells. It must leave the snapshot
  // just taken in place instead of replacing it.
  ASSERT_FALSE(saveStratMapCommand(doc, path).has_value());
  EXPECT_EQ(doc.undoSnapshot(), held);
}

// Load StratMap.txt, delete a map, "Save as" other.txt (removing the arrows
// that lost their map), Undo: the arrows come back, and the document stays
// other.txt's, so that the next Save leaves StratMap.txt as the user kept it.
TEST(StratMapUndo, AnUndoAfterSaveAsStaysWithTheFileSavedTo) {
  test::ScopedScriptedUi ui;
  test::TempDir dir;
  const std::string original = dir.file("StratMap.txt");
  const std::string other = dir.file("other.txt");
  // The fixture's bytes, kept to prove at the end that StratMap.txt was never written again.
  const std::string kept = test::fixture("campaign-v0.txt");
  test::writeFile(original, kept);
  StratMapDocument doc(0);
  ASSERT_FALSE(loadStratMapCommand(doc, original).has_value());
  doc.list(SmList::SM).setListIndex(2);
  doc.list(SmList::SM).setSelected(2, true);
  ThisListBoxTask(doc, SmList::SM, kTaskDelete);
  ASSERT_EQ(doc.list(SmList::SM).ListCount(), 2);
  const int32_t arrows = doc.list(SmList::SA).ListCount();
  ASSERT_FALSE(saveStratMapCommand(doc, other, true).has_value());
  ASSERT_EQ(doc.path(), other);
  // Fewer arrows after the save shows that arrows left without their map were removed during it.
  ASSERT_LT(doc.list(SmList::SA).ListCount(), arrows);

  ASSERT_TRUE(doc.EditUndoAction());
  EXPECT_EQ(doc.list(SmList::SA).ListCount(), arrows);
  // Undo brings the arrows back, but the document still belongs to other.txt.
  EXPECT_EQ(doc.path(), other);
  EXPECT_TRUE(doc.changed());
  ASSERT_FALSE(saveStratMapCommand(doc, doc.path(), true).has_value());
  // The second save went to other.txt, so StratMap.txt still holds the fixture's bytes.
  EXPECT_EQ(test::readFile(original), kept);
  StratMapDocument back(0);
  ASSERT_FALSE(back.load(other).has_value());
  EXPECT_EQ(back.list(SmList::SM).ListCount(), 2);
}

// The snapshots are kept from command to command: a load's snapshot, which
// holds the file loaded before, must not bring that file back when a later
// command reuses it.
TEST(StratMapUndo, ASnapshotReusedAfterALoadKeepsNoPath) {
  test::ScopedScriptedUi ui;
  test::TempDir dir;
  const std::string first = dir.file("first.txt");
  const std::string second = dir.file("StratMap.txt");
  test::writeFile(first, test::fixture("campaign-v0.txt"));
  test::writeFile(second, test::fixture("campaign-v0.txt"));
  StratMapDocument doc(0);
  ASSERT_FALSE(loadStratMapCommand(doc, first).has_value());
  // After two loads the reused snapshot once held first.txt's path. Each delete and undo below
  // must keep the second file's path.
  ASSERT_FALSE(loadStratMapCommand(doc, second).has_value());
  for (int edit = 0; edit < 4; ++edit) {
    doc.list(SmList::SM).setListIndex(2);
    doc.list(SmList::SM).setSelected(2, true);
    ThisListBoxTask(doc, SmList::SM, kTaskDelete);
    ASSERT_EQ(doc.list(SmList::SM).ListCount(), 2);
    ASSERT_TRUE(doc.EditUndoAction());
    EXPECT_EQ(doc.path(), second) << "after edit " << edit;
  }
}

// Delete Alpha, which arrow "Charlie > Alpha" ends at: its end map is
// emptied, and the writer cannot write such an arrow. The arrows stand in
// reverse order, so a save would sort them.
TEST(StratMapUndo, ARefusedSaveLeavesTheDocumentItsHiddenCellsAndTheUndo) {
  test::ScopedScriptedUi ui;
  test::TempDir dir;
  StratMapDocument doc(0);
  test::fillFixture(doc);
  std::vector<std::string> arrows = test::rowsOf(doc, SmList::SA);
  // Reversed so that a save would have to sort the arrows. That shows a refused save leaves the
  // rows in the order they stood.
  std::reverse(arrows.begin(), arrows.end());
  test::setRows(doc, SmList::SA, arrows);
  const auto before = test::allCells(doc);
  doc.list(SmList::SM).setListIndex(0);
  ThisListBoxTask(doc, SmList::SM, kTaskDelete);
  const auto deleted = test::allCells(doc);
  const StratMapSnapshot* held = doc.undoSnapshot();
  ASSERT_NE(held, nullptr);
  // A gadget picture, which a save's renumbering would drop.
  doc.list(SmList::SEMAP).setCellTag(1, RectCol::GdgOffset, std::any(7));

  const std::string path = dir.file("StratMap.txt");
  const std::optional<StratMapError> error = saveStratMapCommand(doc, path);
  ASSERT_TRUE(error);
  // Row 3, 1-based, is the reversed arrow list's row for the arrow whose end map was Alpha, now
  // emptied by the delete.
  EXPECT_EQ(error->message, "Nothing was saved: the arrow list, row 3: the end map has no map number.");
  EXPECT_EQ(test::allCells(doc), deleted);
  EXPECT_TRUE(doc.list(SmList::SEMAP).CellTag(1, RectCol::GdgOffset).has_value());
  EXPECT_EQ(doc.undoSnapshot(), held);
  EXPECT_TRUE(doc.changed());
  // The refused save set no path, left the snapshot taken by the delete in place, and wrote no
  // file.
  EXPECT_EQ(doc.path(), "");
  EXPECT_FALSE(std::filesystem::exists(path));

  ASSERT_TRUE(doc.EditUndoAction());
  // The held snapshot still belongs to the delete, so undo returns the cells as they were before
  // it.
  EXPECT_EQ(test::allCells(doc), before);
}

// Undo puts back only what a command changed, and yet every cell of every
// list, hidden columns and lists on other pages included, is as it was.
TEST(StratMapUndo, EveryCommandComesBackWholeFromWhatItChanged) {
  struct Case {
    const char* what;
    std::function<void(StratMapDocument&)> command;
  };
  auto task = [](SmList list, int32_t row, int32_t code) {
    return [=](StratMapDocument& doc) {
      doc.list(list).setListIndex(row);
      ThisListBoxTask(doc, list, code);
    };
  };
  const std::vector<Case> cases = {
      {"add a map above", task(SmList::SM, 1, kTaskAddAbove)},
      {"add a map at the end", task(SmList::SM, 3, kTaskAddBelow)},
      {"delete a map with its arrows and rows", task(SmList::SM, 1, kTaskDelete)},
      {"delete an arrow", task(SmList::SA, 2, kTaskDelete)},
      {"duplicate an arrow", task(SmList::SA, 0, kTaskDuplicate)},
      {"add a naval row", task(SmList::NavalAllied, 0, kTaskAddBelow)},
      {"rename a map", [](StratMapDocument& doc) { editCell(doc, SmList::SM, 1, MapCol::Name, "Renamed"); }},
      {"sort by name backwards, renumber and sort all", [](StratMapDocument& doc) {
         // The three steps share one command, so the single undo below must take all of them back
         // together.
         UndoableCommand command(doc);
         doc.list(SmList::SM).SortByColumn(MapCol::Name, -1);
         Renumbering(doc);
         SortBeforeSave(doc);
       }},
  };
  for (const Case& c : cases) {
    StratMapDocument doc(0);
    test::fillFixture(doc);
    // A tag on a map row. Undo must clear it, while every cell comes back.
    doc.list(SmList::SM).setCellTag(2, MapCol::GdgOffset, std::string("a picture"));
    const auto before = test::allCells(doc);
    c.command(doc);
    // Each command must change some cell, so that the undo check below tests something.
    EXPECT_NE(test::allCells(doc), before) << c.what;
    ASSERT_TRUE(doc.EditUndoAction()) << c.what;
    EXPECT_EQ(test::allCells(doc), before) << c.what;
    EXPECT_FALSE(doc.list(SmList::SM).CellTag(2, MapCol::GdgOffset).has_value()) << c.what;
  }
}

// The snapshots and their journals are used again from command to command:
// whatever the commands before recorded, Undo takes back the last one, and
// only it.
TEST(StratMapUndo, JournalsUsedAgainTakeBackOnlyTheLastCommand) {
  test::ScopedScriptedUi ui;
  auto task = [](SmList list, int32_t row, int32_t code) {
    return [=](StratMapDocument& doc) {
      doc.list(list).setListIndex(row);
      ThisListBoxTask(doc, list, code);
    };
  };
  const std::vector<std::function<void(StratMapDocument&)>> commands = {
      task(SmList::SM, 1, kTaskAddAbove),
      [](StratMapDocument& doc) { editCell(doc, SmList::SM, 1, MapCol::Name, "Renamed"); },
      task(SmList::SA, 0, kTaskDuplicate),
      task(SmList::SM, 2, kTaskDelete),
      task(SmList::NavalAllied, 0, kTaskAddBelow),
      task(SmList::SM, 0, kTaskDelete),
  };
  StratMapDocument doc(0);
  test::fillFixture(doc);
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < commands.size(); ++i) {
      const auto before = test::allCells(doc);
      commands[i](doc);
      const auto after = test::allCells(doc);
      // The documents build up from round to round and command to command. Each command must still
      // change some cell, undo must return exactly `before`, and running the command again must
      // give `after` again.
      ASSERT_NE(after, before) << round << " " << i;
      ASSERT_TRUE(doc.EditUndoAction());
      EXPECT_EQ(test::allCells(doc), before) << round << " " << i;
      commands[i](doc);
      EXPECT_EQ(test::allCells(doc), after) << round << " " << i;
    }
  }
}

TEST(StratMapUndo, AListTheCommandLeftAloneHearsNothingOfTheUndo) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  std::vector<ListBoxChange::Kind> heard;
  // The Gadgets list is never touched by the rename, so neither the edit nor its undo may notify
  // its listener.
  doc.list(SmList::Gadgets).addListener([&](const ListBoxChange& c) { heard.push_back(c.kind); });
  editCell(doc, SmList::SM, 1, MapCol::Name, "Renamed");
  ASSERT_TRUE(doc.EditUndoAction());
  EXPECT_TRUE(heard.empty());
  // Row 1's name goes back to the fixture's "Bravo".
  EXPECT_EQ(doc.list(SmList::SM).Cell(1, MapCol::Name), "Bravo");
}

}  // namespace
}  // namespace torvek
