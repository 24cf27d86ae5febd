// The check before a save judges the folder the save writes into: for a
// link, the folder of the file it leads to; and names a read-only mount.

#include "files/WriteRefusal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "files/SafeSave.h"
#include "support/ReadOnlyMount.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

using namespace torvek;
using namespace torvek::test;

namespace fs = std::filesystem;

TEST(FileWriteRefusal, JudgesTheFolderTheSaveWritesInto) {
  TempDir dir;
  const std::string open = dir.file("open");
  const std::string closed = dir.file("closed");
  fs::create_directory(open);
  fs::create_directory(closed);
  for (const std::string& folder : {open, closed}) {
    writeFile(folder + "/target.txt", "old");
    ASSERT_EQ(::chmod((folder + "/target.txt").c_str(), 0666), 0);
  }
  fs::create_symlink(open + "/target.txt", closed + "/link");
  fs::create_symlink(closed + "/target.txt", open + "/link");
  fs::create_symlink(open + "/missing", closed + "/dangling");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  // A folder that may be written but not searched, and a folder inside
  // one.
  const std::string unsearchable = dir.file("unsearchable");
  const std::string hidden = dir.file("hidden");
  fs::create_directory(unsearchable);
  fs::create_directories(hidden + "/inner");
  writeFile(unsearchable + "/target.txt", "old");
  writeFile(hidden + "/inner/target.txt", "old");
  ASSERT_EQ(::chmod(closed.c_str(), 0555), 0);
  const std::string closedReal = fs::canonical(closed).string();
  ASSERT_EQ(::chmod((hidden + "/inner").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(unsearchable.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(hidden.c_str(), 0666), 0);

  struct Case {
    std::string path;
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      // A link in a read-only folder, into a folder that takes new files.
      {closed + "/link", std::nullopt},
      // The reverse: the link's own folder is not at fault, so it is named.
      {open + "/link", "the folder its link leads into, " + closedReal + ", is read-only"},
      {closed + "/target.txt", "its folder is read-only"},
      {open + "/target.txt", std::nullopt},
      // A link to no file is replaced in its own folder.
      {closed + "/dangling", "its folder is read-only"},
      {open + "/new.txt", std::nullopt},
      // Seen before: "its folder is read-only" and "its folder does not
      // exist".
      {unsearchable + "/target.txt", "permission denied: its folder may not be searched"},
      {unsearchable + "/new.txt", "permission denied: its folder may not be searched"},
      {hidden + "/inner/target.txt", "permission denied: a folder on the way to it may not be searched"},
      {hidden + "/inner/new.txt", "permission denied: a folder on the way to it may not be searched"},
  };
  {
    WithoutRootRights rights;
    if (!rights.bound()) GTEST_SKIP() << "folder permissions do not bind this process";
    for (const Case& c : cases) {
      EXPECT_EQ(fileWriteRefusal(c.path), c.refusal) << c.path;
      // The save agrees with the check.
      EXPECT_EQ(saveFileSafely(c.path, "new"), !c.refusal) << c.path;
    }
  }
  // So that the folders can be removed.
  for (const std::string& folder : {closed, unsearchable, hidden}) ::chmod(folder.c_str(), 0755);
}

// On a file system mounted read-only the mount is the reason, for a file
// there, for a new file in any of its folders, and through a link that
// leads there, whatever the permissions say.
TEST(FileWriteRefusal, AReadOnlyFileSystemIsTheReasonWhateverThePermissions) {
  TempDir dir;
  fs::create_directory(dir.file("mnt"));
  const std::string link = dir.file("link");
  const int result = withReadOnlyFileSystem(dir.file("mnt"), [&](const std::string& mounted) {
    fs::create_symlink(mounted + "/file.txt", link);
    int code = 1;
    for (const std::string& path :
         {mounted + "/file.txt", mounted + "/open/new.txt", mounted + "/closed/new.txt", link}) {
      if (fileWriteRefusal(path) != "read-only file system") return code;
      // The save agrees with the check.
      if (saveFileSafely(path, "new")) return code + 10;
      ++code;
    }
    return 0;
  });
  if (result == kNoReadOnlyMount) GTEST_SKIP() << "no file system can be mounted read-only here";
  EXPECT_EQ(result, 0);
}

// A file or a folder of another user's, which its owner may write and this
// user may not, is refused as permission denied; read-only is said only of
// what no one may write. Seen before: "the file is read-only" and "its folder
// is read-only", for root's 0644 file and 0755 folder saved into as another
// user.
TEST(FileWriteRefusal, AnotherUsersFileOrFolderIsRefusedAsPermissionDenied) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file and folder need root to make";
  TempDir dir;
  // Root's folder, which others may search but not write into, and a shared
  // folder in it.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string rootsFolder = fs::canonical(dir.path()).string();
  const std::string shared = dir.file("shared");
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  const std::string roots = shared + "/roots.txt";
  const std::string open = dir.file("open.txt");
  const std::string own = shared + "/own.txt";
  for (const std::string& path : {roots, open, own}) writeFile(path, "old");
  ASSERT_EQ(::chmod(roots.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(open.c_str(), 0666), 0);
  // The saver's own file, made read-only.
  ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(own.c_str(), 0444), 0);
  fs::create_symlink(open, shared + "/link");

  struct Case {
    std::string path;
    std::string refusal;
    bool saveFails;  // the save itself cannot write it either
  };
  const Case cases[] = {
      {roots, "permission denied: the file may not be written", true},
      {dir.file("new.txt"), "permission denied: its folder may not be written into", true},
      // A file others may write, in root's folder: the folder is at fault.
      {open, "permission denied: its folder may not be written into", true},
      {shared + "/link",
       "permission denied: the folder its link leads into, " + rootsFolder + ", may not be written into", true},
      // The check alone keeps the save from renaming over it.
      {own, "the file is read-only", false},
  };
  WithoutRootRights rights;
  ASSERT_TRUE(rights.bound());
  for (const Case& c : cases) {
    EXPECT_EQ(fileWriteRefusal(c.path), c.refusal) << c.path;
    if (c.saveFails) {
      EXPECT_FALSE(saveFileSafely(c.path, "new")) << c.path;
    }
  }
}
