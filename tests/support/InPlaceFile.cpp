/*
 * Builds files that a save must rewrite in place: either hard-linked from a second folder, or
 * handed to kOtherOwner, which needs root. Each is made with mode 0640, and its inode is recorded.
 */
#include "support/InPlaceFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torvek::test {

struct stat statOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

InPlaceFile::InPlaceFile(InPlaceReason why, std::string_view bytes) : path(dir.file("Hill.BTD")) {
  writeFile(path, bytes);
  ready = ::chmod(path.c_str(), 0640) == 0;
  if (why == InPlaceReason::SecondName) {
    secondName = elsewhere.file("Hill.BTD");
    ready = ready && ::link(path.c_str(), secondName.c_str()) == 0;
  } else {
    ready = ready && ::chown(path.c_str(), kOtherOwner, kOtherGroup) == 0;
  }
  struct stat st {};
  ready = ready && ::stat(path.c_str(), &st) == 0;
  inode = st.st_ino;
}

std::vector<InPlaceReason> inPlaceReasonsHere() {
  // Only root may chown a file to another owner, so other users get the second-name case alone.
  if (::geteuid() != 0) return {InPlaceReason::SecondName};
  return {InPlaceReason::SecondName, InPlaceReason::AnotherOwner};
}

const char* describe(InPlaceReason why) {
  return why == InPlaceReason::SecondName ? "a file of two names" : "another user's file";
}

}  // namespace torvek::test
