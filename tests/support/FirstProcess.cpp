#include "support/FirstProcess.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace torvek::test {
namespace {

// The exit code of a child, or -1 when it died.
int waitFor(pid_t child) {
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool pidNamespacesCanBeMade() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(::unshare(CLONE_NEWPID | CLONE_NEWNS) == 0 ? 0 : 1);
  return waitFor(child) == 0;
}

bool runAsFirstProcess(const std::function<bool()>& body) {
  // A mount namespace as well, private, so that its /proc is seen by its
  // own processes alone.
  if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return false;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) ::_exit(2);
    ::_exit(body() ? 0 : 1);
  }
  return waitFor(child) == 0;
}

}  // namespace torvek::test
