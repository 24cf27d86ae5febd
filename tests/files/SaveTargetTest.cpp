// What a save finds at its path decides whether it replaces a file and what
// it keeps of it: a look that fails says nothing of what is there, so it is
// never taken for a new file.

#include "files/SaveTarget.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "files/SafeSave.h"
#include "files/WriteRefusal.h"
#include "support/InChild.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// While it lives, this process may open no more files: its limit of open
// files is lowered to the number it has open (the lowest free descriptor).
class NoMoreOpenFiles {
 public:
  NoMoreOpenFiles() {
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (lowestFree < 0 || ::close(lowestFree) != 0 || ::getrlimit(RLIMIT_NOFILE, &before_) != 0) return;
    rlimit none = before_;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ready_ = ::setrlimit(RLIMIT_NOFILE, &none) == 0;
  }
  ~NoMoreOpenFiles() {
    if (ready_) ::setrlimit(RLIMIT_NOFILE, &before_);
  }
  NoMoreOpenFiles(const NoMoreOpenFiles&) = delete;
  NoMoreOpenFiles& operator=(const NoMoreOpenFiles&) = delete;
  bool ready() const { return ready_; }

 private:
  rlimit before_{};
  bool ready_ = false;
};

unsigned modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

// The look at a read-only file fails (no descriptor is free just then); the
// descriptors are free again for the check and the save. Neither takes the
// file for a new one: the check refuses it and the save fails, both with the
// system's reason, and the file keeps its bytes and its mode. So does a link
// to it, which stays a link.
TEST(SaveTarget, AFileThatCouldNotBeLookedAtIsNeitherTakenForNewNorReplaced) {
  for (const bool throughLink : {false, true}) {
    SCOPED_TRACE(throughLink ? "through a link" : "the file itself");
    TempDir dir;
    const std::string file = dir.file("Hill.BTD");
    writeFile(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
    const std::string path = throughLink ? dir.file("link") : file;
    if (throughLink) std::filesystem::create_symlink(file, path);
    const std::string reason = std::strerror(EMFILE);
    // What went wrong, one bit each, in the exit code.
    const int wrong = inChild([&] {
      SaveTarget target;
      {
        const NoMoreOpenFiles none;
        if (!none.ready()) return 64;
        target = saveTargetOf(path);
      }
      int wrongs = 0;
      if (writeRefusal(target) != reason) wrongs |= 1;
      const SaveOutcome outcome = saveWholeFile(std::move(target), "new");
      if (outcome.done) wrongs |= 2;
      if (outcome.failure.step != SaveStep::Create || outcome.failure.reason != reason) wrongs |= 4;
      return wrongs;
    });
    EXPECT_EQ(wrong & 1, 0) << "the check let the file be replaced";
    EXPECT_EQ(wrong & 2, 0) << "the save was done";
    EXPECT_EQ(wrong & 4, 0) << "the save failed otherwise";
    EXPECT_NE(wrong, 64) << "the limit of open files could not be lowered";
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(modeOf(file), 0400u);
    EXPECT_TRUE(std::filesystem::is_symlink(path) == throughLink);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), throughLink ? 2 : 1);
  }
}
