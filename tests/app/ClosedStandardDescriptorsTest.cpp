// The editor started with its standard input, output and error closed (as
// some launchers start programs) has /dev/null on each once Qt is up, so no
// connection or file of Qt's takes their numbers and no library warning is
// written into one. The program itself runs, on the offscreen platform.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/EditorProcess.h"
#include "support/TempDir.h"

namespace {

// What descriptor fd of process pid stands on ("" when closed).
std::string descriptorTarget(pid_t pid, int fd) {
  std::error_code error;
  const auto target =
      std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error);
  return error ? std::string() : target.string();
}

// Whether the process has set up Qt's event loop (its wake-up descriptor).
bool eventLoopReady(pid_t pid) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code unread;
    if (std::filesystem::read_symlink(entry.path(), unread).string() == "anon_inode:[eventfd]") return true;
  }
  return false;
}

}  // namespace

TEST(ClosedStandardDescriptors, TheEditorStartedWithoutThemHasDevNullOnEach) {
  torvek::test::TempDir home;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addclose(&actions, fd);
  const pid_t pid = torvek::test::startEditor(
      TORVEK_PROGRAM_PATH, {}, {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.path()},
      &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(pid, 0);

  // Until Qt's event loop is set up, or the editor has ended.
  int status = 0;
  const bool ended = torvek::test::endsBefore(pid, [pid] { return eventLoopReady(pid); },
                                              "the editor neither set up its event loop nor ended", status);
  std::vector<std::string> standard;
  for (int fd = 0; fd <= 2; ++fd) standard.push_back(ended ? "" : descriptorTarget(pid, fd));
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ASSERT_FALSE(ended) << "the editor ended at start, status " << status;
  EXPECT_EQ(standard, (std::vector<std::string>{"/dev/null", "/dev/null", "/dev/null"}));
}
