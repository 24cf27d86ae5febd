// A save in place writes the one file every name of it leads to, never
// mixes its bytes with another save's, never overwrites what another
// program wrote since the save began, and keeps or tells the set-id bits.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <optional>
#include <vector>

#include "files/FileCopy.h"
#include "files/FileDescriptor.h"
#include "files/SafeSave.h"
#include "files/SaveMessages.h"
#include "files/SaveTarget.h"
#include "support/GroupMember.h"
#include "support/HangGuard.h"
#include "support/InChild.h"
#include "support/InPlaceFile.h"
#include "support/OverlayMount.h"
#include "support/RecordedSaveCalls.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

constexpr uid_t kNobody = 65534;

unsigned modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The file's last write an hour ago, so that any write now shows.
// Does meanwhile, once, at the system's first copy from file to file: a save
// in place copies the old bytes aside and the new ones into the file so,
// holding the file's lock.
struct WhileTheFileIsWritten : FileCopyCalls {
  std::function<void()> meanwhile;
  WhileTheFileIsWritten() { setFileCopyCalls(this); }
  ~WhileTheFileIsWritten() override { setFileCopyCalls(nullptr); }
  WhileTheFileIsWritten(const WhileTheFileIsWritten&) = delete;
  WhileTheFileIsWritten& operator=(const WhileTheFileIsWritten&) = delete;
  int64_t copyFileRange(int from, uint64_t offset, int to, size_t size) override {
    if (meanwhile) std::exchange(meanwhile, nullptr)();
    return FileCopyCalls::copyFileRange(from, offset, to, size);
  }
};

// How one of two saves at once ended: done, or told that the other wrote
// the file meanwhile, or that it holds the file's lock.
enum Ended { kDone = 0, kToldChanged = 1, kToldLocked = 2, kFailedOtherwise = 3 };

Ended endOf(SafeSave& save) {
  if (save.commit()) return kDone;
  if (save.failedStep() != SaveStep::Replace) return kFailedOtherwise;
  if (save.error() == kChangedMeanwhile) return kToldChanged;
  return save.error() == kLockedByAnother ? kToldLocked : kFailedOtherwise;
}

// A second save of a file, begun (the file looked at) in a process of its
// own, which commits it when told.
class SaveInAnotherProcess {
 public:
  SaveInAnotherProcess(const std::string& path, const std::string& contents) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(go_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(go_[1]);
      SafeSave save(path);
      save.write(contents);
      char byte = 0;
      if (::write(ready[1], &byte, 1) != 1) ::_exit(kFailedOtherwise);
      if (::read(go_[0], &byte, 1) != 1) ::_exit(kFailedOtherwise);
      ::_exit(endOf(save));
    }
    ::close(ready[1]);
    ::close(go_[0]);
    char byte = 0;
    begun_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~SaveInAnotherProcess() {
    ::close(go_[1]);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  SaveInAnotherProcess(const SaveInAnotherProcess&) = delete;
  SaveInAnotherProcess& operator=(const SaveInAnotherProcess&) = delete;
  bool begun() const { return begun_; }

  // Lets it commit; how it ended, -1 when it died.
  int end() {
    const char byte = 0;
    if (::write(go_[1], &byte, 1) != 1) return -1;
    int status = 0;
    const pid_t child = std::exchange(child_, -1);
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int go_[2] = {-1, -1};
  pid_t child_ = -1;
  bool begun_ = false;
};

}  // namespace

// Two saves of a file, each begun before either writes: the second commits
// while the first writes the file, holding its lock, or once it is done.
// Seen before the lock: part of one save's bytes, then the other's, then the
// first's again, and both told success.
TEST(SafeSaveInPlace, TwoSavesAtOnceNeverMixTheirBytes) {
  const std::string a(256 * 1024, 'A');
  const std::string b(256 * 1024, 'B');
  for (const bool inProcess : {true, false}) {
    for (const bool whileWritten : {true, false}) {
      SCOPED_TRACE(std::string(inProcess ? "in this process, " : "in another process, ") +
                   (whileWritten ? "while the file is written" : "after"));
      InPlaceFile f(InPlaceReason::SecondName);
      ASSERT_TRUE(f.ready);
      makeHourOld(f.path);
      SafeSave first(f.path);
      first.write(a);
      std::optional<SafeSave> second;
      std::optional<SaveInAnotherProcess> other;
      if (inProcess) {
        second.emplace(f.path);
        second->write(b);
      } else {
        other.emplace(f.path, b);
        ASSERT_TRUE(other->begun());
      }
      int secondEnded = -1;
      const auto commitSecond = [&] { secondEnded = inProcess ? endOf(*second) : other->end(); };
      WhileTheFileIsWritten hook;
      if (whileWritten) hook.meanwhile = commitSecond;
      EXPECT_EQ(endOf(first), kDone);
      if (!whileWritten) commitSecond();
      // The second found the file locked, or changed, and said so.
      EXPECT_EQ(secondEnded, whileWritten ? kToldLocked : kToldChanged);
      EXPECT_TRUE(readFile(f.path) == a) << "the file is not the first save's";
      EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
    }
  }
}

// Another process holds a lock of type (F_WRLCK, F_RDLCK) on path, of the
// kind command takes, while it lives.
class LockHolder {
 public:
  LockHolder(const std::string& path, int command, short type) {
    int locked[2];
    if (::pipe(locked) != 0 || ::pipe(release_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      const int fd = ::open(path.c_str(), (type == F_RDLCK ? O_RDONLY : O_RDWR) | O_CLOEXEC);
      struct flock lock {};
      lock.l_type = type;
      lock.l_whence = SEEK_SET;
      const char byte = fd >= 0 && ::fcntl(fd, command, &lock) == 0 ? 'y' : 'n';
      if (::write(locked[1], &byte, 1) != 1) ::_exit(1);
      char end = 0;
      ::close(release_[1]);
      (void)!::read(release_[0], &end, 1);  // until the parent lets go
      ::_exit(0);
    }
    ::close(locked[1]);
    char byte = 0;
    held_ = ::read(locked[0], &byte, 1) == 1 && byte == 'y';
    ::close(locked[0]);
  }
  ~LockHolder() {
    ::close(release_[1]);
    ::close(release_[0]);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool held() const { return held_; }

 private:
  int release_[2] = {-1, -1};
  pid_t child_ = -1;
  bool held_ = false;
};

// Another save's lock, or a program's, is not waited for: a save in place,
// and a save that would replace the file, write nothing and say why, and
// what holds it. Seen before: a program's read lock was told as a lock of a
// program that may be saving the file.
TEST(SafeSaveInPlace, ALockHeldByAnotherIsToldAndNothingIsWritten) {
  const struct {
    const char* whose;
    int command;
    short type;
    const char* told;
  } locks[] = {
      {"another save's lock", F_OFD_SETLK, F_WRLCK, kLockedByAnother},
      {"a program's record lock", F_SETLK, F_WRLCK, kLockedByAnother},
      {"a program's read lock", F_SETLK, F_RDLCK, kLockedForReading},
  };
  for (const bool inPlace : {true, false}) {
    for (const auto& held : locks) {
      // A read lock keeps no save from putting a new file at the name: its
      // reader goes on reading the file it has.
      if (!inPlace && held.type == F_RDLCK) continue;
      SCOPED_TRACE(std::string(inPlace ? "in place, " : "replacing, ") + held.whose);
      InPlaceFile f(InPlaceReason::SecondName);
      ASSERT_TRUE(f.ready);
      // With one name the file is replaced.
      if (!inPlace) {
        ASSERT_EQ(::unlink(f.secondName.c_str()), 0);
      }
      const LockHolder other(f.path, held.command, held.type);
      ASSERT_TRUE(other.held());
      SaveFailure failure;
      EXPECT_FALSE(saveFileSafely(f.path, "new", failure));
      EXPECT_EQ(failure.step, SaveStep::Replace);
      EXPECT_EQ(failure.reason, held.told);
      EXPECT_EQ(readFile(f.path), "old bytes");
      EXPECT_EQ(statOf(f.path).st_ino, f.inode);
      EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
    }
  }
}

namespace {

// Another process holds a read lease on path (fcntl F_SETLEASE: it is told
// before the file is opened for writing) while it lives.
class LeaseHolder {
 public:
  explicit LeaseHolder(const std::string& path) {
    int leased[2];
    if (::pipe(leased) != 0 || ::pipe(release_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      // Told by SIGIO, which would end it.
      ::signal(SIGIO, SIG_IGN);
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      const char byte = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0 ? 'y' : 'n';
      if (::write(leased[1], &byte, 1) != 1) ::_exit(1);
      char end = 0;
      ::close(release_[1]);
      (void)!::read(release_[0], &end, 1);  // until the parent lets go
      ::_exit(0);
    }
    ::close(leased[1]);
    char byte = 0;
    held_ = ::read(leased[0], &byte, 1) == 1 && byte == 'y';
    ::close(leased[0]);
  }
  ~LeaseHolder() {
    ::close(release_[1]);
    ::close(release_[0]);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  LeaseHolder(const LeaseHolder&) = delete;
  LeaseHolder& operator=(const LeaseHolder&) = delete;
  bool held() const { return held_; }

 private:
  int release_[2] = {-1, -1};
  pid_t child_ = -1;
  bool held_ = false;
};

}  // namespace

// Another program's lease is not waited for: the save in place writes
// nothing and says why in words. Seen before: "Resource temporarily
// unavailable".
TEST(SafeSaveInPlace, ALeaseHeldByAnotherIsToldInWordsAndNothingIsWritten) {
  InPlaceFile f(InPlaceReason::SecondName);
  ASSERT_TRUE(f.ready);
  const LeaseHolder other(f.path);
  if (!other.held()) GTEST_SKIP() << "leases are not granted here";
  SaveFailure failure;
  EXPECT_FALSE(saveFileSafely(f.path, "new", failure));
  EXPECT_EQ(failure.step, SaveStep::Replace);
  EXPECT_EQ(failure.reason, kLeasedByAnother);
  EXPECT_EQ(readFile(f.path), "old bytes");
  EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
}

namespace {

// Does meanwhile, once, when a save in place is about to make its new bytes
// durable: the moment a slow disk makes long.
struct AtTheFinalFlush : RecordedSaveCalls {
  std::function<void()> meanwhile;
  int flush(int fd, const std::string& path) override {
    if (meanwhile && label(path) == "Hill.BTD") std::exchange(meanwhile, nullptr)();
    return RecordedSaveCalls::flush(fd, path);
  }
};

}  // namespace

// Seen before the lock was the replacing save's too: both saves told done,
// and the file held only the other save's bytes.
TEST(SafeSaveInPlace, ASaveInPlaceOvertakenByASaveThatReplacesTheFileLosesNoBytesUnseen) {
  InPlaceFile f(InPlaceReason::SecondName);
  ASSERT_TRUE(f.ready);
  const std::string inPlaceBytes = "the save in place's bytes";
  const std::string replacingBytes = "the replacing save's bytes";
  SafeSave inPlace(f.path);
  inPlace.write(inPlaceBytes);
  SaveOutcome replacing;
  AtTheFinalFlush calls;
  calls.meanwhile = [&] {
    // With one name left, the other save replaces the file.
    ASSERT_EQ(::unlink(f.secondName.c_str()), 0);
    replacing = saveWholeFile(saveTargetOf(f.path), replacingBytes);
  };
  const bool done = inPlace.commit();
  ASSERT_EQ(calls.meanwhile, nullptr);
  // One save is done, and its bytes are the file's; the other says why not.
  EXPECT_NE(done, replacing.done);
  EXPECT_EQ(readFile(f.path), done ? inPlaceBytes : replacingBytes);
  const SaveFailure told = done ? replacing.failure : inPlace.failure();
  EXPECT_EQ(told.step, SaveStep::Replace);
  EXPECT_TRUE(told.reason == kLockedByAnother || told.reason == kReplacedMeanwhile) << told.reason;
  EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
}

// A program that takes no lock puts another file at the name while the save
// writes: the save is not told done, and the file it wrote, found by its
// other name, has its old bytes back.
TEST(SafeSaveInPlace, AFileReplacedWhileItIsWrittenIsToldAndGetsItsOldBytesBack) {
  InPlaceFile f(InPlaceReason::SecondName);
  ASSERT_TRUE(f.ready);
  SafeSave save(f.path);
  save.addPermissions(S_IROTH);
  save.write("new bytes");
  AtTheFinalFlush calls;
  calls.meanwhile = [&] {
    const std::string other = f.dir.file("other");
    writeFile(other, "its bytes");
    ASSERT_EQ(::rename(other.c_str(), f.path.c_str()), 0);
  };
  EXPECT_FALSE(save.commit());
  ASSERT_EQ(calls.meanwhile, nullptr);
  EXPECT_EQ(save.failedStep(), SaveStep::Replace);
  EXPECT_EQ(save.error(), kReplacedMeanwhile);
  EXPECT_EQ(readFile(f.path), "its bytes");
  EXPECT_EQ(readFile(f.secondName), "old bytes");
  EXPECT_EQ(modeOf(f.secondName), 0640u);
  EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
}

namespace {

// A program puts another file at the name when the save in place makes its
// new bytes durable, and the disk then fails the flush of the old bytes put
// back.
struct OvertakenAndNotPutBack : RecordedSaveCalls {
  std::function<void()> meanwhile;
  int flushes = 0;
  int flush(int fd, const std::string& path) override {
    if (label(path) != "Hill.BTD") return RecordedSaveCalls::flush(fd, path);
    if (++flushes == 1) {
      meanwhile();
      return RecordedSaveCalls::flush(fd, path);
    }
    errno = EIO;
    return -1;
  }
};

}  // namespace

// The same, with the old bytes not put back: the file at the name is the
// other one, whole, and only the copy beside it holds the old bytes; the
// failure says so. Seen before: "the file is incomplete", of the file at the
// name.
TEST(SafeSaveInPlace, AnOvertakenSaveWhoseOldBytesCannotGoBackSaysWhereTheyAre) {
  InPlaceFile f(InPlaceReason::SecondName);
  ASSERT_TRUE(f.ready);
  SafeSave save(f.path);
  save.write("new bytes");
  OvertakenAndNotPutBack calls;
  calls.meanwhile = [&] {
    const std::string other = f.dir.file("other");
    writeFile(other, "its bytes");
    ASSERT_EQ(::rename(other.c_str(), f.path.c_str()), 0);
  };
  EXPECT_FALSE(save.commit());
  ASSERT_EQ(calls.flushes, 2);
  EXPECT_EQ(readFile(f.path), "its bytes");
  const auto names = namesIn(f.dir.path());
  ASSERT_EQ(names.size(), 2u);
  const std::string kept = f.dir.file(names[1]);
  EXPECT_EQ(RecordedSaveCalls::label(kept), "Hill.BTD.kept");
  EXPECT_EQ(readFile(kept), "old bytes");
  const SaveFailure failure = save.failure();
  EXPECT_TRUE(failure.overtaken());
  EXPECT_EQ(failure.step, SaveStep::Replace);
  EXPECT_EQ(failure.reason, kReplacedMeanwhile);
  EXPECT_EQ(failure.keptCopy, kept);
  const std::string told = std::string(kReplacedMeanwhile) +
                           ": another file stands at its name now, and the file the save wrote could not get its "
                           "old contents back; they are kept in '" + kept + "'";
  EXPECT_EQ(failure.text(), told);
  EXPECT_EQ(save.error(), told);
  EXPECT_EQ(saveFailureMessage(f.path, failure),
            "The file " + f.path +
                " was replaced during the save: another file stands at that name now. The file the save wrote could "
                "not get its old contents back; they are kept in '" + kept + "'.");
}

// Another program wrote the file after the save looked at it: that program's
// bytes stay, and the save says why it wrote nothing.
TEST(SafeSaveInPlace, AFileChangedSinceTheSaveBeganIsNotOverwritten) {
  for (const InPlaceReason why : inPlaceReasonsHere()) {
    SCOPED_TRACE(describe(why));
    InPlaceFile f(why);
    ASSERT_TRUE(f.ready);
    makeHourOld(f.path);
    RecordedSaveCalls calls;
    calls.ownerChangeError = EPERM;
    SafeSave save(f.path);
    save.write("new bytes");
    // The same length, written now.
    const FileDescriptor other(::open(f.path.c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_EQ(::pwrite(other.get(), "its bytes", 9, 0), 9);
    EXPECT_FALSE(save.commit());
    EXPECT_EQ(save.failedStep(), SaveStep::Replace);
    EXPECT_EQ(save.error(), kChangedMeanwhile);
    EXPECT_EQ(readFile(f.path), "its bytes");
    EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
  }
}

// The system clears a file's set-id bits when anyone but the superuser
// writes it. Its owner may set them again, and the save does.
TEST(SafeSaveInPlace, TheOwnerKeepsTheSetIdBits) {
  TempDir dir;
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
  }
  for (const unsigned mode : {02770u, 04770u, 06770u}) {
    SCOPED_TRACE(std::to_string(mode));
    // As root, with root's rights given up, or the superuser keeps the bits
    // by itself.
    const int ended = inChild([&] {
      if (::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
           ::setresuid(kNobody, kNobody, kNobody) != 0))
        return 20;
      const std::string path = dir.file("Hill.BTD");
      const std::string second = dir.file("second name");
      writeFile(path, "old");
      if (::chmod(path.c_str(), mode) != 0 || ::link(path.c_str(), second.c_str()) != 0) return 21;
      SafeSave save(path);
      save.write("new");
      const bool done = save.commit();
      const unsigned cleared = save.clearedBits();
      const bool sameFile = readFile(second) == "new";
      const unsigned now = modeOf(path);
      ::unlink(path.c_str());
      ::unlink(second.c_str());
      if (!done || !sameFile) return 22;
      if (cleared != 0) return 23;
      return now == mode ? 0 : 24;
    });
    EXPECT_EQ(ended, 0);
  }
}

// The owner outside the file's group writes it in place: the system clears
// the set-group-ID bit and lets the owner set it again only as a member of
// that group, so the save tells it as cleared, in words that say so.
TEST(SafeSaveInPlace, TheOwnerOutsideTheFilesGroupIsToldTheSetGroupIdBitCleared) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of a group its owner is not in needs root to make";
  TempDir dir;
  ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
  const std::string path = dir.file("Hill.BTD");
  const std::string second = dir.file("second name");
  writeFile(path, "old");
  // The owner first: a change of owner clears the set-id bits.
  ASSERT_EQ(::chown(path.c_str(), kNobody, kOtherGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 02770), 0);
  ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
  const int ended = inChild([&] {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0)
      return 20;
    const SaveOutcome outcome = saveWholeFile(saveTargetOf(path), "new");
    if (!outcome.done) return 21;
    if (outcome.clearedBits != S_ISGID) return 22;
    const std::string told = clearedBitsMessage(path, outcome.clearedBits);
    const std::string expected = "The file " + path +
                                 " was saved, but the system cleared its set-group-ID bit when the save wrote it. "
                                 "Only the file's owner can set it again, as a member of the file's group.";
    return told == expected ? 0 : 23;
  });
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(modeOf(path), 0770u);
  EXPECT_EQ(readFile(second), "new");
}

// A member of the file's group writes it in place; the bits are gone, and
// only the owner can set them again: the save says which.
TEST(SafeSaveInPlace, AGroupMembersSaveTellsTheSetIdBitsTheSystemCleared) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const GroupFolder folder;
  ASSERT_TRUE(folder.ready());
  for (const unsigned mode : {02770u, 04770u, 06770u}) {
    SCOPED_TRACE(std::to_string(mode));
    const std::string path = folder.file("Hill.BTD", "old", mode);
    ASSERT_FALSE(path.empty());
    const int ended = asGroupMember([&] {
      const SaveOutcome outcome = saveWholeFile(saveTargetOf(path), "new");
      // The bits cleared, in the exit code.
      return outcome.done ? static_cast<int>(outcome.clearedBits >> 9) : 21;
    });
    EXPECT_EQ(ended, static_cast<int>((mode & 06000) >> 9));
    EXPECT_EQ(modeOf(path), 0770u);
    EXPECT_EQ(readFile(path), "new");
  }
}

// The same save failing part way: the old bytes go back, and the set-id bits
// the system cleared meanwhile are told with the failure.
TEST(SafeSaveInPlace, AGroupMembersFailedSaveTellsTheSetIdBitsTheSystemCleared) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const GroupFolder folder;
  ASSERT_TRUE(folder.ready());
  for (const unsigned mode : {02770u, 04770u, 06770u}) {
    SCOPED_TRACE(std::to_string(mode));
    const std::string path = folder.file("Hill.BTD", "old", mode);
    ASSERT_FALSE(path.empty());
    const int ended = asGroupMember([&] {
      RecordedSaveCalls failing;
      failing.failingLabel = "Hill.BTD";
      failing.failingFlushes = 1;  // the new bytes'; the old ones go back
      const SaveOutcome outcome = saveWholeFile(saveTargetOf(path), "new");
      // The bits cleared, in the exit code.
      return outcome.done ? 21 : static_cast<int>(outcome.clearedBits >> 9);
    });
    EXPECT_EQ(ended, static_cast<int>((mode & 06000) >> 9));
    EXPECT_EQ(modeOf(path), 0770u);
    EXPECT_EQ(readFile(path), "old");
  }
}

// Another file, a link to one, or a FIFO was put at the name since the save
// looked at it: that is left alone, and the save says why it wrote nothing,
// in the same words for each. The FIFO is never opened: an opening of one
// may wait for the other end, as that of a device may do what the device
// does. Seen before: a link was told "Too many levels of symbolic links",
// and the FIFO was opened for writing (its reader saw a writer come and go).
TEST(SafeSaveInPlace, AFileReplacedSinceTheSaveBeganIsNotWritten) {
  enum Put { kFile, kLink, kFifo };
  for (const Put put : {kFile, kLink, kFifo}) {
    SCOPED_TRACE(put == kFile ? "a file" : put == kLink ? "a link" : "a FIFO");
    InPlaceFile f(InPlaceReason::SecondName);
    ASSERT_TRUE(f.ready);
    SafeSave save(f.path);
    save.write("new bytes");
    const std::string other = f.dir.file("other");
    const std::string aside = f.dir.file("aside");
    writeFile(other, "its bytes");
    // The FIFO's reader, held by the test: a writer that opens the FIFO
    // neither waits nor goes unseen (the reader is told of its going).
    FileDescriptor reader;
    if (put == kFile) {
      ASSERT_EQ(::rename(other.c_str(), aside.c_str()), 0);
    } else if (put == kLink) {
      ASSERT_EQ(::symlink(other.c_str(), aside.c_str()), 0);
    } else {
      ASSERT_EQ(::mkfifo(aside.c_str(), 0600), 0);
      reader = FileDescriptor(::open(aside.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
      ASSERT_TRUE(reader.isOpen());
    }
    ASSERT_EQ(::rename(aside.c_str(), f.path.c_str()), 0);
    {
      const HangGuard guard(60, "the save waited on the FIFO at the name");
      EXPECT_FALSE(save.commit());
    }
    EXPECT_EQ(save.failedStep(), SaveStep::Replace);
    EXPECT_EQ(save.error(), kReplacedMeanwhile);
    if (put != kFifo) {
      EXPECT_EQ(readFile(f.path), "its bytes");
    } else {
      pollfd seen{reader.get(), POLLIN, 0};
      ASSERT_GE(::poll(&seen, 1, 0), 0);
      EXPECT_EQ(seen.revents & POLLHUP, 0) << "the FIFO was opened for writing";
    }
    EXPECT_EQ(readFile(f.secondName), "old bytes");
    std::filesystem::remove(other);
    EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
  }
}

// A file of two names that its owner may write but not read is written in
// place, whose copy of the old bytes cannot be made: the save writes nothing
// and says why in words. Seen before: "Permission denied", where the same
// file of one name saves. As root, with root's rights given up.
TEST(SafeSaveInPlace, AFileOfTwoNamesItsOwnerMayWriteButNotReadIsToldWhyItIsNotSaved) {
  TempDir dir;
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
  }
  const int ended = inChild([&] {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                             ::setresuid(kNobody, kNobody, kNobody) != 0))
      return 20;
    const std::string path = dir.file("Hill.BTD");
    const std::string second = dir.file("second name");
    writeFile(path, "old");
    if (::link(path.c_str(), second.c_str()) != 0 || ::chmod(path.c_str(), 0200) != 0) return 21;
    SaveFailure failure;
    const bool done = saveFileSafely(path, "new", failure);
    if (::chmod(path.c_str(), 0600) != 0) return 22;
    const bool untouched = readFile(path) == "old" && readFile(second) == "old";
    ::unlink(path.c_str());
    ::unlink(second.c_str());
    if (done) return 23;
    if (failure.step != SaveStep::Replace || failure.reason != kUnreadableOfTwoNames) {
      // Why, for the test's log.
      return ::write(2, failure.reason.data(), failure.reason.size()) < 0 ? 25 : 24;
    }
    return untouched ? 0 : 26;
  });
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A file of two names in an overlay file system's lower layer (a
// container's image), written in place, is copied to the upper layer when
// the save opens it for writing: the name leads to that copy, of a new
// inode, and the other name to the old file. The save writes nothing and
// says so. Seen before: "the file was replaced during the save".
TEST(SafeSaveInPlace, AFileAnOverlayCopiesForWritingIsToldSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "an overlay file system needs root to mount";
  TempDir dir;
  const int result = withOverlayFileSystem(
      dir.path(),
      [](const std::string& lower) {
        writeFile(lower + "/Hill.BTD", "old bytes");
        ASSERT_EQ(::link((lower + "/Hill.BTD").c_str(), (lower + "/second name").c_str()), 0);
      },
      [](const std::string& merged) {
        const std::string path = merged + "/Hill.BTD";
        SaveFailure failure;
        if (saveFileSafely(path, "new", failure)) return 1;
        if (failure.step != SaveStep::Replace) return 2;
        if (failure.reason != kCopiedByOverlayOfTwoNames) {
          // Why, for the test's log.
          return ::write(2, failure.reason.data(), failure.reason.size()) < 0 ? 4 : 3;
        }
        if (readFile(path) != "old bytes" || readFile(merged + "/second name") != "old bytes") return 5;
        return namesIn(merged) == std::vector<std::string>{"Hill.BTD", "second name"} ? 0 : 6;
      });
  if (result == kNoOverlayMount) GTEST_SKIP() << "no overlay file system can be mounted here";
  EXPECT_EQ(result, 0);
}
