#pragma once
// As root: a folder of a group (kOtherGroup, mode 0770) holding files of
// another user of that group (kOtherOwner), and a child process that acts as
// an ordinary member of the group, for the tests of what such a member's
// save does to those files.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "support/InPlaceFile.h"
#include "support/TempDir.h"

namespace torvek::test {

class GroupFolder {
 public:
  GroupFolder();
  // Makes name in the folder with bytes, kOtherOwner's and kOtherGroup's,
  // of mode; its path.
  std::string file(const std::string& name, std::string_view bytes, unsigned mode) const;
  const std::string& path() const { return path_; }
  bool ready() const { return ready_; }

 private:
  TempDir dir_;
  std::string path_;
  bool ready_ = false;
};

// The ordinary user asGroupMember acts as.
inline constexpr uid_t kGroupMember = 4321;

// Runs act in a child process as kGroupMember, a member of kOtherGroup (and
// of a group of its own); its exit code, 120 when the rights could not be
// changed, -1 when it died.
int asGroupMember(const std::function<int()>& act);

}  // namespace torvek::test
