#include "decoderprocess/DecoderLimits.h"

#include <signal.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "decoderprocess/DecoderRun.h"

#if defined(__SANITIZE_ADDRESS__)
#define TORVEK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVEK_ADDRESS_SANITIZER 1
#endif
#endif

namespace torvek {

namespace {

// Sets wanted and checks that the system kept it; false (errno set) when it
// refused it or kept another value.
bool setResourceLimit(int resource, const rlimit& wanted) {
  if (::setrlimit(resource, &wanted) != 0) return false;
  rlimit set{};
  if (::getrlimit(resource, &set) != 0) return false;
  if (set.rlim_cur == wanted.rlim_cur && set.rlim_max == wanted.rlim_max) return true;
  errno = EPERM;
  return false;
}

}  // namespace

bool lowerResourceLimit(int resource, rlim_t soft, rlim_t hard) {
  rlimit now{};
  if (::getrlimit(resource, &now) != 0) return false;
  // RLIM_INFINITY is the largest value, so the lower of two is the limit.
  rlimit wanted{std::min(soft, now.rlim_cur), std::min(std::max(soft, hard), now.rlim_max)};
  wanted.rlim_cur = std::min(wanted.rlim_cur, wanted.rlim_max);
  return setResourceLimit(resource, wanted);
}

bool raiseSoftLimitWithin(int resource, rlim_t soft, rlim_t hard) {
  rlimit now{};
  if (::getrlimit(resource, &now) != 0) return false;
  const rlim_t keptHard = std::min(std::max(soft, hard), now.rlim_max);
  return setResourceLimit(resource, rlimit{std::min(soft, keptHard), keptHard});
}

std::string holdToLimits(std::span<const DecoderLimit> limits) {
  for (const DecoderLimit& limit : limits) {
    errno = 0;
    if (limit.raiseSoft ? raiseSoftLimitWithin(limit.resource, limit.soft, limit.hard)
                        : lowerResourceLimit(limit.resource, limit.soft, limit.hard))
      continue;
    const int error = errno;
    return std::string(limit.what) + ": " + (error != 0 ? std::strerror(error) : "not set");
  }
  return {};
}

std::string limitDecoderAndEndWithParent(rlim_t addressSpace, rlim_t answerBytes) {
  const DecoderLimit limits[] = {
#ifndef TORVEK_ADDRESS_SANITIZER
      // (The sanitizer reserves far more address space than any cap.)
      {RLIMIT_AS, addressSpace, addressSpace, "address space"},
#endif
      {RLIMIT_CPU, kDecoderProcessorSeconds, kDecoderProcessorSeconds + 1, "processor time"},
      {RLIMIT_CORE, 0, 0, "core file size"},
      {RLIMIT_FSIZE, answerBytes, answerBytes, "file size", true},
  };
#ifdef TORVEK_ADDRESS_SANITIZER
  (void)addressSpace;
#endif
  std::string problem = holdToLimits(limits);
  // The editor sets this in the decoder's process before the program starts
  // (it lasts across the start), and checks there that it has not gone
  // already: only it knows its own pid. Here for whoever else starts the
  // program; a parent's pid of 1 tells nothing (the editor may be pid 1 in a
  // container, and an orphan may go to a process other than 1).
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  return problem;
}

}  // namespace torvek
