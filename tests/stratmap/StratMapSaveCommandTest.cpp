// The Save command once the destination is known: the question about arrows
// that lost their map, and what the user is told when a save failed or did
// not simply succeed.

#include "stratmap/StratMapSaveCommand.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "files/SafeSave.h"
#include "stratmap/ListTasks.h"
#include "stratmap/StratMapEditFixture.h"
#include "stratmap/StratMapFiles.h"
#include "stratmap/StratMapReader.h"
#include "stratmap/StratMapUndo.h"
#include "support/FileSizeLimit.h"
#include "support/GroupMember.h"
#include "support/InPlaceFile.h"
#include "support/ReadOnlyMount.h"
#include "support/RecordedSaveCalls.h"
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
      {dir.file("StratMap.txt"), 100,
       "Failed to write StratMap.txt. Nothing was saved.\n\nthe file would be larger than the system's file-size limit "
       "for this program (100 bytes, ulimit -f)"},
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

// A file written in place whose write failed part way, with the old bytes
// not put back: the message says what is true of the file.
TEST(StratMapSaveCommand, AnIncompleteFileIsToldWithWhereItsOldBytesAre) {
  test::ScopedScriptedUi ui;
  test::InPlaceFile f(test::InPlaceReason::SecondName, "old");
  ASSERT_TRUE(f.ready);
  StratMapDocument doc(0);
  test::fillFixture(doc);
  doc.MarkChanged(true);
  test::RecordedSaveCalls failing;
  failing.failingLabel = "Hill.BTD";
  failing.failingFlushes = 2;  // the write, and the putting back
  EXPECT_FALSE(SaveStratMapTXT(doc, f.path));
  std::string kept;
  for (const auto& e : std::filesystem::directory_iterator(f.dir.path()))
    if (test::RecordedSaveCalls::label(e.path().string()) == "Hill.BTD.kept") kept = e.path().string();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(test::readFile(kept), "old");
  EXPECT_EQ(ui.messages, Strings{"Failed to write Hill.BTD. The file is incomplete; its old contents are kept in '" +
                                 kept + "'.\n\nInput/output error"});
  EXPECT_TRUE(doc.changed());
}

// What a save in place left is told as it is: a file left incomplete, and
// one that another file took the place of meanwhile, which is whole at the
// name (only the copy holds the old bytes). Seen before: the latter told as
// incomplete.
TEST(StratMapSaveCommand, WhatASaveInPlaceLeftIsToldAsItIs) {
  const std::string kept = "/maps/StratMap.txt.kept-Ab3dE5gH";
  const struct {
    SaveFailure failure;
    std::string message;
  } cases[] = {
      {{SaveStep::Write, "Input/output error", kept},
       "Failed to write StratMap.txt. The file is incomplete; its old contents are kept in '" + kept + "'."},
      {{SaveStep::Replace, kReplacedMeanwhile, kept},
       "Failed to replace StratMap.txt. Another file took its place during the save. The file the save wrote could "
       "not get its old contents back; they are kept in '" + kept + "'."},
      {{SaveStep::Replace, kReplacedMeanwhile, ""}, "Failed to replace StratMap.txt. Nothing was saved."},
  };
  for (const auto& c : cases) EXPECT_EQ(stratMapSaveFailureMessage(c.failure, "StratMap.txt"), c.message);
}

// On a file system mounted read-only the mount is the reason given.
TEST(StratMapSaveCommand, AReadOnlyFileSystemIsToldAsSuch) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.file("mnt"));
  const int result = test::withReadOnlyFileSystem(dir.file("mnt"), [](const std::string& mounted) {
    const struct {
      std::string path;
      std::string message;
    } cases[] = {
        {mounted + "/file.txt",
         "The file " + mounted + "/file.txt cannot be written: read-only file system. Nothing was saved."},
        {mounted + "/open/StratMap.txt", "Failed to create StratMap.txt. Nothing was saved.\n\nRead-only file system"},
    };
    int code = 1;
    for (const auto& c : cases) {
      test::ScopedScriptedUi ui;
      StratMapDocument doc(0);
      test::fillFixture(doc);
      if (SaveStratMapTXT(doc, c.path) || ui.messages != Strings{c.message}) {
        for (const auto& m : ui.messages) std::fprintf(stderr, "%s\n", m.c_str());
        return code;
      }
      ++code;
    }
    return 0;
  });
  if (result == test::kNoReadOnlyMount) GTEST_SKIP() << "no file system can be mounted read-only here";
  EXPECT_EQ(result, 0);
}

// A member of the file's group saves it in place: the save is done, and the
// set-id bit the system cleared is told.
TEST(StratMapSaveCommand, ASetIdBitTheSystemClearedIsToldAfterTheSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const test::GroupFolder folder;
  ASSERT_TRUE(folder.ready());
  const std::string path = folder.file("StratMap.txt", "old", 02770);
  ASSERT_FALSE(path.empty());
  const int ended = test::asGroupMember([&] {
    test::ScopedScriptedUi ui;
    StratMapDocument doc(0);
    test::fillFixture(doc);
    if (!SaveStratMapTXT(doc, path)) return 1;
    const Strings told = {"The file " + path +
                          " was saved, but the system cleared its set-group-ID bit when the save wrote it. Only the "
                          "file's owner can set it again, as a member of the file's group."};
    if (ui.messages == told) return 0;
    for (const auto& m : ui.messages) std::fprintf(stderr, "%s\n", m.c_str());
    return 2;
  });
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace torvek
