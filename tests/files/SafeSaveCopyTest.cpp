#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "files/RegularFile.h"
#include "files/SafeSave.h"
#include "support/FileSizeLimit.h"
#include "support/LimitedFileCopies.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

std::string patterned(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131) ^ (i >> 9));
  return s;
}

constexpr uint64_t kOffset = 1001;
constexpr uint64_t kSize = 200003;

// Buffered bytes, size bytes of source from offset, more bytes, and a
// writeAt over the start: the file holds them in that order.
std::string saveAround(const std::string& dir, RegularFile& source, bool& copied) {
  const std::string target = dir + "/out";
  SafeSave save(target);
  save.write("head-");
  copied = save.writeFrom(source, kOffset, kSize);
  save.write("-tail");
  save.writeAt(0, "HEAD");
  EXPECT_TRUE(save.commit());
  return readFile(target);
}

}  // namespace

// However the system copies or refuses to, the bytes arrive whole and in
// their place: each way that stops leaves the rest to the next, and at last
// to reading and writing.
TEST(SafeSaveCopy, AnotherFilesBytesArriveWholeHoweverTheSystemCopies) {
  using Way = LimitedFileCopies::Way;
  const uint64_t all = UINT64_MAX;
  struct Case {
    const char* what;
    Way copy, send;
  } cases[] = {
      {"the system's own calls", {all, 0}, {all, 0}},
      {"copy_file_range refused (another file system)", {0, EXDEV}, {all, 0}},
      {"both refused", {0, ENOSYS}, {0, EINVAL}},
      {"copy_file_range failing part way, sendfile refused", {70000, EIO}, {0, EINVAL}},
      {"both stopping early as at an end", {5000, 0}, {9000, 0}},
  };
  TempDir dir;
  const std::string bytes = patterned(kOffset + kSize + 77);
  writeFile(dir.file("source"), bytes);
  const std::string expected = "HEAD-" + bytes.substr(kOffset, kSize) + "-tail";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LimitedFileCopies calls(c.copy, c.send);
    auto source = RegularFile::open(dir.file("source"));
    ASSERT_TRUE(source);
    bool copied = false;
    EXPECT_EQ(saveAround(dir.path(), *source, copied), expected);
    EXPECT_TRUE(copied);
  }
}

// A source that ends before the bytes asked for is the source's fault: the
// save can still go on. A write that fails is the save's, told as write()
// tells it.
TEST(SafeSaveCopy, AShortSourceAndAFailedWriteAreToldApart) {
  using Way = LimitedFileCopies::Way;
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "read and written" : "copied by the system");
    LimitedFileCopies calls(refused ? Way{0, ENOSYS} : Way{}, refused ? Way{0, ENOSYS} : Way{});
    TempDir dir;
    writeFile(dir.file("source"), patterned(kOffset + kSize));
    auto source = RegularFile::open(dir.file("source"));
    ASSERT_TRUE(source);
    // The file shrinks after it was opened.
    std::filesystem::resize_file(dir.file("source"), kOffset + kSize / 2);
    {
      SafeSave save(dir.file("short"));
      EXPECT_FALSE(save.writeFrom(*source, kOffset, kSize));
      EXPECT_TRUE(save.ok());
    }
    writeFile(dir.file("source"), patterned(kOffset + kSize));
    source = RegularFile::open(dir.file("source"));
    ASSERT_TRUE(source);
    writeFile(dir.file("full"), "old");
    {
      SafeSave save(dir.file("full"));
      const ScopedFileSizeLimit limit(4096);
      EXPECT_FALSE(save.writeFrom(*source, kOffset, kSize));
      EXPECT_FALSE(save.ok());
      EXPECT_EQ(save.error(),
                "the file would be larger than the system's file-size limit for this program (4096 bytes, ulimit -f)");
      EXPECT_EQ(save.failedStep(), SaveStep::Write);
      EXPECT_FALSE(save.commit());
    }
    EXPECT_EQ(readFile(dir.file("full")), "old");
  }
}
