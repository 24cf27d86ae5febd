// What a BTD save tells where the safe save did not simply succeed or leave
// the old file: a file left incomplete, a file system mounted read-only, and
// set-id bits the system cleared.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "btd/BTDFileCommands.h"
#include "support/GroupMember.h"
#include "support/InPlaceFile.h"
#include "support/ReadOnlyMount.h"
#include "support/RecordedSaveCalls.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

using Strings = std::vector<std::string>;

// Save As of a small BTD in the text form to path, as the user chose it.
bool saveAsText(ScopedScriptedUi& ui, const std::string& path) {
  BTDDocument doc;
  doc.setField(BTDField::MapName, "Hill");
  ui.pathAnswers = {path};
  return actionSaveBTDAs(doc, kBTDTypeText, {});
}

// Prints what was told, for a test's log, where a child tells no more than
// whether it matched.
int toldAsExpected(const ScopedScriptedUi& ui, const Strings& expected) {
  if (ui.messages == expected) return 0;
  for (const auto& m : ui.messages) std::fprintf(stderr, "%s\n", m.c_str());
  return 1;
}

}  // namespace

TEST(BTDSaveTold, AnIncompleteFileIsToldWithWhereItsOldBytesAre) {
  ScopedScriptedUi ui;
  InPlaceFile f(InPlaceReason::SecondName, "old");
  ASSERT_TRUE(f.ready);
  RecordedSaveCalls failing;
  failing.failingLabel = "Hill.BTD";
  failing.failingFlushes = 2;  // the write, and the putting back
  EXPECT_FALSE(saveAsText(ui, f.path));
  std::string kept;
  for (const auto& e : std::filesystem::directory_iterator(f.dir.path()))
    if (RecordedSaveCalls::label(e.path().string()) == "Hill.BTD.kept") kept = e.path().string();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(readFile(kept), "old");
  EXPECT_EQ(ui.messages, Strings{std::string(kWarningSaveAsFailed) + "\n\nThe file " + f.path +
                                 " is incomplete: writing it failed (Input/output error), and its old contents could "
                                 "not be put back. They are kept in '" +
                                 kept + "'."});
}

// On a file system mounted read-only the mount is the reason given, for a
// file there and for a new one, whatever the permissions say.
TEST(BTDSaveTold, AReadOnlyFileSystemIsToldAsSuch) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("mnt"));
  const int result = withReadOnlyFileSystem(dir.file("mnt"), [](const std::string& mounted) {
    int code = 1;
    for (const std::string& path : {mounted + "/file.txt", mounted + "/open/new.BTD", mounted + "/closed/new.BTD"}) {
      ScopedScriptedUi ui;
      if (saveAsText(ui, path) ||
          toldAsExpected(ui, {std::string(kWarningSaveAsFailed) + "\n\nThe file " + path +
                                  " cannot be written: read-only file system."}) != 0)
        return code;
      ++code;
    }
    return 0;
  });
  if (result == kNoReadOnlyMount) GTEST_SKIP() << "no file system can be mounted read-only here";
  EXPECT_EQ(result, 0);
}

// A member of the file's group saves it in place: the save is done, and the
// set-id bits the system cleared are told.
TEST(BTDSaveTold, SetIdBitsTheSystemClearedAreToldAfterTheSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const GroupFolder folder;
  ASSERT_TRUE(folder.ready());
  const std::string path = folder.file("Hill.BTD", "old", 06770);
  ASSERT_FALSE(path.empty());
  const int ended = asGroupMember([&] {
    ScopedScriptedUi ui;
    if (!saveAsText(ui, path)) return 2;
    return toldAsExpected(ui, {"The file " + path +
                               " was saved, but the system cleared its set-user-ID and set-group-ID bits when the "
                               "save wrote it. Only the file's owner can set them again, the set-group-ID bit as a "
                               "member of the file's group."});
  });
  EXPECT_EQ(ended, 0);
}

// The same save failing part way, its old bytes put back: the failure is
// told, and the bits the system cleared all the same with it.
TEST(BTDSaveTold, SetIdBitsTheSystemClearedAreToldAfterAFailedSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const GroupFolder folder;
  ASSERT_TRUE(folder.ready());
  const std::string path = folder.file("Hill.BTD", "old", 06770);
  ASSERT_FALSE(path.empty());
  const int ended = asGroupMember([&] {
    ScopedScriptedUi ui;
    RecordedSaveCalls failing;
    failing.failingLabel = "Hill.BTD";
    failing.failingFlushes = 1;  // the new bytes'; the old ones go back
    if (saveAsText(ui, path) || readFile(path) != "old") return 2;
    return toldAsExpected(ui, {std::string(kWarningSaveAsFailed) + "\n\nThe file " + path +
                               " cannot be written: Input/output error. All the same, the system cleared its "
                               "set-user-ID and set-group-ID bits when the save wrote it. Only the file's owner can "
                               "set them again, the set-group-ID bit as a member of the file's group."});
  });
  EXPECT_EQ(ended, 0);
}
