// Bytes that come from no file become a file in memory, filled a part at a
// time and sealed: a reader reads it from its start as any file, and
// nothing can change it once sealed.

#include "files/MemoryFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "support/FileSizeLimit.h"

using namespace torvek;

TEST(MemoryFile, FilledInPartsAndSealedItIsAFileThatNothingCanChange) {
  // Zero bytes among them, and parts across a page.
  const std::string bytes = std::string("\x89PNG\0\r\n", 7) + std::string(5000, 'x') + std::string(1, '\0');
  std::optional<MemoryFile> memory = MemoryFile::make(bytes.size());
  ASSERT_TRUE(memory);
  for (size_t at = 0; at < bytes.size(); at += 4096) {
    EXPECT_FALSE(memory->complete());
    ASSERT_TRUE(memory->fill(std::string_view(bytes).substr(at, 4096)));
  }
  EXPECT_TRUE(memory->complete());
  EXPECT_FALSE(memory->fill("y"));  // nothing past its size
  std::optional<RegularFile> file = memory->seal();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), bytes.size());
  EXPECT_EQ(file->readAll(bytes.size()), bytes);
  struct stat st {};
  ASSERT_EQ(::fstat(file->descriptor(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // Whoever gets a copy of it reads from its start, and can change nothing.
  EXPECT_EQ(::lseek(file->descriptor(), 0, SEEK_CUR), 0);
  EXPECT_NE(::fcntl(file->descriptor(), F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(::pwrite(file->descriptor(), "y", 1, 0), -1);
  EXPECT_EQ(::pwrite(file->descriptor(), "y", 1, off_t(bytes.size())), -1);
  EXPECT_EQ(::ftruncate(file->descriptor(), 1), -1);
  EXPECT_EQ(file->readAll(bytes.size()), bytes);
}

TEST(MemoryFile, OneNotFilledWhollyGivesNoFile) {
  std::optional<MemoryFile> memory = MemoryFile::make(10);
  ASSERT_TRUE(memory);
  ASSERT_TRUE(memory->fill("12345"));
  EXPECT_FALSE(memory->seal());
  EXPECT_FALSE(memory->fill("67890"));  // given up
}

// A file in memory is held to the file-size limit the program runs under,
// as any file it writes: the write fails and tells the system's reason.
TEST(MemoryFile, AFillPastTheFileSizeLimitFailsWithTheSystemsReason) {
  std::optional<MemoryFile> memory = MemoryFile::make(8192);
  ASSERT_TRUE(memory);
  {
    test::ScopedFileSizeLimit limit(4096);
    EXPECT_FALSE(memory->fill(std::string(8192, 'x')));
    EXPECT_EQ(memory->error(), EFBIG);
  }
  EXPECT_FALSE(memory->complete());
}
