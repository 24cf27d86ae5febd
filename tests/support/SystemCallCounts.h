#pragma once
// Records the system calls a piece of code makes, as strace -f sees them:
// the code runs in a child process that the test traces. For tests of what
// each file costs a tool, where a call more per file is the fault.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace torvek::test {

struct SystemCall {
  long number = 0;           // SYS_...
  int64_t firstArgument = 0;  // a descriptor, AT_FDCWD, a path's address...
};

// The calls that work made, in order. Nothing when this process may not
// trace a child (a sandbox may refuse it), or work failed: returned false or
// ended the child otherwise. work's test assertions are not seen: it tells
// failure by its result.
std::optional<std::vector<SystemCall>> systemCallsOf(const std::function<bool()>& work);

}  // namespace torvek::test
