// Why a file or folder chosen by name cannot be used: every kind of file that
// is no readable regular file with content is told apart, and none is waited
// on.

#include "files/FileProblem.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/HangGuard.h"
#include "support/NoReadPermission.h"
#include "support/ReadOnlyMount.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

using namespace torvek;
using namespace torvek::test;

namespace fs = std::filesystem;

// Builds one path of each kind in a temporary folder and checks fileProblem on each. Links are
// judged by their target: a link to a good file gives None, and one to nothing gives DanglingLink.
TEST(FileProblem, EveryKindOfFileThatCannotBeReadIsToldApart) {
  TempDir dir;
  writeFile(dir.file("good"), "x");
  writeFile(dir.file("empty"), "");
  // This FIFO has no writer, so opening it for reading could block; fileProblem must tell it apart
  // without waiting.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // Reading the device behind this link would yield bytes without end, so it has to be judged by
  // its kind, not by its content.
  fs::create_symlink("/dev/zero", dir.file("zero"));
  fs::create_symlink(dir.file("good"), dir.file("link"));
  fs::create_symlink(dir.file("gone"), dir.file("dangling"));
  // A link to itself, and the pair ping and pong pointing at each other, are both loops: one of
  // one link and one of two.
  fs::create_symlink(dir.file("loop"), dir.file("loop"));
  fs::create_symlink(dir.file("ping"), dir.file("pong"));
  fs::create_symlink(dir.file("pong"), dir.file("ping"));
  // Binding a Unix socket to a path leaves a socket file there, which is neither regular, folder,
  // FIFO nor device, so it is expected as NotRegular.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir.file("socket");
  // sun_path must hold the path plus its terminator, so the size must be strictly less; the memcpy
  // copies size + 1 bytes to include the terminating zero.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  // A path that runs through a regular file as if it were a folder, and the empty path, are both
  // reported as Missing.
  const std::pair<std::string, FileProblem> cases[] = {
      {dir.file("good"), FileProblem::None},
      {dir.file("link"), FileProblem::None},
      {dir.file("empty"), FileProblem::Empty},
      {dir.file("fifo"), FileProblem::Fifo},
      {dir.file("zero"), FileProblem::Device},
      {dir.file("socket"), FileProblem::NotRegular},
      {dir.path(), FileProblem::Folder},
      {dir.file("missing"), FileProblem::Missing},
      {dir.file("dangling"), FileProblem::DanglingLink},
      {dir.file("loop"), FileProblem::LinkLoop},
      {dir.file("ping"), FileProblem::LinkLoop},
      {dir.file("good/inside"), FileProblem::Missing},
      {"", FileProblem::Missing},
  };
  // The guard is held across the loop, so a check that blocks on the FIFO or the device fails with
  // this message instead of hanging the run.
  HangGuard guard(20, "asking why a FIFO or a device cannot be read");
  for (const auto& [path, problem] : cases) EXPECT_EQ(fileProblem(path), problem) << path;
  ::close(sock);
}

TEST(FileProblem, AFileWithoutReadPermission) {
  TempDir dir;
  NoReadPermission unreadable(dir.file("locked"), "PICS");
  // Skipped rather than failed when the file could not be made unreadable.
  if (!unreadable.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
  EXPECT_EQ(fileProblem(dir.file("locked")), FileProblem::NoPermission);
}

TEST(FileProblem, AFileLargerThanItsKindAllowsIsToldWithoutReadingIt) {
  TempDir dir;
  // A sparse file of 2 GiB: its length, not its bytes, is what is judged.
  {
    std::ofstream out(dir.file("huge"), std::ios::binary);
  }
  // 2 << 30 is 2147483648 bytes, left sparse by resize_file, so only its length can decide; the
  // limit 128 << 20 is 134217728.
  fs::resize_file(dir.file("huge"), uint64_t(2) << 30);
  writeFile(dir.file("limit"), std::string(16, 'x'));
  EXPECT_EQ(fileProblem(dir.file("huge"), uint64_t(128) << 20), FileProblem::TooLarge);
  // Without a limit argument, the same huge file is no problem.
  EXPECT_EQ(fileProblem(dir.file("huge")), FileProblem::None);
  // The limit is inclusive: 16 bytes pass a limit of 16 and fail one of 15.
  EXPECT_EQ(fileProblem(dir.file("limit"), 16), FileProblem::None);
  EXPECT_EQ(fileProblem(dir.file("limit"), 15), FileProblem::TooLarge);
}

TEST(FolderProblem, EveryKindOfFolderThatCannotBeUsedIsToldApart) {
  TempDir dir;
  fs::create_directory(dir.file("maps"));
  writeFile(dir.file("file"), "x");
  fs::create_symlink(dir.file("maps"), dir.file("link"));
  fs::create_symlink(dir.file("gone"), dir.file("dangling"));
  fs::create_symlink(dir.file("loop"), dir.file("loop"));
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);

  const std::pair<std::string, FileProblem> cases[] = {
      {dir.file("maps"), FileProblem::None},         {dir.file("link"), FileProblem::None},
      {dir.file("file"), FileProblem::NotFolder},    {dir.file("fifo"), FileProblem::NotFolder},
      {dir.file("missing"), FileProblem::Missing},   {dir.file("dangling"), FileProblem::DanglingLink},
      {dir.file("loop"), FileProblem::LinkLoop},     {"", FileProblem::Missing},
  };
  HangGuard guard(20, "asking why a folder cannot be used");
  // Every case gives the same answer for reading and writing: a file and a FIFO are both
  // NotFolder, and a link to a folder counts as that folder.
  for (const auto& [path, problem] : cases) {
    EXPECT_EQ(folderProblem(path, FolderUse::Read), problem) << path;
    EXPECT_EQ(folderProblem(path, FolderUse::Write), problem) << path;
  }
}

TEST(FolderProblem, AFolderTheUserMayNotListOrWriteInto) {
  TempDir dir;
  fs::create_directory(dir.file("closed"));
  fs::create_directory(dir.file("readonly"));
  // Mode 0 forbids both listing and writing, while 0555 allows listing but not writing; the parent
  // at 0755 keeps both reachable.
  ASSERT_EQ(::chmod(dir.file("closed").c_str(), 0), 0);
  ASSERT_EQ(::chmod(dir.file("readonly").c_str(), 0555), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  {
    // The permission checks run only inside this scope, and the test is skipped if folder
    // permissions do not bind the process.
    WithoutRootRights rights;
    if (!rights.bound()) GTEST_SKIP() << "folder permissions do not bind this process";
    EXPECT_EQ(folderProblem(dir.file("closed"), FolderUse::Read), FileProblem::NoPermission);
    EXPECT_EQ(folderProblem(dir.file("closed"), FolderUse::Write), FileProblem::NoPermission);
    EXPECT_EQ(folderProblem(dir.file("readonly"), FolderUse::Read), FileProblem::None);
    EXPECT_EQ(folderProblem(dir.file("readonly"), FolderUse::Write), FileProblem::NoPermission);
  }
  ::chmod(dir.file("closed").c_str(), 0700);
}

// Files cannot be written into a folder on a file system mounted read-only,
// whatever the folder's permissions say, and the user hears that reason.
TEST(FolderProblem, AReadOnlyFileSystemIsToldAsSuch) {
  // EROFS maps to its own problem, and that problem's text for writing names the read-only file
  // system.
  EXPECT_EQ(fileProblemOfError(EROFS, "/any"), FileProblem::ReadOnlyFileSystem);
  EXPECT_EQ(folderProblemText(FileProblem::ReadOnlyFileSystem, FolderUse::Write), "read-only file system");
  TempDir dir;
  fs::create_directory(dir.file("mnt"));
  // Each check that fails gives its own exit code.
  const int failed = withReadOnlyFileSystem(dir.file("mnt"), [](const std::string& mounted) {
    const std::pair<std::string, FolderUse> cases[] = {
        {mounted, FolderUse::Write}, {mounted + "/open", FolderUse::Write}, {mounted + "/closed", FolderUse::Write}};
    // Codes 1, 2 and 3 mark which write case failed, in the array's order, and 4 the read case; 0
    // means every check passed.
    int code = 1;
    for (const auto& [path, use] : cases) {
      if (folderProblem(path, use) != FileProblem::ReadOnlyFileSystem) return code;
      ++code;
    }
    // Reading is not hindered.
    if (folderProblem(mounted + "/open", FolderUse::Read) != FileProblem::None) return code;
    return 0;
  });
  // kNoReadOnlyMount means no read-only mount could be made, so the test is skipped rather than
  // failed.
  if (failed == kNoReadOnlyMount) GTEST_SKIP() << "no file system can be mounted read-only here";
  EXPECT_EQ(failed, 0);
}
