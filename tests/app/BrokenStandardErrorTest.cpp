// A standard error the editor cannot write ends neither the editor nor its
// unsaved work: one on a pipe whose reader has gone ("torvek 2>&1 | true", a
// launcher whose log reader exited), and one on a file that has reached the
// file-size limit the editor was started under ("ulimit -f" in a shell, a CI
// job, a sandbox). The warnings Qt writes there (a style it does not know, a
// folder it cannot watch after a Save As) fail to be written, and the editor
// goes on.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "support/EditorProcess.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

// How a child process ended, in words.
std::string endedHow(int status) {
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "exited with status " + std::to_string(WEXITSTATUS(status));
}

// The file-size limit of the second case, far below what the warnings take.
constexpr unsigned long kFileSizeLimit = 16;

}  // namespace

TEST(BrokenStandardError, TheEditorLivesOnPastTheWarningsItCannotWrite) {
  for (const bool pastTheLimit : {false, true}) {
    SCOPED_TRACE(pastTheLimit ? "a file at the file-size limit" : "a pipe whose reader has gone");
    torvek::test::TempDir home;
    // A settings file the editor cannot understand: it moves it aside when it
    // reads its settings, in the open event, after Qt has written its warning
    // about the style.
    torvek::test::writeFile(home.file("KLMR.plist"), "not a settings file");
    const std::string log = home.file("log");
    int standardError = -1;
    if (pastTheLimit) {
      standardError = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    } else {
      int ends[2];
      ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
      ::close(ends[0]);  // the reader is gone before the editor starts
      standardError = ends[1];
    }
    ASSERT_GE(standardError, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, standardError, STDERR_FILENO);
    // The editor starts with SIGXFSZ and SIGPIPE at their defaults, as from
    // a shell, whatever this process or the one that runs the tests does
    // with them (it ignores SIGXFSZ while it lowers its own limit, which the
    // editor inherits).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    ::sigemptyset(&defaults);
    ::sigaddset(&defaults, SIGXFSZ);
    ::sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    {
      std::optional<torvek::test::ScopedFileSizeLimit> limit;
      if (pastTheLimit) limit.emplace(kFileSizeLimit);
      pid = torvek::test::startEditor(TORVEK_PROGRAM_PATH, {"-style", "bogus"},
                                      {"QT_QPA_PLATFORM=offscreen", "QT_FORCE_STDERR_LOGGING=1",
                                       "HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.path()},
                                      &actions, &attributes);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(standardError);
    ASSERT_GT(pid, 0);

    int status = 0;
    bool ended = torvek::test::endsBefore(
        pid, [&home] { return std::filesystem::exists(home.file("KLMR.plist.unreadable")); },
        "the editor neither read its settings nor ended", status);
    if (!ended) ended = ::waitpid(pid, &status, WNOHANG) == pid;
    ASSERT_FALSE(ended) << "the editor " << endedHow(status);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "the editor " << endedHow(status);
    // The warnings reached the limit; the rest of them was refused.
    if (pastTheLimit) {
      EXPECT_EQ(std::filesystem::file_size(log), kFileSizeLimit);
    }
  }
}
