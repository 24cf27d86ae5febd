// The Save command once the destination is known: the question about arrows
// that lost their map, and what the user is told when nothing was saved.

#include "stratmap/StratMapSaveCommand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "stratmap/ListTasks.h"
#include "stratmap/StratMapEditFixture.h"
#include "stratmap/StratMapReader.h"
#include "stratmap/StratMapUndo.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

namespace torvek {
namespace {

using Strings = std::vector<std::string>;

// Bravo deleted: the arrows from Alpha and from Delta that ended there keep
// their end map's name but lose its number; the arrow from Charlie to Alpha
// stays whole.
void deleteBravo(StratMapDocument& doc) {
  test::fillFixture(doc);
  doc.list(SmList::SM).setListIndex(1);
  ThisListBoxTask(doc, SmList::SM, kTaskDelete);
  ASSERT_EQ(test::viewOf(doc, SmList::SA), "0> Alpha/Bravo 500 STRAARROW00; 1>0 Charlie/Alpha 530 STRAARROW01; "
                                           "2> Delta/Bravo 540 STRAARROW02");
}

TEST(StratMapSaveCommand, ArrowsWithoutAMapAreRemovedOnlyWhenTheUserSaysYes) {
  test::ScopedScriptedUi ui;
  test::TempDir dir;
  StratMapDocument doc(0);
  deleteBravo(doc);
  const auto deleted = test::allCells(doc);
  const StratMapSnapshot* held = doc.undoSnapshot();
  const std::string path = dir.file("StratMap.txt");
  const std::string question =
      "2 arrows have no start or end map (their map was deleted). Remove these arrows and save?";

  ui.yesNoAnswers = {false};
  EXPECT_FALSE(SaveStratMapTXT(doc, path));
  EXPECT_EQ(ui.questions, Strings{question});
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(test::allCells(doc), deleted);
  EXPECT_EQ(doc.undoSnapshot(), held);
  EXPECT_TRUE(doc.changed());
  EXPECT_FALSE(std::filesystem::exists(path));

  ui.yesNoAnswers = {true};
  EXPECT_TRUE(SaveStratMapTXT(doc, path));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(doc.changed());
  EXPECT_EQ(test::viewOf(doc, SmList::SA), "1>0 Charlie/Alpha 530 STRAARROW00");
  StratMapReadResult back = readStratMap(test::readFile(path), 0, "StratMap.txt");
  ASSERT_TRUE(back.document);
  EXPECT_EQ(test::viewOf(*back.document, SmList::SA), "1>0 Charlie/Alpha 530 STRAARROW00");

  // One undo brings the arrows back, as they were before the save.
  ASSERT_TRUE(doc.EditUndoAction());
  EXPECT_EQ(test::allCells(doc), deleted);
}

TEST(StratMapSaveCommand, ArrowsWithTheirMapsAskNothing) {
  test::ScopedScriptedUi ui;
  test::TempDir dir;
  StratMapDocument doc(0);
  test::fillFixture(doc);
  EXPECT_TRUE(SaveStratMapTXT(doc, dir.file("StratMap.txt")));
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(doc.list(SmList::SA).ListCount(), 5);
}

// What failed, and the system's reason after it.
TEST(StratMapSaveCommand, AFailedSaveSaysWhatFailedAndWhy) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.file("folder"));
  test::writeFile(dir.file("folder/keep"), "kept");
  test::writeFile(dir.file("StratMap.txt"), "old");
  test::writeFile(dir.file("ReadOnly.txt"), "old");
  std::filesystem::permissions(dir.file("ReadOnly.txt"), std::filesystem::perms::owner_read);
  const struct {
    std::string path;
    unsigned long sizeLimit;  // 0: none
    std::string message;
  } cases[] = {
      {dir.file("gone/StratMap.txt"), 0,
       "Failed to create StratMap.txt. Nothing was saved.\n\nNo such file or directory"},
      {dir.file("StratMap.txt"), 100, "Failed to write StratMap.txt. Nothing was saved.\n\nFile too large"},
      {dir.file("folder"), 0, "Failed to replace folder. Nothing was saved.\n\nIs a directory"},
      // The safe save could rename over it.
      {dir.file("ReadOnly.txt"), 0,
       "The file " + dir.file("ReadOnly.txt") + " cannot be written: the file is read-only. Nothing was saved."},
  };
  for (const auto& c : cases) {
    test::ScopedScriptedUi ui;
    StratMapDocument doc(0);
    test::fillFixture(doc);
    doc.MarkChanged(true);
    bool saved;
    if (c.sizeLimit) {
      test::ScopedFileSizeLimit full(c.sizeLimit);
      saved = SaveStratMapTXT(doc, c.path);
    } else {
      saved = SaveStratMapTXT(doc, c.path);
    }
    EXPECT_FALSE(saved) << c.path;
    EXPECT_EQ(ui.messages, Strings{c.message});
    EXPECT_TRUE(doc.changed());
    EXPECT_EQ(doc.path(), "");
  }
  EXPECT_EQ(test::readFile(dir.file("StratMap.txt")), "old");
  EXPECT_EQ(test::readFile(dir.file("folder/keep")), "kept");
  EXPECT_EQ(test::readFile(dir.file("ReadOnly.txt")), "old");
}

}  // namespace
}  // namespace torvek
