/*
 * Forks, runs act in the child and exits with its result; the parent waits and decodes the status.
 */
#include "support/InChild.h"

#include <sys/wait.h>
#include <unistd.h>

namespace torvek::test {

int inChild(const std::function<int()>& act) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(act());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace torvek::test
