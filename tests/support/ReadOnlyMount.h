#pragma once
// A file system mounted read-only, for the tests of what is said about it.
// It lives in a child process of its own mount namespace, so nothing of it
// outlives the test, whatever happens in it.

#include <functional>
#include <string>

namespace torvek::test {

// The exit code of a child that could not mount: not root, or no mount
// namespaces here.
inline constexpr int kNoReadOnlyMount = 77;

// Mounts a small empty file system on folder (which must exist) in a child
// process, makes the folders "open" (mode 0777) and "closed" (0555) and the
// empty file "file.txt" (0666) in it, mounts it read-only and gives check
// its path. Returns check's result, or
// kNoReadOnlyMount, or -1 when the child died.
int withReadOnlyFileSystem(const std::string& folder, const std::function<int(const std::string& mounted)>& check);

}  // namespace torvek::test
