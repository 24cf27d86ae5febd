#include <gtest/gtest.h>

#include <filesystem>

#include "core/SafeSave.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

TEST(SafeSave, ReplacesTheFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto target = dir.file("a.txt");
  writeFile(target, "old");
  ASSERT_TRUE(saveFileSafely(target, "new contents"));
  EXPECT_EQ(readFile(target), "new contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SafeSave, LargeWritesArriveWhole) {
  TempDir dir;
  std::string big(300000, 'x');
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
  writeFile(dir.file("target/keep"), "kept");
  std::string error;
  EXPECT_FALSE(saveFileSafely(dir.file("target"), "data", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readFile(dir.file("target/keep")), "kept");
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
  EXPECT_FALSE(saveFileSafely(dir.file("no/such/file"), "data", failure));
  EXPECT_EQ(failure.step, SaveStep::Create);
  EXPECT_EQ(failure.reason, "No such file or directory");
  {
    ScopedFileSizeLimit full(4);
    EXPECT_FALSE(saveFileSafely(dir.file("full"), "more than four bytes", failure));
  }
  EXPECT_EQ(failure.step, SaveStep::Write);
  EXPECT_EQ(failure.reason, "File too large");
  EXPECT_FALSE(saveFileSafely(dir.file("folder"), "data", failure));
  EXPECT_EQ(failure.step, SaveStep::Replace);
  EXPECT_EQ(failure.reason, "Is a directory");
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
  EXPECT_EQ(readFile(dir.file("f")), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}
