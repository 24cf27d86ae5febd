/*
 * Tests saving through a temporary file beside the target, named with a leading dot and ".saving",
 * that is renamed over the target. SafeSave writes in pieces, can patch bytes already written with
 * writeAt, and is discarded if destroyed without commit; saveFileSafely does a whole save at once
 * and can report the failing step and the system's reason. SaveBatch renames new files at once
 * without replacing and holds replacements until finish, which flushes them all and then renames
 * each. RecordedSaveCalls records the flush and rename calls in order.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/SafeSave.h"
#include "support/FileSizeLimit.h"
#include "support/RecordedSaveCalls.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

TEST(SafeSave, ReplacesTheFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto target = dir.file("a.txt");
  writeFile(target, "old");
  ASSERT_TRUE(saveFileSafely(target, "new contents"));
  EXPECT_EQ(readFile(target), "new contents");
  // One entry in the folder means the temporary file was renamed away, not left beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SafeSave, LargeWritesArriveWhole) {
  TempDir dir;
  std::string big(300000, 'x');
  // Every seventh byte takes its index's low byte, so a dropped or misplaced chunk changes the
  // content; the three writes are 10, 200000 and 99990 bytes, 300000 in all.
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i);
  SafeSave save(dir.file("big"));
  save.write(big.substr(0, 10));
  save.write(big.substr(10, 200000));
  save.write(big.substr(200010));
  ASSERT_TRUE(save.commit());
  EXPECT_EQ(readFile(dir.file("big")), big);
}

TEST(SafeSave, AFailedSaveKeepsTheOldFileAndSaysSo) {
  TempDir dir;
  // The target is a non-empty folder: the final rename cannot replace it.
  std::filesystem::create_directory(dir.file("target"));
  // The file inside keeps the folder non-empty, and reading it back proves the folder was left as
  // it was.
  writeFile(dir.file("target/keep"), "kept");
  std::string error;
  EXPECT_FALSE(saveFileSafely(dir.file("target"), "data", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readFile(dir.file("target/keep")), "kept");
  // Only "target" remains: the temporary file was removed after the rename failed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SafeSave, MissingFolderFails) {
  TempDir dir;
  EXPECT_FALSE(saveFileSafely(dir.file("no/such/file"), "data"));
}

// Which step failed, for a message that names it, and the system's reason.
TEST(SafeSave, AFailureTellsItsStep) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("folder"));
  writeFile(dir.file("folder/keep"), "kept");
  SaveFailure failure;
  // A missing folder fails at creating the temporary file, with the text for ENOENT.
  EXPECT_FALSE(saveFileSafely(dir.file("no/such/file"), "data", failure));
  EXPECT_EQ(failure.step, SaveStep::Create);
  EXPECT_EQ(failure.reason, "No such file or directory");
  {
    // A limit of 4 bytes lets the temporary file be created but stops the 20-byte write; the limit
    // ends with the block, before the next save.
    ScopedFileSizeLimit full(4);
    EXPECT_FALSE(saveFileSafely(dir.file("full"), "more than four bytes", failure));
  }
  EXPECT_EQ(failure.step, SaveStep::Write);
  EXPECT_EQ(failure.reason, "File too large");
  EXPECT_FALSE(saveFileSafely(dir.file("folder"), "data", failure));
  EXPECT_EQ(failure.step, SaveStep::Replace);
  EXPECT_EQ(failure.reason, "Is a directory");
  // A success resets the step to None, so an earlier failure does not linger in the same
  // SaveFailure.
  EXPECT_TRUE(saveFileSafely(dir.file("fine"), "data", failure));
  EXPECT_EQ(failure.step, SaveStep::None);
}

TEST(SafeSave, DiscardLeavesTheTargetAlone) {
  TempDir dir;
  writeFile(dir.file("f"), "old");
  {
    SafeSave save(dir.file("f"));
    save.write("half");
  }  // never committed
  // Leaving the scope without commit discards the temporary file: the target keeps "old" and is
  // the only entry.
  EXPECT_EQ(readFile(dir.file("f")), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

namespace {

// Counts the entries in a folder, to show no temporary file was left behind.
size_t filesIn(const std::string& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace

TEST(SafeSave, ADocumentIsFlushedBeforeItTakesTheOldOnesPlace) {
  TempDir dir;
  RecordedSaveCalls recorded;
  writeFile(dir.file("old"), "x");
  ASSERT_TRUE(saveFileSafely(dir.file("old"), "new"));
  ASSERT_TRUE(saveFileSafely(dir.file("fresh"), "new"));
  // A single save flushes before its rename whether or not the target existed, unlike SaveBatch
  // below.
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"flush .old.saving", "rename .old.saving old",
                                                      "flush .fresh.saving", "rename .fresh.saving fresh"}));
}

TEST(SaveBatch, ANewFileIsNotFlushedAndAReplacedOneIsFlushedBeforeItsRename) {
  TempDir dir;
  RecordedSaveCalls recorded;
  writeFile(dir.file("a"), "old a");
  writeFile(dir.file("c"), "old c");
  SaveBatch batch;
  ASSERT_TRUE(batch.save(dir.file("a"), "new a"));
  ASSERT_TRUE(batch.save(dir.file("b"), "new b"));
  ASSERT_TRUE(batch.save(dir.file("c"), "new c"));
  // The new file is in place at once; the replacements wait for the flushes.
  EXPECT_EQ(readFile(dir.file("b")), "new b");
  EXPECT_EQ(readFile(dir.file("a")), "old a");
  // Only b, which did not exist, is renamed so far, with a rename that refuses to replace and with
  // no flush; a and c wait.
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"rename .b.saving b unless taken"}));
  // An empty list from finish means every pending replacement succeeded.
  EXPECT_TRUE(batch.finish().empty());
  // The flushes together, then the renames: each after its own flush.
  EXPECT_EQ(recorded.calls,
            (std::vector<std::string>{"rename .b.saving b unless taken", "flush .a.saving", "flush .c.saving",
                                      "rename .a.saving a", "rename .c.saving c"}));
  EXPECT_EQ(readFile(dir.file("a")), "new a");
  EXPECT_EQ(readFile(dir.file("c")), "new c");
  EXPECT_EQ(filesIn(dir.path()), 3u);
}

TEST(SaveBatch, AFailedFlushKeepsTheOldFileAndIsReported) {
  TempDir dir;
  RecordedSaveCalls recorded;
  // Every flush now fails with EIO: a, still pending, is reported, while b was already in place.
  recorded.flushError = EIO;
  writeFile(dir.file("a"), "old a");
  SaveBatch batch;
  ASSERT_TRUE(batch.save(dir.file("a"), "new a"));
  ASSERT_TRUE(batch.save(dir.file("b"), "new b"));
  const auto failures = batch.finish();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].first, dir.file("a"));
  EXPECT_EQ(failures[0].second, std::strerror(EIO));
  EXPECT_EQ(readFile(dir.file("a")), "old a");
  EXPECT_EQ(readFile(dir.file("b")), "new b");
  // Two entries mean a's temporary file was removed after its flush failed.
  EXPECT_EQ(filesIn(dir.path()), 2u);
}

namespace {

// Puts a file at target just before a save's rename of a new file.
struct RacingSaveCalls : RecordedSaveCalls {
  std::string target;
  // Only the no-replace rename used for a new file is raced: the target is written just before it,
  // so that rename finds the name taken.
  int rename(const std::string& from, const std::string& to, bool mayReplace) override {
    if (!mayReplace) writeFile(target, "appeared");
    return RecordedSaveCalls::rename(from, to, mayReplace);
  }
};

}  // namespace

TEST(SaveBatch, AFileThatAppearsMeanwhileIsReplacedOnlyOnceFlushed) {
  TempDir dir;
  RacingSaveCalls racing;
  racing.target = dir.file("c");
  SaveBatch batch;
  ASSERT_TRUE(batch.save(dir.file("c"), "new c"));
  // The no-replace rename left the appeared file alone; c is then treated as a replacement,
  // flushed and renamed at finish.
  EXPECT_EQ(readFile(dir.file("c")), "appeared");
  EXPECT_TRUE(batch.finish().empty());
  EXPECT_EQ(racing.calls, (std::vector<std::string>{"rename .c.saving c unless taken", "flush .c.saving",
                                                    "rename .c.saving c"}));
  EXPECT_EQ(readFile(dir.file("c")), "new c");
}

TEST(SafeSave, WriteAtFillsInWhatWasWrittenBefore) {
  TempDir dir;
  SafeSave save(dir.file("f"));
  save.write(std::string(4, '\0'));
  save.write(std::string(100000, 'x'));
  save.write("tail");
  // 4 + 100000 + 4 bytes were written, so the size is 100008.
  EXPECT_EQ(save.size(), 100008u);
  ASSERT_TRUE(save.writeAt(0, "head"));
  ASSERT_TRUE(save.writeAt(100004, "TAIL"));
  // Writing 4 bytes at 100006 would end at 100010, past the 100008 written, so it fails, and the
  // test expects commit to fail after it.
  EXPECT_FALSE(save.writeAt(100006, "past"));
  EXPECT_FALSE(save.commit());
  // A new SafeSave on the same path after the failed one; only the head is patched and the commit
  // succeeds.
  SafeSave again(dir.file("f"));
  again.write(std::string(4, '\0'));
  again.write(std::string(100000, 'x'));
  ASSERT_TRUE(again.writeAt(0, "head"));
  ASSERT_TRUE(again.commit());
  EXPECT_EQ(readFile(dir.file("f")), "head" + std::string(100000, 'x'));
}
