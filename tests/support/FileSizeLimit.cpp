/*
 * Lowers the soft RLIMIT_FSIZE and ignores SIGXFSZ for the object's life; the destructor puts both
 * back.
 */
#include "support/FileSizeLimit.h"

#include <sys/resource.h>

#include <csignal>

namespace torvek::test {

ScopedFileSizeLimit::ScopedFileSizeLimit(unsigned long bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  savedCurrent_ = limit.rlim_cur;
  savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit moves; the untouched hard limit lets it be raised back without privilege.
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = savedCurrent_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, savedHandler_);
}

}  // namespace torvek::test
