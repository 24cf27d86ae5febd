#pragma once
// An overlay file system (as a container's image is mounted), for the tests
// of a file of its lower layer that a save writes. It lives in a child
// process of its own mount namespace, so nothing of it outlives the test,
// whatever happens in it.

#include <functional>
#include <string>

namespace torvek::test {

// The exit code of a child that could not mount: not root, or no overlay
// file system or mount namespaces here.
inline constexpr int kNoOverlayMount = 77;

// Makes the folders lower, upper, work and merged in folder, calls fill with
// the lower one, mounts the overlay of the two on merged in a child process
// and gives check its path there. Returns check's result, or
// kNoOverlayMount, or -1 when the child died.
int withOverlayFileSystem(const std::string& folder, const std::function<void(const std::string& lower)>& fill,
                          const std::function<int(const std::string& merged)>& check);

}  // namespace torvek::test
