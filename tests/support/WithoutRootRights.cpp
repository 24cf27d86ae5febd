#include "support/WithoutRootRights.h"

#include <unistd.h>

#include <cstdlib>

namespace torvek::test {

namespace {
constexpr uid_t kNobody = 65534;
}

WithoutRootRights::WithoutRootRights() {
  if (::geteuid() != 0) {
    bound_ = true;
    return;
  }
  // The real user and group change too, as access() asks about them; the
  // saved ones stay root's, so that the rights can be taken back. The group
  // first: once the user is nobody, the group can no longer change.
  if (::setresgid(kNobody, kNobody, 0) != 0) return;
  if (::setresuid(kNobody, kNobody, 0) != 0) {
    if (::setresgid(0, 0, 0) != 0) std::abort();
    return;
  }
  dropped_ = true;
  bound_ = true;
}

WithoutRootRights::~WithoutRootRights() {
  // The rest of the run needs its rights back; without them it would only
  // fail in confusing ways.
  if (dropped_ && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0)) std::abort();
}

}  // namespace torvek::test
