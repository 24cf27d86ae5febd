#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "btd/BTDFolderConversion.h"
#include "btd/BTDTestBytes.h"
#include "support/GroupMember.h"
#include "support/RecordedSaveCalls.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

using namespace torvek;
using namespace torvek::test;
namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> folderContents(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    out[e.path().filename().string()] = e.is_directory() ? "<folder>" : readFile(e.path().string());
  }
  return out;
}

struct Folders {
  TempDir dir;
  std::string in = dir.file("in");
  std::string out = dir.file("out");
  Folders() {
    fs::create_directory(in);
    fs::create_directory(out);
  }
};

const std::string kCC4 = rawBinaryBTD(10, 3, {{1, 2, 50, "Bridge", 0xD9}, {4, 5, 100, "Town", 0x02}}, "Hill",
                                      "Allied", "Axis");
const std::string kCC4Text = crlfLines({"19990326", "3", "2", "Bridge\t50\t1\t2\t-1", "Town\t100\t4\t5\t2", "Hill",
                                        "Allied", "Axis"});
const std::string kCC5 = rawBinaryBTD(16, 40, {{7, 8, 200, "Church", 0xCC}}, "Valley", "Go", "Hold");
const std::string kCC5Text =
    crlfLines({"19990326", "40", "1", "Church\t200\t7\t8\t-1", "Valley", "Go", "Hold"});
const std::string kText = crlfLines({"19990326", "12", "1", "Exit\t50\t0\t3\t-3", "Ridge", "A", "B"});

}  // namespace

TEST(BTDFolderConversion, ConvertsEveryRecognisedBTDAndNamesTheSkippedOnes) {
  Folders f;
  writeFile(f.in + "/A.BTD", kCC4);
  writeFile(f.in + "/b.btd", kCC5);
  writeFile(f.in + "/C.BtD", kText);
  writeFile(f.in + "/D.TXT", kText);
  writeFile(f.in + "/E.BTD", "not a battle file");
  writeFile(f.in + "/F.BTD", "");
  writeFile(f.in + "/G.btdx", kText);
  fs::create_directory(f.in + "/sub.BTD");
  // Opening a FIFO would wait for a writer that never comes.
  ASSERT_EQ(::mkfifo((f.in + "/H.BTD").c_str(), 0644), 0);
  fs::create_symlink(f.in + "/gone", f.in + "/I.BTD");

  ScopedScriptedUi ui;
  ui.pathAnswers = {f.in, f.out};
  ActionDoBulkConversion(6);

  ASSERT_EQ(ui.dialogs.size(), 2u);
  EXPECT_EQ(ui.dialogKinds, (std::vector<std::string>{"folder", "folder"}));
  EXPECT_EQ(ui.dialogs[0].title, "Select Input Folder for BTD-Conversion");
  EXPECT_EQ(ui.dialogs[1].title, "Select Output Folder");
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(folderContents(f.out),
            (std::map<std::string, std::string>{{"A.BTD", kCC4Text}, {"b.btd", kCC5Text}, {"C.BtD", kText}}));
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"Not all BTD-files were converted. Skipped, not a recognised BTD-file: "
                                      "'E.BTD', 'F.BTD'. Skipped, not readable: 'H.BTD' (not a regular file but a "
                                      "FIFO), 'I.BTD' (a link that points nowhere)."}));
}

TEST(BTDFolderConversion, AllWellMeansNoMessageAndNoFileInheritsAnothersData) {
  Folders f;
  writeFile(f.in + "/A.BTD", kCC4);
  writeFile(f.in + "/B.BTD", crlfLines({"19990326", "", "0", "", "", ""}));  // no index, no VL, no texts
  ScopedScriptedUi ui;
  ConvertBTDFolder(f.in, f.out, 6);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(readFile(f.out + "/A.BTD"), kCC4Text);
  EXPECT_EQ(readFile(f.out + "/B.BTD"), crlfLines({"19990326", "-1", "0", "", "", ""}));
}

TEST(BTDFolderConversion, AFileCutShortIsSkippedWithItsReasonAndNothingIsWrittenForIt) {
  Folders f;
  writeFile(f.in + "/A.BTD", kCC4);
  writeFile(f.in + "/B.BTD", kCC4.substr(0, 4));  // the stamp alone
  writeFile(f.in + "/C.BTD", kCC5.substr(0, 5 + 32 + 16));
  writeFile(f.in + "/D.BTD", crlfLines({"19990326", "3", "2", "Bridge\t50\t1\t2\t-1", "Hill", "Allied", "Axis"}));
  writeFile(f.out + "/C.BTD", kText);  // an older output stays as it is, unasked
  ScopedScriptedUi ui;
  ConvertBTDFolder(f.in, f.out, 6);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(folderContents(f.out), (std::map<std::string, std::string>{{"A.BTD", kCC4Text}, {"C.BTD", kText}}));
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{
                "Not all BTD-files were converted. Skipped, not a complete BTD-file: 'B.BTD' (too short for a "
                "binary BTD, which has 8526 bytes in the CC4 form; the file ends after 4 bytes), 'C.BTD' (too short "
                "for a binary BTD, which has 8526 bytes in the CC4 form; the file ends after 53 bytes), 'D.BTD' "
                "(too few lines for a text BTD whose count line announces 2 VLs, and so 8 lines; the file ends "
                "after line 7)."}));
}

TEST(BTDFolderConversion, AsksOnceBeforeReplacingExistingFiles) {
  for (const bool replace : {false, true}) {
    Folders f;
    writeFile(f.in + "/A.BTD", kCC4);
    writeFile(f.in + "/B.BTD", kCC5);
    writeFile(f.in + "/C.BTD", kText);
    writeFile(f.out + "/A.BTD", "old A");
    writeFile(f.out + "/B.BTD", "old B");
    ScopedScriptedUi ui;
    ui.yesNoAnswers = {replace};
    ConvertBTDFolder(f.in, f.out, 6);
    EXPECT_EQ(ui.questions,
              (std::vector<std::string>{"The selected folder 'out' already contains 2 file(s) with the same name as "
                                        "the resulting BTD-files. Do you want to replace them ?"}));
    EXPECT_EQ(readFile(f.out + "/C.BTD"), kText);
    if (replace) {
      EXPECT_EQ(readFile(f.out + "/A.BTD"), kCC4Text);
      EXPECT_EQ(readFile(f.out + "/B.BTD"), kCC5Text);
      EXPECT_TRUE(ui.messages.empty());
    } else {
      EXPECT_EQ(readFile(f.out + "/A.BTD"), "old A");
      EXPECT_EQ(readFile(f.out + "/B.BTD"), "old B");
      EXPECT_EQ(ui.messages, (std::vector<std::string>{"Not all BTD-files were converted. Skipped, existing file "
                                                       "not replaced: 'A.BTD', 'B.BTD'."}));
    }
  }
}

namespace {

// Makes a file read-only while the user is asked.
struct LockingUi : ScopedScriptedUi {
  std::string lock;
  bool askUser(const std::string& question) override {
    if (!lock.empty()) ::chmod(lock.c_str(), 0444);
    return ScopedScriptedUi::askUser(question);
  }
};

}  // namespace

// The one rule of every save: a read-only file is never replaced, by the
// superuser neither. The question does not count it, and the report names
// it; a file that turns read-only while the user is asked is kept as well.
TEST(BTDFolderConversion, AReadOnlyFileIsNeverReplacedAndIsNamed) {
  struct Case {
    const char* what;
    std::vector<std::string> readOnly;  // existing outputs made read-only
    std::string lockWhileAsked;         // and one made read-only during the question
    std::vector<std::string> questions;
    std::string message;
  };
  const std::string both = "The selected folder 'out' already contains 2 file(s) with the same name as the resulting "
                           "BTD-files. Do you want to replace them ?";
  const std::string kept = "Skipped, existing file may not be replaced: ";
  const Case cases[] = {
      {"one of two",
       {"A.BTD"},
       "",
       {"The selected folder 'out' already contains 1 file(s) with the same name as the resulting BTD-files. Do you "
        "want to replace them ?"},
       "Not all BTD-files were converted. " + kept + "'A.BTD' (the file is read-only)."},
      {"both",
       {"A.BTD", "B.BTD"},
       "",
       {},
       "Not all BTD-files were converted. " + kept + "'A.BTD' (the file is read-only), 'B.BTD' (the file is read-only)."},
      {"while asked",
       {},
       "A.BTD",
       {both},
       "Not all BTD-files were converted. Writing failed: 'A.BTD' (the file is read-only)."},
  };
  for (const bool asRoot : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (asRoot ? " with" : " without") + " root rights");
      Folders f;
      ASSERT_EQ(::chmod(f.dir.path().c_str(), 0755), 0);
      ASSERT_EQ(::chmod(f.out.c_str(), 0777), 0);
      writeFile(f.in + "/A.BTD", kCC4);
      writeFile(f.in + "/B.BTD", kCC5);
      writeFile(f.out + "/A.BTD", "old A");
      writeFile(f.out + "/B.BTD", "old B");
      ASSERT_EQ(::chmod((f.out + "/B.BTD").c_str(), 0666), 0);
      for (const auto& name : c.readOnly) ASSERT_EQ(::chmod((f.out + "/" + name).c_str(), 0444), 0);
      // Owned by the user who runs the conversion, who may make it read-only
      // while asked (root runs it as "nobody" below).
      if (::geteuid() == 0) {
        ASSERT_EQ(::chown((f.out + "/A.BTD").c_str(), 65534, 65534), 0);
      }
      LockingUi ui;
      if (!c.lockWhileAsked.empty()) ui.lock = f.out + "/" + c.lockWhileAsked;
      ui.yesNoAnswers = {true};
      {
        std::optional<WithoutRootRights> rights;
        if (!asRoot) {
          rights.emplace();
          if (!rights->bound()) GTEST_SKIP() << "file permissions do not bind this process";
        }
        ConvertBTDFolder(f.in, f.out, 6);
      }
      EXPECT_EQ(ui.questions, c.questions);
      EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
      EXPECT_EQ(readFile(f.out + "/A.BTD"), "old A");
      EXPECT_EQ(readFile(f.out + "/B.BTD"), c.readOnly.size() == 2 ? "old B" : kCC5Text);
    }
  }
}

// Another user's file that this user may not write is kept too, and named
// for what it is: not read-only, but not this user's to write.
TEST(BTDFolderConversion, AnotherUsersFileIsKeptAndToldAsNotOursToWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make a file of another user";
  Folders f;
  ASSERT_EQ(::chmod(f.dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(f.out.c_str(), 0777), 0);
  writeFile(f.in + "/A.BTD", kCC4);
  writeFile(f.out + "/A.BTD", "old A");
  ASSERT_EQ(::chmod((f.out + "/A.BTD").c_str(), 0644), 0);  // root's, as made
  ScopedScriptedUi ui;
  ui.yesNoAnswers = {true};
  {
    WithoutRootRights rights;
    if (!rights.bound()) GTEST_SKIP() << "file permissions do not bind this process";
    ConvertBTDFolder(f.in, f.out, 6);
  }
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Not all BTD-files were converted. Skipped, existing file may not "
                                                   "be replaced: 'A.BTD' (permission denied: the file may not be "
                                                   "written)."}));
  EXPECT_EQ(readFile(f.out + "/A.BTD"), "old A");
}

TEST(BTDFolderConversion, SameFolderSaysTheOriginalsAreReplacedAndAsksFirst) {
  for (const bool replace : {false, true}) {
    Folders f;
    writeFile(f.in + "/A.BTD", kCC4);
    writeFile(f.in + "/B.BTD", kCC5);
    ScopedScriptedUi ui;
    ui.yesNoAnswers = {replace};
    ConvertBTDFolder(f.in, f.in + "/", 6);
    EXPECT_EQ(ui.questions,
              (std::vector<std::string>{"The output folder 'in' is the input folder: the original binary files will "
                                        "be replaced by their text form (2 file(s)). Do you want to replace them ?"}));
    if (replace) {
      EXPECT_EQ(folderContents(f.in), (std::map<std::string, std::string>{{"A.BTD", kCC4Text}, {"B.BTD", kCC5Text}}));
      EXPECT_TRUE(ui.messages.empty());
    } else {
      EXPECT_EQ(folderContents(f.in), (std::map<std::string, std::string>{{"A.BTD", kCC4}, {"B.BTD", kCC5}}));
    }
  }
}

TEST(BTDFolderConversion, AFailedWriteIsReportedAndTheRunGoesOn) {
  Folders f;
  writeFile(f.in + "/A.BTD", kCC4);
  writeFile(f.in + "/B.BTD", kCC5);
  fs::create_directory(f.out + "/A.BTD");
  ScopedScriptedUi ui;
  ConvertBTDFolder(f.in, f.out, 6);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(readFile(f.out + "/B.BTD"), kCC5Text);
  EXPECT_TRUE(fs::is_empty(f.out + "/A.BTD"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0],
            "Not all BTD-files were converted. Writing failed: 'A.BTD' (a folder of that name is in the way).");
}

TEST(BTDFolderConversion, FolderProblemsAndQuietCases) {
  Folders f;
  {
    ScopedScriptedUi ui;
    ConvertBTDFolder(f.in, f.out, 6);
    ConvertBTDFolder(f.in + "/", f.out, 6);
    EXPECT_EQ(ui.messages, (std::vector<std::string>(2, "The selected folder 'in' is empty. Nothing was produced.")));
  }
  {
    // Only other files: nothing, silently.
    writeFile(f.in + "/D.TXT", "x");
    ScopedScriptedUi ui;
    ConvertBTDFolder(f.in, f.out, 6);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(fs::is_empty(f.out));
  }
  {
    // Another target form writes nothing and so has nothing to report, not
    // even about files it could not have converted; a cancelled dialog ends
    // the command.
    writeFile(f.in + "/A.BTD", kCC4);
    writeFile(f.in + "/E.BTD", "not a battle file");
    ScopedScriptedUi ui;
    ConvertBTDFolder(f.in, f.out, 5);
    ui.pathAnswers = {f.in, std::nullopt};
    ActionDoBulkConversion(6);
    ui.pathAnswers = {std::nullopt};
    ActionDoBulkConversion(6);
    EXPECT_EQ(ui.dialogs.size(), 3u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(fs::is_empty(f.out));
  }
}

// A chosen folder that is not there, or no folder: the message names it and
// says why, and nothing is written.
TEST(BTDFolderConversion, AFolderThatCannotBeUsedIsNamedWithItsReason) {
  Folders f;
  writeFile(f.in + "/A.BTD", kCC4);
  fs::create_symlink(f.dir.file("gone"), f.dir.file("dangling"));
  fs::create_symlink(f.dir.file("loop"), f.dir.file("loop"));
  const std::pair<std::string, std::string> unusable[] = {
      {f.dir.file("missing"), "folder not found"},
      {f.in + "/A.BTD", "not a folder"},
      {f.dir.file("dangling"), "a link that points nowhere"},
      {f.dir.file("loop"), "a link that points at itself"},
  };
  for (const auto& [path, reason] : unusable) {
    const std::string name = fs::path(path).filename().string();
    ScopedScriptedUi ui;
    ConvertBTDFolder(path, f.out, 6);
    ConvertBTDFolder(f.in, path, 6);
    const std::string message =
        "The selected folder '" + name + "' cannot be used: " + reason + ". Nothing was produced.";
    EXPECT_EQ(ui.messages, std::vector<std::string>(2, message));
    // The input folder is looked at before the output folder is asked for.
    ui.messages.clear();
    ui.pathAnswers = {path};
    ActionDoBulkConversion(6);
    EXPECT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.messages, std::vector<std::string>{message});
  }
  EXPECT_TRUE(fs::is_empty(f.out));
}

TEST(BTDFolderConversion, AFolderTheUserMayNotListOrWriteIntoIsNamedWithItsReason) {
  Folders f;
  writeFile(f.in + "/A.BTD", kCC4);
  const std::string closed = f.dir.file("closed");
  fs::create_directory(closed);
  ASSERT_EQ(::chmod(f.dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(f.in.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(f.out.c_str(), 0555), 0);
  ASSERT_EQ(::chmod(closed.c_str(), 0), 0);
  ScopedScriptedUi ui;
  {
    WithoutRootRights rights;
    if (!rights.bound()) GTEST_SKIP() << "folder permissions do not bind this process";
    ConvertBTDFolder(closed, f.out, 6);
    ConvertBTDFolder(f.in, f.out, 6);
    ui.pathAnswers = {closed};
    ActionDoBulkConversion(6);
  }
  ::chmod(closed.c_str(), 0755);
  ::chmod(f.out.c_str(), 0755);
  const std::string notReadable =
      "The selected folder 'closed' is not readable (missing access rights ?): no permission to read the folder. "
      "Nothing was produced.";
  EXPECT_EQ(ui.messages, (std::vector<std::string>{notReadable,
                                                   "The selected folder 'out' is not writeable (missing access "
                                                   "rights ?): no permission to write into the folder. Nothing was "
                                                   "produced.",
                                                   notReadable}));
  EXPECT_EQ(ui.dialogs.size(), 1u);
  EXPECT_TRUE(fs::is_empty(f.out));
}

TEST(BTDFolderConversion, UnreadableAndUnwritableFoldersAreNamed) {
  if (::geteuid() == 0) GTEST_SKIP() << "access rights do not bind the superuser";
  Folders f;
  writeFile(f.in + "/A.BTD", kCC4);
  writeFile(f.in + "/B.BTD", kCC4);
  ScopedScriptedUi ui;
  fs::permissions(f.out, fs::perms::owner_write, fs::perm_options::remove);
  ConvertBTDFolder(f.in, f.out, 6);
  fs::permissions(f.out, fs::perms::owner_write, fs::perm_options::add);
  fs::permissions(f.in + "/B.BTD", fs::perms::owner_read, fs::perm_options::remove);
  ConvertBTDFolder(f.in, f.out, 6);
  fs::permissions(f.in, fs::perms::owner_read, fs::perm_options::remove);
  ConvertBTDFolder(f.in, f.out, 6);
  fs::permissions(f.in, fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{
                "The selected folder 'out' is not writeable (missing access rights ?): no permission to write into "
                "the folder. Nothing was produced.",
                "Not all BTD-files were converted. Skipped, not readable: 'B.BTD' (no permission to read the file).",
                "The selected folder 'in' is not readable (missing access rights ?): no permission to read the "
                "folder. Nothing was produced."}));
  EXPECT_EQ(readFile(f.out + "/A.BTD"), kCC4Text);
}

TEST(BTDFolderConversion, NewFilesAreNotFlushedAndReplacedOnesAreDurableBeforeTheirRenameAndTheFolderAfter) {
  Folders f;
  writeFile(f.in + "/A.BTD", kCC4);
  writeFile(f.in + "/B.BTD", kCC5);
  writeFile(f.in + "/C.BTD", kText);
  writeFile(f.out + "/A.BTD", "old A");
  writeFile(f.out + "/C.BTD", "old C");
  RecordedSaveCalls recorded;
  ScopedScriptedUi ui;
  ui.yesNoAnswers = {true};
  ConvertBTDFolder(f.in, f.out, 6);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(recorded.calls,
            (std::vector<std::string>{"rename .B.BTD.saving B.BTD unless taken", "flush .A.BTD.saving",
                                      "flush .C.BTD.saving", "rename .A.BTD.saving A.BTD",
                                      "rename .C.BTD.saving C.BTD", "flush folder out"}));
  EXPECT_EQ(folderContents(f.out),
            (std::map<std::string, std::string>{{"A.BTD", kCC4Text}, {"B.BTD", kCC5Text}, {"C.BTD", kText}}));
}

TEST(BTDFolderConversion, AReplacementThatCannotBeMadeDurableKeepsTheOldFileAndIsReported) {
  Folders f;
  writeFile(f.in + "/A.BTD", kCC4);
  writeFile(f.in + "/B.BTD", kCC5);
  writeFile(f.out + "/A.BTD", "old A");
  RecordedSaveCalls recorded;
  recorded.flushError = EIO;
  ScopedScriptedUi ui;
  ui.yesNoAnswers = {true};
  ConvertBTDFolder(f.in, f.out, 6);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Not all BTD-files were converted. Writing failed: 'A.BTD' (" +
                                                   std::string(std::strerror(EIO)) + ")."}));
  EXPECT_EQ(folderContents(f.out), (std::map<std::string, std::string>{{"A.BTD", "old A"}, {"B.BTD", kCC5Text}}));
}

// A member of the output folder's group replaces another user's file, which
// is written in place: the conversion is done, and the set-id bit the system
// cleared is told.
TEST(BTDFolderConversion, ASetIdBitTheSystemClearedIsTold) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const GroupFolder folder;
  ASSERT_TRUE(folder.ready());
  const std::string in = folder.path() + "/in";
  fs::create_directory(in);
  writeFile(in + "/A.BTD", kCC4);
  const std::string out = folder.file("A.BTD", "old A", 02770);
  ASSERT_FALSE(out.empty());
  const int ended = asGroupMember([&] {
    ScopedScriptedUi ui;
    ui.yesNoAnswers = {true};
    ConvertBTDFolder(in, folder.path(), 6);
    const std::vector<std::string> told = {
        "The system cleared the set-id bits of files written by someone other than their owner, who alone can set "
        "them again: 'A.BTD' (set-group-ID bit)."};
    if (ui.messages == told && readFile(out) == kCC4Text) return 0;
    for (const auto& m : ui.messages) std::fprintf(stderr, "%s\n", m.c_str());
    return 1;
  });
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(::access(out.c_str(), F_OK), 0);
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0770u);
}

// The same member's conversion of a file that fails part way, its old bytes
// put back: the bit the system cleared all the same is told too, after the
// reasons why not every file was converted, not among them.
TEST(BTDFolderConversion, ASetIdBitClearedByAFailedWriteIsToldAfterTheFailures) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const GroupFolder folder;
  ASSERT_TRUE(folder.ready());
  const std::string in = folder.path() + "/in";
  fs::create_directory(in);
  writeFile(in + "/A.BTD", kCC4);
  const std::string out = folder.file("A.BTD", "old A", 02770);
  ASSERT_FALSE(out.empty());
  const int ended = asGroupMember([&] {
    ScopedScriptedUi ui;
    ui.yesNoAnswers = {true};
    RecordedSaveCalls failing;
    failing.failingLabel = "A.BTD";
    failing.failingFlushes = 1;  // the new bytes'; the old ones go back
    ConvertBTDFolder(in, folder.path(), 6);
    const std::vector<std::string> told = {
        "Not all BTD-files were converted. Writing failed: 'A.BTD' (" +
        std::string(std::strerror(EIO)) +
        "). The system cleared the set-id bits of files written by someone other than their owner, who alone can "
        "set them again: 'A.BTD' (set-group-ID bit)."};
    if (ui.messages == told && readFile(out) == "old A") return 0;
    for (const auto& m : ui.messages) std::fprintf(stderr, "%s\n", m.c_str());
    return 1;
  });
  EXPECT_EQ(ended, 0);
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0770u);
}
