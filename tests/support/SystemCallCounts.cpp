#include "support/SystemCallCounts.h"

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace torvek::test {
namespace {

constexpr int kTraceRefused = 3;

std::nullopt_t ended(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<SystemCall>> systemCallsOf(const std::function<bool()>& work) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kTraceRefused);
    ::raise(SIGSTOP);
    // No destructors, handlers or buffers of the test program run twice.
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return ended(child);
  if (!WIFSTOPPED(status)) return std::nullopt;  // it could not be traced, and has ended
  if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
    return ended(child);
  }
  std::vector<SystemCall> calls;
  int signal = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) != 0) return ended(child);
    if (::waitpid(child, &status, 0) != child) return ended(child);
    if (WIFEXITED(status)) {
      if (WEXITSTATUS(status) != 0) return std::nullopt;
      return calls;
    }
    if (WIFSIGNALED(status)) return std::nullopt;
    signal = 0;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status);  // the child's own signal, passed on
      continue;
    }
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0) return ended(child);
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
      calls.push_back({static_cast<long>(info.entry.nr), static_cast<int64_t>(info.entry.args[0])});
    }
  }
}

}  // namespace torvek::test
