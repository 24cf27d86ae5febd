/*
 * Lowers the process's resource limits, each only downward from what is already set, and turns the
 * first limit that cannot be lowered into a message. holdToLimits works through the list in order
 * and stops at the first failure, so the limits after it are left as they were.
 */
#include "pictures/DecoderLimits.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace torvek {

bool lowerResourceLimit(int resource, rlim_t soft, rlim_t hard) {
  rlimit now{};
  if (::getrlimit(resource, &now) != 0) return false;
  // RLIM_INFINITY is the largest value, so the lower of two is the limit.
  rlimit wanted{std::min(soft, now.rlim_cur), std::min(std::max(soft, hard), now.rlim_max)};
  // setrlimit refuses a soft limit above the hard one, so the soft limit is held to the hard limit
  // chosen.
  wanted.rlim_cur = std::min(wanted.rlim_cur, wanted.rlim_max);
  if (::setrlimit(resource, &wanted) != 0) return false;
  rlimit set{};
  if (::getrlimit(resource, &set) != 0) return false;
  // The call can succeed yet leave other values in force; that counts as a refusal and is reported
  // as EPERM.
  if (set.rlim_cur == wanted.rlim_cur && set.rlim_max == wanted.rlim_max) return true;
  errno = EPERM;
  return false;
}

std::string holdToLimits(std::span<const DecoderLimit> limits) {
  for (const DecoderLimit& limit : limits) {
    // errno is cleared first, so a failure that leaves no error code reads "not set".
    errno = 0;
    if (lowerResourceLimit(limit.resource, limit.soft, limit.hard)) continue;
    const int error = errno;
    return std::string(limit.what) + ": " + (error != 0 ? std::strerror(error) : "not set");
  }
  return {};
}

}  // namespace torvek
