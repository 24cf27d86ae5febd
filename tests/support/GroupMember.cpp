/*
 * Builds, as root, a root-owned folder of kOtherGroup with mode 0770 holding kOtherOwner's files,
 * and runs test code in a forked child reduced to kGroupMember. Check ready() before calling
 * file().
 */
#include "support/GroupMember.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/InChild.h"

namespace torvek::test {
namespace {

// The child's primary group, kept apart from kOtherGroup so that membership in kOtherGroup comes
// only from the supplementary list.
constexpr gid_t kMembersOwnGroup = 4321;

}  // namespace

GroupFolder::GroupFolder() : path_(dir_.file("shared")) {
  std::error_code ec;
  // The && chain stops at the first failing step and leaves ready_ false.
  ready_ = ::chmod(dir_.path().c_str(), 0755) == 0 && std::filesystem::create_directory(path_, ec) &&
           ::chown(path_.c_str(), 0, kOtherGroup) == 0 && ::chmod(path_.c_str(), 0770) == 0;
}

std::string GroupFolder::file(const std::string& name, std::string_view bytes, unsigned mode) const {
  const std::string path = path_ + "/" + name;
  writeFile(path, bytes);
  // The owner first: a change of owner clears the set-id bits.
  if (::chown(path.c_str(), kOtherOwner, kOtherGroup) != 0 || ::chmod(path.c_str(), mode) != 0) return {};
  return path;
}

int asGroupMember(const std::function<int()>& act) {
  return inChild([&] {
    const gid_t groups[] = {kMembersOwnGroup, kOtherGroup};
    // Groups first and user last: once setresuid gives up root, the child could no longer change
    // its groups.
    if (::setgroups(2, groups) != 0 || ::setresgid(kMembersOwnGroup, kMembersOwnGroup, kMembersOwnGroup) != 0 ||
        ::setresuid(kGroupMember, kGroupMember, kGroupMember) != 0)
      return 120;
    return act();
  });
}

}  // namespace torvek::test
