// What the StratMap window's archive loads say of a file they cannot take:
// every reason of the one check, the file larger than any archive among
// them, and a file cut short in its header or index, each with the file's
// name.

#include "gadgets/ArchiveLoadHeader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "archivetools/GdgArchive.h"
#include "archivetools/PixArchive.h"
#include "support/ArchiveTestData.h"
#include "support/HangGuard.h"
#include "support/NoReadPermission.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace fs = std::filesystem;

namespace {

// What the load says of the file at path: the opening's message, else the
// header's and the index's.
std::vector<std::string> loadMessages(const std::string& path, const char (&magic)[5], uint64_t entrySize) {
  std::string why;
  const auto stream = openArchiveForLoad(path, kCCImagesLead, why);
  if (!stream) return {why};
  std::vector<std::string> messages;
  const std::string name = fs::path(path).filename().string();
  const CheckedArchiveHeader header = checkArchiveHeader(*stream, magic, 500, kCCImagesLead, name, messages);
  if (header.accepted) checkArchiveIndexLength(*stream, header.count, entrySize, kCCImagesLead, name, messages);
  return messages;
}

}  // namespace

TEST(ArchiveLoadHeader, EveryFileALoadCannotTakeIsNamedWithItsReason) {
  const std::string sound = pixArchive(sortedPixImages(3));
  struct Row {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string said;  // after "Loading (CCImages) NAME: "
  } rows[] = {
      {"Empty.pix", [](const std::string& p) { writeFile(p, ""); }, "empty file."},
      {"Fifo.pix", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "not a regular file but a FIFO."},
      {"Zero.pix", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file but a device."},
      {"Folder.pix", [](const std::string& p) { fs::create_directory(p); }, "a folder, not a file."},
      {"Missing.pix", [](const std::string&) {}, "file not found."},
      {"Dangling.pix", [](const std::string& p) { fs::create_symlink("gone", p); }, "a link that points nowhere."},
      {"Loop.pix", [](const std::string& p) { fs::create_symlink("Loop.pix", p); }, "a link that points at itself."},
      // 2 GiB, sparse: one byte more than any archive, whose offsets are Int32.
      {"Huge.pix",
       [](const std::string& p) {
         writeFile(p, "");
         fs::resize_file(p, uint64_t(2) << 30);
       },
       "larger than any such file."},
      {"Header.pix", [&sound](const std::string& p) { writeFile(p, sound.substr(0, 10)); },
       "unexpected end of file in header."},
      {"Index.pix", [&sound](const std::string& p) { writeFile(p, sound.substr(0, 12 + 48 + 20)); },
       "unexpected end of file in index: 3 entries expected, but 1 found."},
  };
  TempDir dir;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.make(dir.file(row.name));
    HangGuard guard(20, "loading an archive that is a FIFO or a device");
    EXPECT_EQ(loadMessages(dir.file(row.name), kPixMagic, kPixIndexEntrySize),
              std::vector<std::string>{kCCImagesLead + std::string(row.name) + ": " + row.said});
  }
  writeFile(dir.file("Sound.pix"), sound);
  EXPECT_TRUE(loadMessages(dir.file("Sound.pix"), kPixMagic, kPixIndexEntrySize).empty());
}

TEST(ArchiveLoadHeader, AnArchiveWithoutReadPermissionIsNamed) {
  TempDir dir;
  NoReadPermission locked(dir.file("Locked.gdg"), gdgArchive({{"A", 9, {{1, 1, le16(1)}}}}));
  if (!locked.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
  EXPECT_EQ(loadMessages(dir.file("Locked.gdg"), kGdgMagic, kGdgIndexEntrySize),
            std::vector<std::string>{kCCImagesLead + std::string("Locked.gdg: no permission to read the file.")});
}
