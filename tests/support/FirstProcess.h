#pragma once
// A process that is pid 1 of a pid namespace of its own, as a program run as
// the first process of a container is. Root only.

#include <functional>

namespace torvek::test {

// Whether such a namespace can be made here (tried in a child).
bool pidNamespacesCanBeMade();

// Runs body in a child that is pid 1 of a new pid namespace, with a /proc
// of that namespace; body's result, false when the child could not be made
// or died. The calling process's later children land in that namespace
// too, so it is for a process of its own.
bool runAsFirstProcess(const std::function<bool()>& body);

}  // namespace torvek::test
