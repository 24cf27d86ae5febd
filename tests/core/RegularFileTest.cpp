// Why a file chosen by name cannot be read: every kind of file that is no
// readable regular file with content is told apart, and none is waited on.

#include "core/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "support/HangGuard.h"
#include "support/NoReadPermission.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

TEST(FileProblem, EveryKindOfFileThatCannotBeReadIsToldApart) {
  TempDir dir;
  writeFile(dir.file("good"), "x");
  writeFile(dir.file("empty"), "");
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
  std::filesystem::create_symlink(dir.file("good"), dir.file("link"));
  std::filesystem::create_symlink(dir.file("gone"), dir.file("dangling"));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir.file("socket");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  const std::pair<std::string, FileProblem> cases[] = {
      {dir.file("good"), FileProblem::None},        {dir.file("link"), FileProblem::None},
      {dir.file("empty"), FileProblem::Empty},      {dir.file("fifo"), FileProblem::Fifo},
      {dir.file("zero"), FileProblem::Device},      {dir.file("socket"), FileProblem::NotRegular},
      {dir.path(), FileProblem::Folder},            {dir.file("missing"), FileProblem::Missing},
      {dir.file("dangling"), FileProblem::Missing}, {dir.file("good/inside"), FileProblem::Missing},
      {"", FileProblem::Missing},
  };
  HangGuard guard(20, "asking why a FIFO or a device cannot be read");
  for (const auto& [path, problem] : cases) EXPECT_EQ(fileProblem(path), problem) << path;
  ::close(sock);
}

TEST(FileProblem, AFileWithoutReadPermission) {
  TempDir dir;
  NoReadPermission unreadable(dir.file("locked"), "PICS");
  if (!unreadable.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
  EXPECT_EQ(fileProblem(dir.file("locked")), FileProblem::NoPermission);
}
