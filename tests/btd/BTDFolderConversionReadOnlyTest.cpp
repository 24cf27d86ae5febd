// A folder conversion into a folder on a read-only file system says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "btd/BTDFolderConversion.h"
#include "support/ReadOnlyMount.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

TEST(BTDFolderConversion, AnOutputFolderOnAReadOnlyFileSystemIsToldAsSuch) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("in"));
  std::filesystem::create_directory(dir.file("mnt"));
  const int result = withReadOnlyFileSystem(dir.file("mnt"), [&](const std::string& mounted) {
    ScopedScriptedUi ui;
    ConvertBTDFolder(dir.file("in"), mounted + "/open", 6);
    return ui.messages == std::vector<std::string>{"The selected folder 'open' cannot be used: read-only file "
                                                   "system. Nothing was produced."}
               ? 0
               : 1;
  });
  if (result == kNoReadOnlyMount) GTEST_SKIP() << "no file system can be mounted read-only here";
  EXPECT_EQ(result, 0);
}
