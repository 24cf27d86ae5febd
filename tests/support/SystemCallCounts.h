#pragma once
// Records the system calls a piece of code makes, as strace -f sees them:
// the code runs in a child process that the test traces. For tests of what
// each file costs a tool, where a call more per file is the fault.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace torvek::test {

struct SystemCall {
  long number = 0;           // SYS_...
  int64_t firstArgument = 0;  // a descriptor, AT_FDCWD, a path's address...
};

// What tracing a piece of work gave.
struct TracedCalls {
  enum class Outcome {
    Traced,       // calls holds what work made
    Untraceable,  // this process may not trace a child here: the case cannot be tried
    WorkFailed,   // work returned false, or ended the child otherwise
  };
  Outcome outcome = Outcome::Untraceable;
  std::vector<SystemCall> calls;  // in order
  std::string why;                // for Untraceable and WorkFailed, in words
};

// The calls work made. A process that may not trace a child (a sandbox's or
// Yama's ptrace policy, a tracer of its own already, a kernel that does not
// tell the traced call) is Untraceable; a work that returned false,
// crashed or was killed is WorkFailed, never Untraceable. work's test
// assertions are not seen: it tells failure by its result.
TracedCalls systemCallsOf(const std::function<bool()>& work);

}  // namespace torvek::test
