// The rule that tells the copy an overlay file system makes of a file of
// its lower layer, when it is opened for writing, from another file put at
// its name: fed what fstat and statfs give.

#include "files/OverlayCopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

using namespace torvek;

TEST(OverlayCopy, TheCopyForWritingIsToldFromAnotherFile) {
  struct stat judged {};
  judged.st_dev = 40;
  judged.st_ino = 1000;
  judged.st_mode = S_IFREG | 0640;
  judged.st_nlink = 2;
  judged.st_uid = 1234;
  judged.st_gid = 100;
  judged.st_size = 9;
  judged.st_mtim = {1700000000, 123456789};
  // The copy: a new inode of one name, all else as the file had it.
  struct stat copy = judged;
  copy.st_ino = 1002;
  copy.st_nlink = 1;
  const struct {
    const char* what;
    std::function<void(struct stat&)> change;
    unsigned long fileSystem;
    bool copied;
  } cases[] = {
      {"the copy", [](struct stat&) {}, kOverlayFileSystem, true},
      {"the copy on another device number", [](struct stat& st) { st.st_dev = 41; }, kOverlayFileSystem, true},
      {"the same file", [&](struct stat& st) { st = judged; }, kOverlayFileSystem, false},
      {"not on an overlay", [](struct stat&) {}, 0xEF53, false},
      {"written since", [](struct stat& st) { st.st_mtim.tv_nsec += 1; }, kOverlayFileSystem, false},
      {"of another length", [](struct stat& st) { st.st_size = 10; }, kOverlayFileSystem, false},
      {"of another owner", [](struct stat& st) { st.st_uid = 0; }, kOverlayFileSystem, false},
      {"of another group", [](struct stat& st) { st.st_gid = 0; }, kOverlayFileSystem, false},
      {"of another mode", [](struct stat& st) { st.st_mode = S_IFREG | 0600; }, kOverlayFileSystem, false},
      {"a FIFO", [](struct stat& st) { st.st_mode = S_IFIFO | 0640; }, kOverlayFileSystem, false},
  };
  for (const auto& c : cases) {
    struct stat opened = copy;
    c.change(opened);
    EXPECT_EQ(copiedForWriting(judged, opened, c.fileSystem), c.copied) << c.what;
  }
}
