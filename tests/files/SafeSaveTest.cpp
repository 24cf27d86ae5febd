#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/StandardDescriptors.h"
#include "files/SafeSave.h"
#include "support/FileSizeLimit.h"
#include "support/InChild.h"
#include "support/InPlaceFile.h"
#include "support/NoFileYet.h"
#include "support/RecordedSaveCalls.h"
#include "support/ScopedUmask.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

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
  EXPECT_EQ(failure.reason, "the file would be larger than the system's file-size limit for this program (4 bytes, "
                            "ulimit -f)");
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

namespace {

size_t filesIn(const std::string& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

std::string folderFlush(const std::string& folder) { return "flush folder " + RecordedSaveCalls::label(folder); }

size_t countOf(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<size_t>(std::ranges::count(calls, call));
}

}  // namespace

TEST(SafeSave, ADocumentIsFlushedBeforeItTakesTheOldOnesPlaceAndItsFolderAfter) {
  TempDir dir;
  RecordedSaveCalls recorded;
  writeFile(dir.file("old"), "x");
  ASSERT_TRUE(saveFileSafely(dir.file("old"), "new"));
  ASSERT_TRUE(saveFileSafely(dir.file("fresh"), "new"));
  const std::string folder = folderFlush(dir.path());
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"flush .old.saving", "rename .old.saving old", folder,
                                                      "flush .fresh.saving", "rename .fresh.saving fresh", folder}));
}

TEST(SafeSave, ADeferredSaveFlushesNeitherItsDataNorItsFolder) {
  TempDir dir;
  RecordedSaveCalls recorded;
  writeFile(dir.file("old"), "x");
  ASSERT_TRUE(saveFileSafely(dir.file("old"), "new", nullptr, SyncMode::Deferred));
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"rename .old.saving old"}));
  EXPECT_EQ(readFile(dir.file("old")), "new");
}

TEST(SafeSave, AFolderThatCannotBeFlushedLeavesTheSaveDone) {
  // The new file is in place and whole: a failure would say the old file
  // was kept, and it is not.
  TempDir dir;
  RecordedSaveCalls recorded;
  recorded.folderFlushError = EIO;
  writeFile(dir.file("f"), "old");
  SaveFailure failure;
  EXPECT_TRUE(saveFileSafely(dir.file("f"), "new", failure));
  EXPECT_EQ(failure.step, SaveStep::None);
  EXPECT_EQ(readFile(dir.file("f")), "new");
  EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.path())), 1u);
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(SaveFolderScope, FlushesEachFolderOnceWhenItEndsAndOnlyWhereDataWasFlushed) {
  TempDir dir;
  for (const char* folder : {"a", "b", "c"}) std::filesystem::create_directory(dir.file(folder));
  RecordedSaveCalls recorded;
  {
    SaveFolderScope scope;
    for (const char* name : {"a/1", "b/1", "a/2", "a/3", "b/2"}) ASSERT_TRUE(saveFileSafely(dir.file(name), name));
    ASSERT_TRUE(saveFileSafely(dir.file("c/1"), "c", nullptr, SyncMode::Deferred));
    EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.file("a"))), 0u);
    scope.finish();
    EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.file("a"))), 1u);
    EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.file("b"))), 1u);
    EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.file("c"))), 0u);
    // The folders come after every rename.
    EXPECT_EQ(std::vector<std::string>(recorded.calls.end() - 2, recorded.calls.end()),
              (std::vector<std::string>{folderFlush(dir.file("a")), folderFlush(dir.file("b"))}));
    // After finish() the scope starts afresh; its end flushes what is new.
    ASSERT_TRUE(saveFileSafely(dir.file("a/4"), "4"));
    EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.file("a"))), 1u);
  }
  EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.file("a"))), 2u);
  // With the scope gone a save flushes its folder at once.
  ASSERT_TRUE(saveFileSafely(dir.file("b/3"), "3"));
  EXPECT_EQ(recorded.calls.back(), folderFlush(dir.file("b")));
  EXPECT_EQ(readFile(dir.file("a/3")), "a/3");
}

TEST(SaveFolderScope, AScopeThatEndsOutOfOrderLeavesTheOtherInCharge) {
  TempDir dir;
  RecordedSaveCalls recorded;
  auto outer = std::make_unique<SaveFolderScope>();
  auto inner = std::make_unique<SaveFolderScope>();
  outer.reset();
  ASSERT_TRUE(saveFileSafely(dir.file("f"), "x"));
  EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.path())), 0u);
  inner.reset();
  EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.path())), 1u);
  ASSERT_TRUE(saveFileSafely(dir.file("f"), "y"));
  EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.path())), 2u);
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
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"rename .b.saving b unless taken"}));
  EXPECT_TRUE(batch.finish().empty());
  // The flushes together, then the renames: each after its own flush; then
  // the folder, once.
  EXPECT_EQ(recorded.calls,
            (std::vector<std::string>{"rename .b.saving b unless taken", "flush .a.saving", "flush .c.saving",
                                      "rename .a.saving a", "rename .c.saving c", folderFlush(dir.path())}));
  EXPECT_EQ(readFile(dir.file("a")), "new a");
  EXPECT_EQ(readFile(dir.file("c")), "new c");
  EXPECT_EQ(filesIn(dir.path()), 3u);
}

TEST(SaveBatch, AFailedFlushKeepsTheOldFileAndIsReported) {
  TempDir dir;
  RecordedSaveCalls recorded;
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
  EXPECT_EQ(filesIn(dir.path()), 2u);
}

namespace {

// Puts a file at target just before a save's rename of a new file.
struct RacingSaveCalls : RecordedSaveCalls {
  std::string target;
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
  EXPECT_EQ(readFile(dir.file("c")), "appeared");
  EXPECT_TRUE(batch.finish().empty());
  EXPECT_EQ(racing.calls, (std::vector<std::string>{"rename .c.saving c unless taken", "flush .c.saving",
                                                    "rename .c.saving c", folderFlush(dir.path())}));
  EXPECT_EQ(readFile(dir.file("c")), "new c");
}

TEST(SafeSave, WriteAtFillsInWhatWasWrittenBefore) {
  TempDir dir;
  SafeSave save(dir.file("f"));
  save.write(std::string(4, '\0'));
  save.write(std::string(100000, 'x'));
  save.write("tail");
  EXPECT_EQ(save.size(), 100008u);
  ASSERT_TRUE(save.writeAt(0, "head"));
  ASSERT_TRUE(save.writeAt(100004, "TAIL"));
  EXPECT_FALSE(save.writeAt(100006, "past"));
  EXPECT_FALSE(save.commit());
  SafeSave again(dir.file("f"));
  again.write(std::string(4, '\0'));
  again.write(std::string(100000, 'x'));
  ASSERT_TRUE(again.writeAt(0, "head"));
  ASSERT_TRUE(again.commit());
  EXPECT_EQ(readFile(dir.file("f")), "head" + std::string(100000, 'x'));
}

namespace {

// Records the flushes without making them: a test of many files would
// otherwise wait for the disk.
struct FlushesNotMade : RecordedSaveCalls {
  int flush(int, const std::string& path) override {
    calls.push_back("flush " + label(path));
    return 0;
  }
  int flushFolder(const std::string& folder) override {
    calls.push_back("flush folder " + label(folder));
    return 0;
  }
};

}  // namespace

TEST(SaveBatch, FlushesEachFolderOfItsReplacedFilesOnceAtTheEnd) {
  TempDir dir;
  for (const char* folder : {"a", "b", "new"}) std::filesystem::create_directory(dir.file(folder));
  // More than a batch holds at once: the held files are flushed in two
  // rounds, their folders only at the end.
  const int files = 150;
  for (int i = 0; i < files; ++i) writeFile(dir.file((i % 2 ? "a/" : "b/") + std::to_string(i)), "old");
  FlushesNotMade recorded;
  SaveBatch batch;
  for (int i = 0; i < files; ++i) ASSERT_TRUE(batch.save(dir.file((i % 2 ? "a/" : "b/") + std::to_string(i)), "new"));
  ASSERT_TRUE(batch.save(dir.file("new/x"), "new"));
  EXPECT_GT(countOf(recorded.calls, "flush .0.saving"), 0u);  // the first round is done
  EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.file("a"))), 0u);
  EXPECT_TRUE(batch.finish().empty());
  EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.file("a"))), 1u);
  EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.file("b"))), 1u);
  // A folder that only got new files, none of them flushed, is not flushed.
  EXPECT_EQ(countOf(recorded.calls, folderFlush(dir.file("new"))), 0u);
  EXPECT_EQ(readFile(dir.file("a/149")), "new");
}

namespace {

void plantOld(const std::string& path) { writeHourOldFile(path, "killed save"); }

}  // namespace

TEST(SafeSave, ASaveRemovesOnlyTheOldLeftoversOfItsOwnTemporaryFiles) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("elsewhere"));
  const std::string elsewhere = dir.file("elsewhere/target");
  plantOld(elsewhere);
  writeFile(dir.file("StratMap.txt"), "old");
  struct Planted {
    std::string name;
    bool removed;
  };
  const std::vector<Planted> planted = {
      {".StratMap.txt.saving-Ab3dE5gH", true},
      {".StratMap.txt.saving-09azAZqq", true},
      {".StratMap.txt.saving-Ab3dE5g", false},     // one letter short
      {".StratMap.txt.saving-Ab3dE5gHi", false},   // one letter too many
      {".StratMap.txt.saving-Ab3dE5g!", false},    // not a letter or digit
      {".StratMap.txt.saving-Ab3dE5g.", false},
      {".StratMap.txt.savings-Ab3dE5g", false},
      {"StratMap.txt.saving-Ab3dE5gH", false},     // not hidden
      {"..StratMap.txt.saving-Ab3dE5gH", false},   // another name
      {".Stratmap.txt.saving-Ab3dE5gH", false},    // another name by case
      {".StratMap.txt.bak.saving-Ab3dE5gH", false},
      {".StratMap.saving-Ab3dE5gH", false},
      {".Other.txt.saving-Ab3dE5gH", false},       // another file's
      {".StratMap.txt.saving-", false},
  };
  for (const auto& p : planted) plantOld(dir.file(p.name));
  // A leftover written just now may be the save of another program under way.
  writeFile(dir.file(".StratMap.txt.saving-Fresh123"), "saving now");
  // Names that match but are no regular file: a link (to an old file) and a folder.
  std::filesystem::create_symlink(elsewhere, dir.file(".StratMap.txt.saving-LinkLink"));
  std::filesystem::create_directory(dir.file(".StratMap.txt.saving-FolderAb"));
  const timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.file(".StratMap.txt.saving-LinkLink").c_str(), old, AT_SYMLINK_NOFOLLOW), 0);
  makeHourOld(dir.file(".StratMap.txt.saving-FolderAb"));

  ASSERT_TRUE(saveFileSafely(dir.file("StratMap.txt"), "new"));

  std::vector<std::string> expected = {".StratMap.txt.saving-Fresh123", ".StratMap.txt.saving-LinkLink",
                                       ".StratMap.txt.saving-FolderAb", "StratMap.txt", "elsewhere"};
  for (const auto& p : planted)
    if (!p.removed) expected.push_back(p.name);
  std::ranges::sort(expected);
  EXPECT_EQ(namesIn(dir.path()), expected);
  EXPECT_EQ(readFile(elsewhere), "killed save");
  EXPECT_EQ(readFile(dir.file("StratMap.txt")), "new");
}

TEST(SafeSave, AFailedSaveRemovesNoLeftover) {
  TempDir dir;
  plantOld(dir.file(".f.saving-Ab3dE5gH"));
  SaveFailure failure;
  {
    ScopedFileSizeLimit full(4);
    EXPECT_FALSE(saveFileSafely(dir.file("f"), "more than four bytes", failure));
  }
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{".f.saving-Ab3dE5gH"});
}

TEST(SaveFolderScope, RemovesTheLeftoversOfItsFilesWhenItEnds) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("sub"));
  for (const char* name : {".a.saving-11111111", ".b.saving-22222222", "sub/.c.saving-33333333", ".z.saving-44444444"})
    plantOld(dir.file(name));
  SaveBatch batch;
  {
    SaveFolderScope scope;
    ASSERT_TRUE(saveFileSafely(dir.file("a"), "a", nullptr, SyncMode::Deferred));
    ASSERT_TRUE(saveFileSafely(dir.file("b"), "b"));
    ASSERT_TRUE(saveFileSafely(dir.file("sub/c"), "c"));
    EXPECT_TRUE(std::filesystem::exists(dir.file(".a.saving-11111111")));  // not yet
  }
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{".z.saving-44444444", "a", "b", "sub"}));
  EXPECT_EQ(namesIn(dir.file("sub")), std::vector<std::string>{"c"});
  // A batch's files, new or replacing, at its finish.
  plantOld(dir.file(".a.saving-55555555"));
  plantOld(dir.file(".n.saving-66666666"));
  ASSERT_TRUE(batch.save(dir.file("a"), "A"));
  ASSERT_TRUE(batch.save(dir.file("n"), "N"));
  EXPECT_TRUE(std::filesystem::exists(dir.file(".n.saving-66666666")));
  EXPECT_TRUE(batch.finish().empty());
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{".z.saving-44444444", "a", "b", "n", "sub"}));
}

TEST(SafeSave, AddedPermissionsJoinTheKeptOnes) {
  TempDir dir;
  struct Case {
    std::optional<unsigned> old;  // nothing: a new file
    unsigned added;
    unsigned expected;
  };
  const unsigned umask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return static_cast<unsigned>(m);
  }();
  const std::vector<Case> cases = {
      {0000, 0600, 0600}, {0444, 0600, 0644}, {0640, 0600, 0640}, {0000, 0, 0000},
      {std::nullopt, 0600, (0666 & ~umask) | 0600},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = dir.file(std::to_string(n++));
    if (c.old) {
      writeFile(path, "old");
      ::chmod(path.c_str(), *c.old);
    }
    SafeSave save(path);
    save.addPermissions(c.added);
    save.write("new");
    ASSERT_TRUE(save.commit());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.expected) << path;
  }
}

// A link that leads to no file has no permissions to keep: the save puts a
// new file in its place, made like any new file, under the umask.
TEST(SafeSave, ALinkToNoFileGivesWayToANewFileUnderTheUmask) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    for (const auto& place : kNoFileYet) {
      TempDir dir;
      const std::string path = dir.file("saved.txt");
      place.make(path);
      {
        ScopedUmask umask(mask);
        ASSERT_TRUE(saveFileSafely(path, "new")) << place.what;
      }
      struct stat st {};
      ASSERT_EQ(::lstat(path.c_str(), &st), 0) << place.what;
      EXPECT_TRUE(S_ISREG(st.st_mode)) << place.what;
      EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << place.what << " umask " << std::oct << mask;
      EXPECT_EQ(readFile(path), "new") << place.what;
      EXPECT_FALSE(std::filesystem::exists(path + "-gone")) << place.what;
    }
  }
}

// A save replaces a file. A FIFO or a device in its place, or at the end of
// a link, is no file to replace: the save fails before it writes anything
// and leaves it as it is.
TEST(SafeSave, NeverReplacesAFifoOrADevice) {
  struct Case {
    const char* what;
    std::string (*make)(const TempDir& dir);  // the path saved to
    std::string keeps;                        // what must stay a FIFO or device
  };
  const Case cases[] = {
      {"a FIFO",
       [](const TempDir& dir) {
         ::mkfifo(dir.file("fifo").c_str(), 0666);
         return dir.file("fifo");
       },
       "fifo"},
      {"a link to a FIFO",
       [](const TempDir& dir) {
         ::mkfifo(dir.file("fifo").c_str(), 0666);
         std::filesystem::create_symlink(dir.file("fifo"), dir.file("link"));
         return dir.file("link");
       },
       "fifo"},
      {"a link to a device",
       [](const TempDir& dir) {
         std::filesystem::create_symlink("/dev/null", dir.file("link"));
         return dir.file("link");
       },
       "/dev/null"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = c.make(dir);
    const std::string kept = c.keeps.front() == '/' ? c.keeps : dir.file(c.keeps);
    // Without root's rights a failed guard cannot harm the device: the save
    // could not write beside it anyway, and would fail for another reason.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    SaveFailure failure;
    {
      WithoutRootRights rights;
      if (!rights.bound()) GTEST_SKIP() << "root's rights cannot be given up";
      EXPECT_FALSE(saveFileSafely(path, "data", failure)) << c.what;
    }
    EXPECT_EQ(failure.step, SaveStep::Create) << c.what;
    EXPECT_EQ(failure.reason, "Not a regular file") << c.what;
    struct stat st {};
    ASSERT_EQ(::stat(kept.c_str(), &st), 0) << c.what;
    EXPECT_TRUE(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) << c.what;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << c.what;
  }
}

// Under a file-size limit ("ulimit -f", a CI job's, a sandbox's) a save past
// it fails, says so in words that name the limit, and leaves the old file
// whole: one that replaces the file, its temporary file stopped by the
// limit, and one that writes the file in place, stopped there. As the
// editor runs, the signal of the limit caught. Seen before: the editor ended
// by SIGXFSZ, its unsaved work with it.
TEST(SafeSave, ASavePastTheFileSizeLimitFailsInWordsAndKeepsTheOldFile) {
  constexpr rlim_t kLimit = 1 << 16;
  const std::string bytes(2 * kLimit, 'n');
  const std::string expected =
      "the file would be larger than the system's file-size limit for this program (65536 bytes, ulimit -f)";
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "replacing");
    InPlaceFile f(InPlaceReason::SecondName, "old bytes");
    ASSERT_TRUE(f.ready);
    // With one name the file is replaced.
    if (!inPlace) {
      ASSERT_EQ(::unlink(f.secondName.c_str()), 0);
    }
    const int code = inChild([&] {
      failWritesPastFileSizeLimit();
      const auto lowerLimit = [] {
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
        limit.rlim_cur = kLimit;
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
      };
      SaveFailure failure;
      if (inPlace) {
        // Its temporary file is whole before the limit.
        SafeSave save(f.path);
        save.write(bytes);
        if (!lowerLimit()) return 20;
        if (save.commit()) return 21;
        failure = save.failure();
      } else {
        if (!lowerLimit()) return 20;
        if (saveFileSafely(f.path, bytes, failure)) return 21;
      }
      if (failure.step != SaveStep::Write) return 22;
      if (failure.reason != expected || failure.text() != expected) {
        // Why, for the test's log.
        return ::write(2, failure.reason.data(), failure.reason.size()) < 0 ? 24 : 23;
      }
      return 0;
    });
    EXPECT_EQ(code, 0) << (code == -1 ? "the process died" : "the save did not fail as it should");
    EXPECT_TRUE(readFile(f.path) == "old bytes") << "the old file is not whole";
    EXPECT_EQ(statOf(f.path).st_ino, f.inode);
    EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
  }
}

namespace {

// A file system whose renames cannot refuse to replace (NFS, SMB, most FUSE
// ones): such a rename fails with EINVAL. A file is made at appearsAt just
// before a file is moved there, whichever call moves it.
struct NoReplaceRefused : RecordedSaveCalls {
  std::string appearsAt;
  int rename(const std::string& from, const std::string& to, bool mayReplace) override {
    if (!mayReplace) {
      calls.push_back("refused rename " + label(from) + " " + label(to));
      errno = EINVAL;
      return -1;
    }
    appear(to);
    return RecordedSaveCalls::rename(from, to, mayReplace);
  }
  int link(const std::string& from, const std::string& to) override {
    appear(to);
    return RecordedSaveCalls::link(from, to);
  }
  void appear(const std::string& to) const {
    if (to == appearsAt) writeFile(to, "made meanwhile");
  }
};

}  // namespace

// Where a rename cannot refuse to replace, a name that is free takes the
// file, and one taken meanwhile keeps what was made there: the move fails
// (EEXIST) and the file stays where it was. Seen before: the name was looked
// at, then renamed to, and a file made in between was replaced.
TEST(SafeSave, WhereARenameCannotRefuseToReplaceANameTakenMeanwhileIsNeverReplaced) {
  TempDir dir;
  const std::string from = dir.file("from");
  const std::string free = dir.file("free");
  const std::string taken = dir.file("taken");
  writeFile(from, "moved");
  NoReplaceRefused calls;
  EXPECT_TRUE(renameToFreeName(from, free));
  EXPECT_EQ(readFile(free), "moved");
  calls.appearsAt = taken;
  errno = 0;
  EXPECT_FALSE(renameToFreeName(free, taken));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(readFile(taken), "made meanwhile");
  EXPECT_EQ(readFile(free), "moved");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"free", "taken"}));
}

namespace {

// One that has no second names either (vboxsf, some FUSE ones).
struct NoLinksEither : NoReplaceRefused {
  int link(const std::string& from, const std::string& to) override {
    calls.push_back("refused link " + label(from) + " " + label(to));
    errno = EPERM;
    return -1;
  }
};

}  // namespace

// Where there are no links either, the name is still given, and still only
// where it is free. Seen before: the move failed ("Operation not
// permitted"), and with it every save that keeps a copy of the old bytes.
TEST(SafeSave, WhereThereAreNoLinksEitherAFreeNameIsGivenAndATakenOneKept) {
  TempDir dir;
  const std::string from = dir.file("from");
  const std::string free = dir.file("free");
  const std::string taken = dir.file("taken");
  writeFile(from, "moved");
  writeFile(taken, "there before");
  NoLinksEither calls;
  EXPECT_TRUE(renameToFreeName(from, free));
  EXPECT_EQ(readFile(free), "moved");
  errno = 0;
  EXPECT_FALSE(renameToFreeName(free, taken));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(readFile(taken), "there before");
  EXPECT_EQ(readFile(free), "moved");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"free", "taken"}));
}
