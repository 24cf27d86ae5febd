// A standard error whose reader has gone ("torvek 2>&1 | true", a launcher
// whose log reader exited) ends neither the editor nor its unsaved work:
// the warnings Qt writes there (a style it does not know, a folder it cannot
// watch after a Save As) fail to be written, and the editor goes on.

#include <QtGlobal>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/StandardDescriptors.h"
#include "stratmap/ListTasks.h"
#include "stratmap/StratMapDocument.h"
#include "support/EditorProcess.h"
#include "support/InChild.h"
#include "support/TempDir.h"

namespace {

// How a child process ended, in words.
std::string endedHow(int status) {
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "exited with status " + std::to_string(WEXITSTATUS(status));
}

// Makes standard error a pipe whose reader has gone; the returned
// descriptor holds the standard error that was.
int breakStandardError() {
  const int kept = ::dup(STDERR_FILENO);
  int ends[2];
  if (kept < 0 || ::pipe(ends) != 0) return -1;
  ::close(ends[0]);
  ::dup2(ends[1], STDERR_FILENO);
  ::close(ends[1]);
  return kept;
}

}  // namespace

TEST(BrokenStandardError, TheEditorLivesOnPastTheWarningsItCannotWrite) {
  torvek::test::TempDir home;
  // A settings file the editor cannot understand: it moves it aside when it
  // reads its settings, in the open event, after Qt has written its warning
  // about the style.
  torvek::test::writeFile(home.file("KLMR.plist"), "not a settings file");
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  ::close(ends[0]);  // the reader is gone before the editor starts
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  const pid_t pid = torvek::test::startEditor(TORVEK_PROGRAM_PATH, {"-style", "bogus"},
                                              {"QT_QPA_PLATFORM=offscreen", "QT_FORCE_STDERR_LOGGING=1",
                                               "HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.path()},
                                              &actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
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
}

TEST(BrokenStandardError, UnsavedWorkOutlivesAWarningWrittenThere) {
  torvek::StratMapDocument document(0);
  torvek::ThisListBoxTask(document, torvek::SmList::SM, torvek::kTaskAddBelow);
  ASSERT_TRUE(document.changed());
  const int32_t maps = document.list(torvek::SmList::SM).ListCount();
  ASSERT_GT(maps, 0);
  const int code = torvek::test::inChild([&] {
    // As the editor starts.
    torvek::ignoreBrokenPipes();
    const int kept = breakStandardError();
    if (kept < 0) return 2;
    // What Qt writes when the folder of a file just saved cannot be watched.
    qWarning("QInotifyFileSystemWatcherEngine::addPaths: inotify_add_watch failed: Permission denied");
    ::dup2(kept, STDERR_FILENO);
    return document.changed() && document.list(torvek::SmList::SM).ListCount() == maps ? 0 : 3;
  });
  EXPECT_EQ(code, 0) << (code == -1 ? "the process died" : "the document is not as it was");
}
