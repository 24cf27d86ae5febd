// Opening a file that must be a regular file: whatever else stands at the
// path is refused at once, never waited on, and told in the words of the one
// check.

#include "core/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/HangGuard.h"
#include "support/NoReadPermission.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace fs = std::filesystem;

// One path of each kind is set up: a regular file, an empty file, a FIFO, a link to a character
// device, a link to the good file, a link to a missing name and a link to itself; the temporary
// folder and a missing name complete the refused set, and the empty path must report Missing.
TEST(RegularFile, WhatIsNoReadableRegularFileIsRefusedWithItsReason) {
  TempDir dir;
  writeFile(dir.file("good"), "abc");
  writeFile(dir.file("empty"), "");
  // ASSERT stops the test if the FIFO cannot be made, since the Fifo case would otherwise meet a
  // missing file and fail for the wrong reason.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.file("zero"));
  fs::create_symlink("good", dir.file("link"));
  fs::create_symlink("gone", dir.file("dangling"));
  fs::create_symlink("loop", dir.file("loop"));
  const std::pair<std::string, FileProblem> refused[] = {
      {dir.file("fifo"), FileProblem::Fifo},
      {dir.file("zero"), FileProblem::Device},
      {dir.path(), FileProblem::Folder},
      {dir.file("missing"), FileProblem::Missing},
      {dir.file("dangling"), FileProblem::DanglingLink},
      {dir.file("loop"), FileProblem::LinkLoop},
      {"", FileProblem::Missing},
  };
  // The guard stays armed through both loops, so an open that blocks on the FIFO or reads the
  // device without end fails the run instead of hanging it.
  HangGuard guard(20, "opening a FIFO or a device");
  for (const auto& [path, problem] : refused) {
    FileProblem why = FileProblem::None;
    EXPECT_FALSE(RegularFile::open(path, &why)) << path;
    EXPECT_EQ(why, problem) << path;
  }
  // Links are followed: "link" reports the size of "good", 3 bytes, and an empty regular file
  // opens with size 0, with no reason set in either case.
  for (const auto& [name, size] : {std::pair<const char*, uint64_t>{"good", 3}, {"link", 3}, {"empty", 0}}) {
    FileProblem why = FileProblem::None;
    const auto file = RegularFile::open(dir.file(name), &why);
    ASSERT_TRUE(file) << name;
    EXPECT_EQ(file->size(), size) << name;
    EXPECT_EQ(why, FileProblem::None) << name;
  }
}

TEST(RegularFile, AFileWithoutReadPermissionIsRefusedWithItsReason) {
  TempDir dir;
  NoReadPermission unreadable(dir.file("locked"), "PICS");
  // When the helper cannot take read permission away, the case is skipped rather than failed.
  if (!unreadable.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
  FileProblem why = FileProblem::None;
  EXPECT_FALSE(RegularFile::open(dir.file("locked"), &why));
  EXPECT_EQ(why, FileProblem::NoPermission);
}
