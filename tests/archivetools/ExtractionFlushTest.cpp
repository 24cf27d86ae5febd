// The extractions flush nothing: their files can be made again from the
// archive, and flushing the whole file system (syncfs) would make a run wait
// for every other program's writes too. This test binary stands in for the C
// library's flush calls and counts them.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "archivetools/ArchiveTools.h"
#include "support/ArchiveTestData.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

namespace {
int syncfsCalls = 0;
int syncCalls = 0;
int fsyncCalls = 0;
}  // namespace

extern "C" int syncfs(int) noexcept {
  ++syncfsCalls;
  return 0;
}

extern "C" void sync() noexcept { ++syncCalls; }

extern "C" int fsync(int fd) {
  ++fsyncCalls;
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  return real ? real(fd) : 0;
}

using namespace torvek;
using namespace torvek::test;

TEST(ExtractionFlush, ExtractionsFlushNothing) {
  TempDir dir;
  writeFile(dir.file("a.pix"), pixArchive(sortedPixImages(3)));
  writeFile(dir.file("a.gdg"), gdgArchive({{"A", 9, {{1, 1, le16(1)}}}, {"B", 0, {}}}));
  std::filesystem::create_directory(dir.file("pix"));
  std::filesystem::create_directory(dir.file("gdg"));
  ScopedScriptedUi ui;
  syncfsCalls = syncCalls = fsyncCalls = 0;
  ui.pathAnswers = {dir.file("a.pix"), dir.file("pix")};
  CC4ImagesToTGA(false, "pix");
  ui.pathAnswers = {dir.file("a.gdg"), dir.file("gdg")};
  GDGExtract("GDG", true);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(folderTree(dir.file("pix")).size(), 3u);
  EXPECT_EQ(folderTree(dir.file("gdg")).size(), 3u);
  EXPECT_EQ(syncfsCalls, 0);
  EXPECT_EQ(syncCalls, 0);
  EXPECT_EQ(fsyncCalls, 0);
}

TEST(ExtractionFlush, RebuiltArchivesAreFlushedAsDocuments) {
  // The builds replace a file the user may have no other copy of: its data,
  // then the folder that holds its new name.
  TempDir dir;
  std::filesystem::create_directories(dir.file("in/0000 A"));
  writeFile(dir.file("in/0000 A/Img000-9.tga"), toolTga(1, 1, le16(1)));
  ScopedScriptedUi ui;
  fsyncCalls = 0;
  ui.pathAnswers = {dir.file("in"), dir.file("out.gdg")};
  GDGRebuild("GDG", true);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(fsyncCalls, 2);
  EXPECT_EQ(syncfsCalls, 0);
}
