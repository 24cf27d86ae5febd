#pragma once
// Running a piece of a test in a child process, so that what it changes of
// the process (its user, its limits) or a crash leaves the test as it was.

#include <functional>

namespace torvek::test {

// Runs act in a child process and gives its exit code; -1 when the child
// died.
int inChild(const std::function<int()>& act);

}  // namespace torvek::test
