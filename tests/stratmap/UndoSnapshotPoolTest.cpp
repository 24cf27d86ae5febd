// The undo snapshots kept from command to command: how many, how much room
// their journals keep, and that a document's run of edits records into the
// room the commands before it used.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "stratmap/CellEditing.h"
#include "stratmap/ListTasks.h"
#include "stratmap/StratMapEditFixture.h"
#include "stratmap/StratMapUndo.h"
#include "stratmap/UndoSnapshotPool.h"
#include "support/ScriptedUi.h"

namespace torvek {
namespace {

// A snapshot whose map-list journal recorded `cells` cell changes.
std::unique_ptr<StratMapSnapshot> recorded(UndoSnapshotPool& pool, int cells) {
  std::unique_ptr<StratMapSnapshot> s = pool.take();
  ListBoxData list(1);
  list.AddRow("0");
  list.setTextJournal(&s->journals[smIndex(SmList::SM)]);
  for (int i = 1; i <= cells; ++i) list.setCell(0, 0, std::to_string(i));
  list.setTextJournal(nullptr);
  return s;
}

size_t mapJournalRoom(const StratMapSnapshot& s) { return s.journals[smIndex(SmList::SM)].capacity().entries; }

TEST(UndoSnapshotPool, KeepsTwoSparesAtMost) {
  UndoSnapshotPool pool;
  std::vector<std::unique_ptr<StratMapSnapshot>> given;
  for (int i = 0; i < 3; ++i) {
    given.push_back(pool.take());
    given.back()->version = 100 + i;  // marks the snapshots given back
  }
  for (auto& s : given) pool.giveBack(std::move(s));
  pool.giveBack(nullptr);  // nothing to take back
  std::multiset<int32_t> versions;
  std::vector<std::unique_ptr<StratMapSnapshot>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(pool.take());
    versions.insert(held.back()->version);
  }
  EXPECT_EQ(versions, (std::multiset<int32_t>{0, 100, 101}));
}

// The need of a list is the most a command recorded there, halved with each
// command that recorded less; a spare keeps four times it.
TEST(UndoSnapshotPool, TheRoomKeptFollowsTheRecentCommands) {
  struct Case {
    std::vector<int> commands;  // cells each recorded
    size_t kept;
  };
  const std::vector<Case> cases = {
      {{}, 0},
      {{100}, 400},
      {{100, 10}, 200},
      {{100, 10, 10, 10}, 48},
      {{100, 10, 10, 10, 80}, 320},
      {{10, 100, 30}, 200},
  };
  for (const Case& c : cases) {
    UndoSnapshotPool pool;
    for (int cells : c.commands) pool.noteRecorded(*recorded(pool, cells));
    EXPECT_EQ(pool.kept(SmList::SM).entries, c.kept) << c.commands.size();
    EXPECT_EQ(pool.kept(SmList::SA).entries, 0u);
  }
}

TEST(UndoSnapshotPool, ALargeCommandsRoomStaysForLikeCommandsAndGoesAfterSmallOnes) {
  UndoSnapshotPool pool;
  std::unique_ptr<StratMapSnapshot> large = recorded(pool, 1000);
  const StratMapSnapshot* largeOne = large.get();
  const size_t room = mapJournalRoom(*large);
  pool.noteRecorded(*large);
  pool.noteRecorded(*recorded(pool, 5));  // one small command after it
  pool.giveBack(std::move(large));
  large = pool.take();
  ASSERT_EQ(large.get(), largeOne);
  EXPECT_TRUE(large->journals[smIndex(SmList::SM)].empty());
  EXPECT_EQ(mapJournalRoom(*large), room);

  for (int i = 0; i < 3; ++i) pool.noteRecorded(*recorded(pool, 5));
  pool.giveBack(std::move(large));
  large = pool.take();
  ASSERT_EQ(large.get(), largeOne);
  EXPECT_LE(mapJournalRoom(*large), pool.kept(SmList::SM).entries);
  EXPECT_LT(mapJournalRoom(*large), 1000u);
}

// A campaign of `maps` maps with an arrow from each, for edits that touch
// thousands of cells.
void fillCampaign(StratMapDocument& doc, int maps) {
  std::vector<std::string> rows, arrows, perMap;
  for (int m = 0; m < maps; ++m) {
    const std::string k = std::to_string(m), next = std::to_string((m + 1) % maps);
    rows.push_back(k + "|Map" + k + "|1|2|3|4|5|6||STRAMAPAREA|");
    arrows.push_back(k + "|Map" + k + "|" + next + "|Map" + next + "|1|2|3|4|" + k + next + "|STRAARROW|");
    perMap.push_back(k + "|Map" + k + "|1|2|3|4|SEMAP|");
  }
  test::setRows(doc, SmList::SM, rows);
  test::setRows(doc, SmList::SA, arrows);
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::Debrief}) test::setRows(doc, which, perMap);
}

// A map deleted from the middle and one added there again, over and over:
// after the first two commands each records into the journals of the one
// before the last, which already have the room it needs; a small edit
// after them records into that room too.
TEST(UndoSnapshotPool, ARunOfEditsRecordsIntoTheRoomOfTheCommandsBefore) {
  test::ScopedScriptedUi ui;
  StratMapDocument doc(0);
  fillCampaign(doc, 400);
  const auto arrowJournal = [&doc]() -> const TextJournal& {
    return doc.undoSnapshot()->journals[smIndex(SmList::SA)];
  };
  std::set<const StratMapSnapshot*> snapshots;
  std::vector<size_t> rooms;
  size_t used = 0;
  for (int i = 0; i < 12; ++i) {
    doc.list(SmList::SM).setListIndex(200);
    ThisListBoxTask(doc, SmList::SM, i % 2 ? kTaskAddAbove : kTaskDelete);
    ASSERT_NE(doc.undoSnapshot(), nullptr);
    snapshots.insert(doc.undoSnapshot());
    used = std::max(used, arrowJournal().size().entries);
    rooms.push_back(arrowJournal().capacity().entries);
  }
  ASSERT_GT(used, 400u);
  EXPECT_EQ(snapshots.size(), 2u);
  for (size_t i = 4; i < rooms.size(); ++i) EXPECT_EQ(rooms[i], rooms[i - 2]) << i;
  EXPECT_EQ(doc.list(SmList::SM).ListCount(), 400);

  editCell(doc, SmList::SM, 200, MapCol::Name, "Renamed");
  EXPECT_LT(arrowJournal().size().entries, 10u);
  EXPECT_GE(arrowJournal().capacity().entries, used);
}

}  // namespace
}  // namespace torvek
