// The decoder's own descriptor of the file it reads: the same file, however
// it stands now (deleted since it was opened, or a memory file of bytes
// handed over), read-only, closed for programs started later, and with an
// offset of its own, so that what reads it leaves the editor's where it was.

#include "decoderprocess/DecoderStart.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "files/MemoryFile.h"
#include "files/RegularFile.h"
#include "support/TempDir.h"

using namespace torvek;

namespace {

// All that is left to read at fd's offset.
std::string readToEnd(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.append(buffer, size_t(n));
  }
  return bytes;
}

bool sameFile(int a, int b) {
  struct stat sa {}, sb {};
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

TEST(DecoderStart, TheDecodersDescriptorIsTheSameFileWithAnOffsetOfItsOwn) {
  test::TempDir dir;
  const std::string bytes = "PICT bytes, or any other picture's";
  const std::string path = dir.file("picture");
  const struct Case {
    const char* what;
    std::function<std::optional<RegularFile>()> open;
  } cases[] = {
      {"a file", [&] {
         test::writeFile(path, bytes);
         return RegularFile::open(path);
       }},
      {"a file deleted since it was opened", [&] {
         test::writeFile(path, bytes);
         std::optional<RegularFile> file = RegularFile::open(path);
         std::filesystem::remove(path);
         return file;
       }},
      {"a memory file of bytes handed over", [&] {
         std::optional<MemoryFile> memory = MemoryFile::make(bytes.size());
         if (!memory || !memory->fill(bytes)) return std::optional<RegularFile>();
         return memory->seal();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<RegularFile> file = c.open();
    ASSERT_TRUE(file);
    // The editor's offset stands anywhere; the decoder reads from the start.
    ASSERT_EQ(::lseek(file->descriptor(), 5, SEEK_SET), 5);
    const FileDescriptor own = ownDescriptionOf(file->descriptor());
    ASSERT_TRUE(own.isOpen()) << std::strerror(errno);
    EXPECT_GT(own.get(), 2);
    EXPECT_TRUE(sameFile(own.get(), file->descriptor()));
    EXPECT_EQ(::fcntl(own.get(), F_GETFL) & O_ACCMODE, O_RDONLY);
    EXPECT_NE(::fcntl(own.get(), F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(readToEnd(own.get()), bytes);
    EXPECT_EQ(::lseek(file->descriptor(), 0, SEEK_CUR), 5);
  }
}
