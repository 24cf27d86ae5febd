#pragma once
// A file the test cannot read, whoever runs it. File modes do not bind the
// superuser, so for a root run the process takes the user "nobody" while the
// object lives (WithoutRootRights); the file's folder is opened to others so
// that it is the file's own mode that refuses. For any other user the mode
// alone refuses.

#include <optional>
#include <string>

#include "support/WithoutRootRights.h"

namespace torvek::test {

class NoReadPermission {
 public:
  // Writes bytes to path with mode 000.
  NoReadPermission(const std::string& path, const std::string& bytes);
  NoReadPermission(const NoReadPermission&) = delete;
  NoReadPermission& operator=(const NoReadPermission&) = delete;

  // False when the effective user could not be changed: the test cannot
  // make the file unreadable and should be skipped.
  bool active() const { return active_; }

 private:
  bool active_ = false;
  std::optional<WithoutRootRights> rights_;
};

}  // namespace torvek::test
