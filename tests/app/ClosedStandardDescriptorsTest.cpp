// The editor started with its standard input, output and error closed (as
// some launchers start programs) has /dev/null on each once Qt is up, so no
// connection or file of Qt's takes their numbers and no library warning is
// written into one. The program itself runs, on the offscreen platform.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/HangGuard.h"
#include "support/TempDir.h"

extern char** environ;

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
  std::vector<std::string> settings = {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.path(),
                                       "XDG_CONFIG_HOME=" + home.path()};
  std::vector<char*> env;
  for (std::string& s : settings) env.push_back(s.data());
  for (char** e = environ; *e; ++e) {
    const std::string name(*e, std::string(*e).find('=') + 1);
    if (name != "QT_QPA_PLATFORM=" && name != "HOME=" && name != "XDG_CONFIG_HOME=") env.push_back(*e);
  }
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addclose(&actions, fd);
  std::string program = TORVEK_PROGRAM_PATH;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data()), 0);
  posix_spawn_file_actions_destroy(&actions);

  // Until Qt's event loop is set up, or the editor has ended.
  bool ready = false;
  int status = 0;
  bool ended = false;
  {
    torvek::test::HangGuard guard(300, "the editor neither set up its event loop nor ended");
    while (!ready && !ended) {
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      ready = !ended && eventLoopReady(pid);
      if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  std::vector<std::string> standard;
  for (int fd = 0; fd <= 2; ++fd) standard.push_back(ended ? "" : descriptorTarget(pid, fd));
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ASSERT_FALSE(ended) << "the editor ended at start, status " << status;
  EXPECT_EQ(standard, (std::vector<std::string>{"/dev/null", "/dev/null", "/dev/null"}));
}
