// A save keeps what it replaces: the owner and group, the mode, the ACL and
// every extended attribute. Where the new file cannot take the old owner,
// the old file is written in place, its bytes kept beside it until the new
// ones are durable.

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/FileCopy.h"
#include "files/SafeSave.h"
#include "support/GroupMember.h"
#include "support/InChild.h"
#include "support/InPlaceFile.h"
#include "support/RecordedSaveCalls.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

constexpr uid_t kOwner = 1234;
constexpr uid_t kSaver = kGroupMember;
constexpr gid_t kGroup = kOtherGroup;

// The file's last write an hour ago: older than a leftover must be.
// Every extended attribute of the file, the ACL among them, by name.
std::map<std::string, std::string> attributesOf(const std::string& path) {
  std::map<std::string, std::string> out;
  std::string names(4096, '\0');
  const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
  if (size <= 0) return out;
  names.resize(static_cast<size_t>(size));
  for (size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const std::string name = names.c_str() + at;
    std::string value(4096, '\0');
    const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(got < 0 ? 0 : static_cast<size_t>(got));
    out[name] = value;
  }
  return out;
}

// A POSIX ACL as the system keeps it in its extended attribute: a version,
// then (tag, permissions, id) entries in the order of their tags.
struct AclEntry {
  uint16_t tag;
  uint16_t perm;
  uint32_t id;
};
constexpr uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
constexpr uint32_t kNoId = 0xFFFFFFFF;

std::string aclBytes(const std::vector<AclEntry>& entries) {
  std::string bytes(4, '\0');
  const uint32_t version = 2;
  std::memcpy(bytes.data(), &version, 4);
  for (const AclEntry& e : entries) bytes.append(reinterpret_cast<const char*>(&e), sizeof e);
  return bytes;
}

// user::rw- user:1234:rw- group::r-- mask::rw- other::---
const std::string kNamedUserAcl = aclBytes(
    {{kUserObj, 6, kNoId}, {kUser, 6, kOwner}, {kGroupObj, 4, kNoId}, {kMask, 6, kNoId}, {kOther, 0, kNoId}});

// Whether the file system under dir takes user attributes and ACLs, tried
// on a file of its own.
bool takesAttributesAndAcls(const TempDir& dir) {
  const std::string probe = dir.file("probe");
  writeFile(probe, "x");
  const bool takes = ::setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0 &&
                     ::setxattr(probe.c_str(), "system.posix_acl_access", kNamedUserAcl.data(),
                                kNamedUserAcl.size(), 0) == 0;
  std::filesystem::remove(probe);
  return takes;
}

// Acts as an ordinary user: kSaver, a member of kGroup too (asGroupMember).
// Then saves path and tells whether it worked.
int saveAsMemberOfTheGroup(const std::string& path, const std::string& contents) {
  return asGroupMember([&] {
    SaveFailure failure;
    if (saveFileSafely(path, contents, failure)) return 0;
    // Why, for the test's log.
    return ::write(2, failure.reason.data(), failure.reason.size()) < 0 ? 3 : 1;
  });
}

}  // namespace

TEST(SafeSaveKeeps, TheOwnerGroupAndModeOfTheFileItReplacesAsRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  for (const unsigned mode : {0664u, 0640u, 06750u, 0400u}) {
    TempDir dir;
    const std::string path = dir.file("StratMap.txt");
    writeFile(path, "old");
    ASSERT_EQ(::chown(path.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    // Through a link too: the file it leads to keeps all.
    std::filesystem::create_symlink(path, dir.file("link"));
    for (const std::string& saved : {path, dir.file("link")}) {
      ASSERT_TRUE(saveFileSafely(saved, "new " + saved)) << std::oct << mode;
      const struct stat st = statOf(path);
      EXPECT_EQ(st.st_uid, kOwner) << std::oct << mode;
      EXPECT_EQ(st.st_gid, kGroup) << std::oct << mode;
      EXPECT_EQ(st.st_mode, S_IFREG | mode) << std::oct << mode;
      EXPECT_EQ(readFile(path), "new " + saved);
    }
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"StratMap.txt", "link"}));
  }
}

TEST(SafeSaveKeeps, TheAclAndEveryExtendedAttribute) {
  TempDir dir;
  if (!takesAttributesAndAcls(dir)) GTEST_SKIP() << "the temporary folder's file system takes no user attributes or ACLs";
  const std::string path = dir.file("Hill.BTD");
  writeFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(::setxattr(path.c_str(), "user.note", "kept note", 9, 0), 0);
  ASSERT_EQ(::setxattr(path.c_str(), "user.empty", "", 0, 0), 0);
  ASSERT_EQ(::setxattr(path.c_str(), "system.posix_acl_access", kNamedUserAcl.data(), kNamedUserAcl.size(), 0), 0);
  const auto before = attributesOf(path);
  ASSERT_EQ(before.at("system.posix_acl_access"), kNamedUserAcl);
  const ino_t oldFile = statOf(path).st_ino;

  ASSERT_TRUE(saveFileSafely(path, "new"));

  EXPECT_EQ(attributesOf(path), before);
  // The group's bits are the ACL's mask, as before: the group gains nothing.
  EXPECT_EQ(statOf(path).st_mode & 07777, 0660u);
  EXPECT_EQ(readFile(path), "new");
  EXPECT_NE(statOf(path).st_ino, oldFile);  // a new file, renamed into place
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Hill.BTD"});
}

// A folder's default ACL is given to every new file made in it, the
// temporary file too: the old file had none, so the saved one has none.
TEST(SafeSaveKeeps, NoAclTheOldFileDidNotHave) {
  TempDir dir;
  if (!takesAttributesAndAcls(dir)) GTEST_SKIP() << "the temporary folder's file system takes no user attributes or ACLs";
  const std::string path = dir.file("Hill.BTD");
  writeFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  const std::string everyone = aclBytes(
      {{kUserObj, 7, kNoId}, {kUser, 7, kOwner}, {kGroupObj, 7, kNoId}, {kMask, 7, kNoId}, {kOther, 7, kNoId}});
  ASSERT_EQ(::setxattr(dir.path().c_str(), "system.posix_acl_default", everyone.data(), everyone.size(), 0), 0);
  ASSERT_TRUE(saveFileSafely(path, "new"));
  EXPECT_EQ(attributesOf(path), (std::map<std::string, std::string>{}));
  EXPECT_EQ(statOf(path).st_mode & 07777, 0664u);
  EXPECT_EQ(readFile(path), "new");
}

// A file its owner may write but not read is judged all the same (without
// reading it), and keeps its mode. As root, with root's rights given up.
TEST(SafeSaveKeeps, AFileItsOwnerMayWriteButNotRead) {
  TempDir dir;
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
  }
  const std::string path = dir.file("Hill.BTD");
  EXPECT_EQ(inChild([&] {
              if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                       ::setresuid(65534, 65534, 65534) != 0))
                return 20;
              writeFile(path, "old");
              if (::chmod(path.c_str(), 0200) != 0) return 21;
              if (!saveFileSafely(path, "new")) return 22;
              if (struct stat st {}; ::stat(path.c_str(), &st) != 0 || (st.st_mode & 07777) != 0200) return 23;
              if (::chmod(path.c_str(), 0600) != 0) return 23;
              return readFile(path) == "new" ? 0 : 24;
            }),
            0);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"Hill.BTD"});
}

// What the new file keeps comes from the file the save found when it began:
// a link put at its name meanwhile, to a file with attributes of its own,
// gives it nothing of that file, and that file is left alone.
TEST(SafeSaveKeeps, WhatTheFileFoundAtTheStartHadWhateverIsPutAtItsNameLater) {
  TempDir dir;
  if (!takesAttributesAndAcls(dir)) GTEST_SKIP() << "the temporary folder's file system takes no user attributes or ACLs";
  const std::string path = dir.file("Hill.BTD");
  const std::string other = dir.file("Other.BTD");
  writeFile(path, "old");
  writeFile(other, "other's");
  ASSERT_EQ(::setxattr(path.c_str(), "user.note", "judged", 6, 0), 0);
  ASSERT_EQ(::setxattr(other.c_str(), "user.note", "someone else's", 14, 0), 0);
  ASSERT_EQ(::setxattr(other.c_str(), "user.other", "x", 1, 0), 0);
  ASSERT_EQ(::setxattr(other.c_str(), "system.posix_acl_access", kNamedUserAcl.data(), kNamedUserAcl.size(), 0), 0);
  const auto judged = attributesOf(path);
  const auto others = attributesOf(other);

  SafeSave save(path);
  save.write("new");
  std::filesystem::rename(path, dir.file("moved"));
  std::filesystem::create_symlink(other, path);
  ASSERT_TRUE(save.commit());

  EXPECT_TRUE(S_ISREG(statOf(path).st_mode));
  EXPECT_EQ(readFile(path), "new");
  EXPECT_EQ(attributesOf(path), judged);
  EXPECT_EQ(attributesOf(other), others);
  EXPECT_EQ(readFile(other), "other's");
}

// As a member of a folder's group: the user's own file keeps its group
// through the rename; another user's file (which the user may write) is
// written in place, so that it stays its owner's and its group's.
TEST(SafeSaveKeeps, WhoMayReadAFileInAGroupFolderWhenAnOrdinaryUserSavesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string folder = dir.file("shared");
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), 0, kGroup), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0770), 0);
  struct Case {
    const char* what;
    uid_t owner;
    unsigned mode;
    bool sameFile;  // written in place
  };
  const Case cases[] = {
      {"another user's file", kOwner, 0660, true},
      {"the saver's own file, of the shared group", kSaver, 0640, false},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "/Hill.BTD";
    writeFile(path, std::string(100000, 'o'));
    ASSERT_EQ(::chown(path.c_str(), c.owner, kGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const ino_t oldFile = statOf(path).st_ino;
    ASSERT_EQ(saveAsMemberOfTheGroup(path, "new bytes"), 0) << c.what;
    const struct stat st = statOf(path);
    EXPECT_EQ(st.st_uid, c.owner) << c.what;
    EXPECT_EQ(st.st_gid, kGroup) << c.what;
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.what;
    EXPECT_EQ(st.st_ino == oldFile, c.sameFile) << c.what;
    EXPECT_EQ(readFile(path), "new bytes") << c.what;
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Hill.BTD"}) << c.what;
  }
}

namespace {

// The calls of a save in place: the change of owner refused, as it is for
// an ordinary user, and the flushes of the file itself failing when told.
struct InPlaceCalls : RecordedSaveCalls {
  InPlaceCalls() {
    ownerChangeError = EPERM;
    failingLabel = "Hill.BTD";
  }
};

}  // namespace

TEST(SafeSaveInPlace, KeepsTheOldBytesBesideAndFlushedUntilTheNewOnesAreDurable) {
  for (const InPlaceReason why : inPlaceReasonsHere()) {
    SCOPED_TRACE(describe(why));
    InPlaceFile f(why);
    ASSERT_TRUE(f.ready);
    const struct stat before = statOf(f.path);
    InPlaceCalls recorded;
    ASSERT_TRUE(saveFileSafely(f.path, "new"));
    const std::string folder = "flush folder " + RecordedSaveCalls::label(f.dir.path());
    EXPECT_EQ(recorded.calls,
              (std::vector<std::string>{"flush .Hill.BTD.keeping",
                                        "rename .Hill.BTD.keeping Hill.BTD.kept unless taken", folder,
                                        "flush Hill.BTD", folder}));
    const struct stat st = statOf(f.path);
    EXPECT_EQ(st.st_ino, f.inode);
    EXPECT_EQ(st.st_uid, before.st_uid);
    EXPECT_EQ(st.st_gid, before.st_gid);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(f.path), "new");
    EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
    // A batch of saves (a folder conversion) does the same.
    SaveBatch batch;
    ASSERT_TRUE(batch.save(f.path, "batch"));
    EXPECT_TRUE(batch.finish().empty());
    EXPECT_EQ(statOf(f.path).st_ino, f.inode);
    EXPECT_EQ(readFile(f.path), "batch");
    EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
    // The second name is the same file still.
    if (!f.secondName.empty()) {
      EXPECT_EQ(statOf(f.secondName).st_ino, f.inode);
      EXPECT_EQ(statOf(f.secondName).st_nlink, 2u);
      EXPECT_EQ(readFile(f.secondName), "batch");
    }
  }
}

TEST(SafeSaveInPlace, AFailedWritePutsTheOldBytesBackOrSaysWhereTheyAre) {
  for (const InPlaceReason why : inPlaceReasonsHere()) {
    SCOPED_TRACE(describe(why));
    {
      InPlaceFile f(why);
      ASSERT_TRUE(f.ready);
      InPlaceCalls failing;
      failing.failingFlushes = 1;
      SaveFailure failure;
      EXPECT_FALSE(saveFileSafely(f.path, "new", failure));
      EXPECT_EQ(failure.step, SaveStep::Write);
      EXPECT_EQ(failure.reason, std::strerror(EIO));
      EXPECT_EQ(failure.keptCopy, "");
      EXPECT_EQ(failure.text(), std::strerror(EIO));
      EXPECT_EQ(readFile(f.path), "old bytes");
      EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
    }
    {
      InPlaceFile f(why);
      ASSERT_TRUE(f.ready);
      InPlaceCalls failing;
      failing.failingFlushes = 2;  // the putting back fails too
      SafeSave save(f.path);
      save.write("new");
      EXPECT_FALSE(save.commit());
      const auto names = namesIn(f.dir.path());
      ASSERT_EQ(names.size(), 2u);
      const std::string kept = f.dir.file(names[1]);
      EXPECT_EQ(RecordedSaveCalls::label(kept), "Hill.BTD.kept");
      EXPECT_EQ(readFile(kept), "old bytes");
      EXPECT_EQ(statOf(kept).st_mode & 07777, 0600u);
      // The file cannot be trusted, and the failure says so.
      const SaveFailure failure = save.failure();
      EXPECT_EQ(failure.step, SaveStep::Write);
      EXPECT_EQ(failure.reason, std::strerror(EIO));
      EXPECT_EQ(failure.keptCopy, kept);
      EXPECT_EQ(save.error(), std::string(std::strerror(EIO)) +
                                  "; the file is incomplete, its old contents are kept in '" + kept + "'");
      EXPECT_EQ(failure.text(), save.error());
    }
  }
}

// The process dies after the file was cut and written, before its flush:
// the old bytes are whole beside it.
TEST(SafeSaveInPlace, ACrashWhileTheFileIsWrittenLeavesTheOldBytesWhole) {
  for (const InPlaceReason why : inPlaceReasonsHere()) {
    SCOPED_TRACE(describe(why));
    InPlaceFile f(why);
    ASSERT_TRUE(f.ready);
    const std::string old(300000, 'o');
    writeFile(f.path, old);
    EXPECT_EQ(inChild([&] {
                struct Dying : InPlaceCalls {
                  int flush(int fd, const std::string& path) override {
                    if (label(path) == "Hill.BTD") ::_exit(9);
                    return InPlaceCalls::flush(fd, path);
                  }
                } dying;
                saveFileSafely(f.path, "new");
                return 0;
              }),
              9);
    const auto names = namesIn(f.dir.path());
    // The new data, the file, its old bytes.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(readFile(f.path), "new");
    const std::string kept = f.dir.file(names[2]);
    EXPECT_EQ(RecordedSaveCalls::label(kept), "Hill.BTD.kept");
    EXPECT_TRUE(readFile(kept) == old);
    // A later save leaves that copy alone: it may be all that is left.
    ASSERT_TRUE(saveFileSafely(f.path, "later"));
    EXPECT_TRUE(readFile(kept) == old);
  }
}

// The process dies while the old bytes are copied aside: the part copied
// never bears the name that promises a whole copy, the file is as it was,
// and a later save removes that part with the other leftovers once it is
// old. Seen before: a partial NAME.kept copy that no save removed.
TEST(SafeSaveInPlace, ACrashWhileTheOldBytesAreCopiedLeavesNoPartialKeptCopy) {
  for (const InPlaceReason why : inPlaceReasonsHere()) {
    SCOPED_TRACE(describe(why));
    InPlaceFile f(why);
    ASSERT_TRUE(f.ready);
    const std::string old(300000, 'o');
    writeFile(f.path, old);
    EXPECT_EQ(inChild([&] {
                // The first piece is copied, then the process dies.
                struct DyingCopy : FileCopyCalls {
                  int64_t copyFileRange(int from, uint64_t offset, int to, size_t size) override {
                    if (offset > 0) ::_exit(9);
                    return FileCopyCalls::copyFileRange(from, offset, to, std::min<size_t>(size, 4096));
                  }
                } dying;
                setFileCopyCalls(&dying);
                InPlaceCalls calls;
                saveFileSafely(f.path, "new");
                return 0;
              }),
              9);
    EXPECT_TRUE(readFile(f.path) == old);
    const auto names = namesIn(f.dir.path());
    // The new data, the part copied, the file.
    ASSERT_EQ(names.size(), 3u);
    for (const std::string& name : names) {
      EXPECT_EQ(name.find(".kept-"), std::string::npos) << name;
      if (name != "Hill.BTD") makeHourOld(f.dir.file(name));
    }
    EXPECT_EQ(RecordedSaveCalls::label(f.dir.file(names[0])), ".Hill.BTD.keeping");
    ASSERT_TRUE(saveFileSafely(f.path, "later"));
    EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
    EXPECT_EQ(readFile(f.path), "later");
  }
}

// A file system that cannot rename without replacing (NFS, SMB, most FUSE
// ones) refuses such a rename as unknown: the whole copy of the old bytes
// takes its name all the same, linked to it (which fails where the name is
// taken). Seen before: every save in place there failed with "Invalid
// argument".
TEST(SafeSaveInPlace, TheCopyOfTheOldBytesIsNamedWhereNoRenameCanRefuseToReplace) {
  struct NoRefusingRename : InPlaceCalls {
    int rename(const std::string& from, const std::string& to, bool mayReplace) override {
      if (!mayReplace) {
        calls.push_back("refused rename " + label(from) + " " + label(to) + " unless taken");
        errno = EINVAL;
        return -1;
      }
      return InPlaceCalls::rename(from, to, mayReplace);
    }
  };
  for (const InPlaceReason why : inPlaceReasonsHere()) {
    SCOPED_TRACE(describe(why));
    InPlaceFile f(why);
    ASSERT_TRUE(f.ready);
    NoRefusingRename recorded;
    SaveFailure failure;
    EXPECT_TRUE(saveFileSafely(f.path, "new", failure)) << failure.text();
    const std::string folder = "flush folder " + RecordedSaveCalls::label(f.dir.path());
    EXPECT_EQ(recorded.calls,
              (std::vector<std::string>{"flush .Hill.BTD.keeping",
                                        "refused rename .Hill.BTD.keeping Hill.BTD.kept unless taken",
                                        "link .Hill.BTD.keeping Hill.BTD.kept", folder, "flush Hill.BTD", folder}));
    EXPECT_EQ(statOf(f.path).st_ino, f.inode);
    EXPECT_EQ(readFile(f.path), "new");
    EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
  }
}

// A batch's save that writes in place flushes no temporary file, as a save
// of its own does not: the new bytes are only read from there, and the file
// they go to is flushed. So a flush of the temporary file that would fail
// fails nothing.
TEST(SafeSaveInPlace, ABatchFlushesNoTemporaryFileOfASaveInPlace) {
  for (const InPlaceReason why : inPlaceReasonsHere()) {
    SCOPED_TRACE(describe(why));
    InPlaceFile f(why);
    ASSERT_TRUE(f.ready);
    InPlaceCalls recorded;
    recorded.failingLabel = ".Hill.BTD.saving";
    recorded.failingFlushes = 1;
    SaveBatch batch;
    ASSERT_TRUE(batch.save(f.path, "batch"));
    EXPECT_TRUE(batch.finish().empty());
    const std::string folder = "flush folder " + RecordedSaveCalls::label(f.dir.path());
    EXPECT_EQ(recorded.calls,
              (std::vector<std::string>{"flush .Hill.BTD.keeping",
                                        "rename .Hill.BTD.keeping Hill.BTD.kept unless taken", folder,
                                        "flush Hill.BTD", folder}));
    EXPECT_EQ(readFile(f.path), "batch");
    EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
  }
}

// The permissions a save adds come with the new bytes: a save that fails
// before them (the copy of the old bytes cannot be made durable) or with
// them (the new bytes cannot) leaves the mode as it was.
TEST(SafeSaveInPlace, AddedPermissionsComeOnlyWithTheNewBytes) {
  struct Case {
    const char* what;
    const char* failing;  // the label of the file whose flush fails
    bool done;
  };
  const Case cases[] = {
      {"the copy of the old bytes fails", ".Hill.BTD.keeping", false},
      {"the write of the new bytes fails", "Hill.BTD", false},
      {"the save is done", "", true},
  };
  for (const InPlaceReason why : inPlaceReasonsHere()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(describe(why)) + ", " + c.what);
      InPlaceFile f(why);
      ASSERT_TRUE(f.ready);
      InPlaceCalls failing;
      failing.failingLabel = c.failing;
      failing.failingFlushes = 1;
      SafeSave save(f.path);
      save.addPermissions(S_IROTH);
      save.write("new");
      EXPECT_EQ(save.commit(), c.done);
      EXPECT_EQ(statOf(f.path).st_mode & 07777, c.done ? 0644u : 0640u);
      EXPECT_EQ(readFile(f.path), c.done ? "new" : "old bytes");
      EXPECT_EQ(namesIn(f.dir.path()), std::vector<std::string>{"Hill.BTD"});
    }
  }
}
