// An extraction into a folder on a read-only file system says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archivetools/ArchiveIndexMessages.h"
#include "support/ReadOnlyMount.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

TEST(ExtractionOutputFolder, OnAReadOnlyFileSystemIsToldAsSuch) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("mnt"));
  // The callback's result comes back, unless no read-only mount could be made, in which case
  // kNoReadOnlyMount comes back.
  const int result = withReadOnlyFileSystem(dir.file("mnt"), [](const std::string& mounted) {
    ScopedScriptedUi ui;
    // 1 if the folder is wrongly accepted, 0 for exactly the expected message, 2 for any other.
    if (outputFolderUsable(mounted + "/open", "GDGExtract")) return 1;
    return ui.messages == std::vector<std::string>{"Error (GDGExtract): open: read-only file system."} ? 0 : 2;
  });
  if (result == kNoReadOnlyMount) GTEST_SKIP() << "no file system can be mounted read-only here";
  EXPECT_EQ(result, 0);
}
