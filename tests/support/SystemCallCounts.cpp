/*
 * Runs work in a forked child that asks to be traced and stops itself, then steps it from system
 * call to system call with PTRACE_SYSCALL, recording the number and first argument of each call it
 * enters. Small helpers build a TracedCalls with an outcome and a reason, and kill and reap the
 * child when the trace cannot go on. The order is fixed: the child's first stop, then the options,
 * then the stepping.
 */
#include "support/SystemCallCounts.h"

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace torvek::test {
namespace {

// The child's exit codes before work runs: PTRACE_TRACEME refused, with
// errno as the code's offset.
constexpr int kTraceRefused = 100;

TracedCalls told(TracedCalls::Outcome outcome, std::string why) {
  TracedCalls result;
  result.outcome = outcome;
  result.why = std::move(why);
  return result;
}

TracedCalls untraceable(const char* call, int error) {
  return told(TracedCalls::Outcome::Untraceable,
              std::string("ptrace(") + call + ") is not permitted here: " + std::strerror(error));
}

// Ends the child that the trace lost hold of.
TracedCalls ended(pid_t child, TracedCalls result) {
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return result;
}

// errno is read while the argument is built, before ended's kill and wait can change it.
TracedCalls lost(pid_t child, const char* call) {
  return ended(child, told(TracedCalls::Outcome::WorkFailed,
                           std::string("the trace lost the child at ") + call + ": " + std::strerror(errno)));
}

}  // namespace

TracedCalls systemCallsOf(const std::function<bool()>& work) {
  // Flushes stdio so that text still buffered in the parent is not written a second time from the
  // child's copy of the buffers.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return told(TracedCalls::Outcome::WorkFailed, std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    // Masking to five bits keeps the exit status between 100 and 131: EPERM (1) exits with 101,
    // which is read back below as error 1.
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kTraceRefused + (errno & 0x1f));
    ::raise(SIGSTOP);
    // No destructors, handlers or buffers of the test program run twice.
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return lost(child, "the first wait");
  // Only the refused PTRACE_TRACEME can end the child before its SIGSTOP, and work's own codes, 0
  // or 1, come only later.
  if (WIFEXITED(status) && WEXITSTATUS(status) >= kTraceRefused) {
    return untraceable("PTRACE_TRACEME", WEXITSTATUS(status) - kTraceRefused);
  }
  if (!WIFSTOPPED(status)) {
    return told(TracedCalls::Outcome::WorkFailed, "the child ended before it was traced, status " +
                                                      std::to_string(status));
  }
  // TRACESYSGOOD marks system call stops as SIGTRAP|0x80, so they differ from a real SIGTRAP;
  // EXITKILL kills the child should the tracer die.
  if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
    return ended(child, untraceable("PTRACE_SETOPTIONS", errno));
  }
  TracedCalls result;
  result.outcome = TracedCalls::Outcome::Traced;
  // A signal that stopped the child is handed back on the next resume, so the child still receives
  // it; the first resume passes 0, which drops the child's own SIGSTOP.
  int signal = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) != 0) return lost(child, "PTRACE_SYSCALL");
    if (::waitpid(child, &status, 0) != child) return lost(child, "a wait");
    if (WIFEXITED(status)) {
      if (WEXITSTATUS(status) == 0) return result;
      return told(TracedCalls::Outcome::WorkFailed, WEXITSTATUS(status) == 1
                                                        ? "the work failed (it returned false)"
                                                        : "the work exited with status " +
                                                              std::to_string(WEXITSTATUS(status)));
    }
    if (WIFSIGNALED(status)) {
      return told(TracedCalls::Outcome::WorkFailed,
                  std::string("the work was killed by ") + strsignal(WTERMSIG(status)));
    }
    signal = 0;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status);  // the child's own signal, passed on
      continue;
    }
    __ptrace_syscall_info info{};
    // The call returns how many bytes the kernel filled; 0 or -1 means no information. A failure
    // at the very first stop means the kernel cannot give it; later, the child was lost.
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0) {
      // Only the kernel's answer (before Linux 5.3) can refuse it.
      if (result.calls.empty()) return ended(child, untraceable("PTRACE_GET_SYSCALL_INFO", errno));
      return lost(child, "PTRACE_GET_SYSCALL_INFO");
    }
    // Each call stops twice, on entry and on exit; only entries are kept, so each call is counted
    // once.
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
      result.calls.push_back({static_cast<long>(info.entry.nr), static_cast<int64_t>(info.entry.args[0])});
    }
  }
}

}  // namespace torvek::test
