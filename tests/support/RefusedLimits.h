#pragma once
// A process in which the system refuses every change of a resource limit
// (setrlimit, prlimit with a new limit) with EPERM, as a hardened system's
// filter might, while limits can still be read. For a child of a test, set
// up between its fork and whatever it runs: it lasts for the process and
// everything it starts.

namespace torvek::test {

// Whether this machine's filter can be set up here (x86-64 only).
bool limitChangesCanBeRefused();
// Sets the filter up; false when it could not be. Safe between fork and
// exec: it allocates nothing.
bool refuseLimitChanges();

}  // namespace torvek::test
