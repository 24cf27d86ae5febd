/*
 * Arms SIGALRM for the given seconds; if it fires before the destructor disarms it, the handler
 * prints the guarded name and ends the process with code 1.
 */
#include "support/HangGuard.h"

#include <csignal>
#include <cstring>

#include <unistd.h>

namespace torvek::test {
namespace {

const char* guarded = "";

// Only write and _exit, which are async-signal-safe.
extern "C" void onAlarm(int) {
  const char prefix[] = "\nFAILED: did not return in time (hang): ";
  (void)!::write(2, prefix, sizeof prefix - 1);
  (void)!::write(2, guarded, std::strlen(guarded));
  (void)!::write(2, "\n", 1);
  ::_exit(1);
}

}  // namespace

HangGuard::HangGuard(unsigned seconds, const char* what) {
  guarded = what;
  std::signal(SIGALRM, onAlarm);
  ::alarm(seconds);
}

HangGuard::~HangGuard() {
  ::alarm(0);
  std::signal(SIGALRM, SIG_DFL);
}

}  // namespace torvek::test
