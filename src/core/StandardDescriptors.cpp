#include "core/StandardDescriptors.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace torvek {

void openClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Inherited by the programs it starts, as a standard descriptor is.
    int opened = ::open("/dev/null", O_RDWR | O_NOCTTY);
    if (opened < 0) opened = ::open("/", O_RDONLY | O_DIRECTORY);
    if (opened < 0) return;
    // The lowest free number, so this one unless another thread opened a
    // file meanwhile.
    if (opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

void ignoreBrokenPipes() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

namespace {

void onFileSizeLimit(int) {}

}  // namespace

void failWritesPastFileSizeLimit() {
  struct sigaction caught {};
  caught.sa_handler = onFileSizeLimit;
  // Other system calls the signal arrives in go on as if it had not.
  caught.sa_flags = SA_RESTART;
  ::sigemptyset(&caught.sa_mask);
  ::sigaction(SIGXFSZ, &caught, nullptr);
}

}  // namespace torvek
