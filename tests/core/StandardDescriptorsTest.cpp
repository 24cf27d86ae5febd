// A program started with some of its standard descriptors closed has each
// of them on /dev/null afterwards, and the open ones left as they were.
// Each case runs in a child process of its own, whose descriptors it closes.

#include "core/StandardDescriptors.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

using namespace torvek;

namespace {

// What stands on a descriptor, as a letter: n for /dev/null, p for a pipe,
// - for nothing, ? for anything else.
char onDescriptor(int fd, const struct stat& devNull) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return '-';
  if (S_ISCHR(st.st_mode) && st.st_rdev == devNull.st_rdev) return 'n';
  return S_ISFIFO(st.st_mode) ? 'p' : '?';
}

// In a child: 0 to 2 put on a pipe, those named closed, then the routine;
// answers what stands on 0 to 2 after it ("nnn" for /dev/null on each).
std::string afterStart(const std::string& closed) {
  struct stat devNull {};
  if (::stat("/dev/null", &devNull) != 0) return "no /dev/null";
  int answer[2];
  if (::pipe(answer) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    // Only calls a forked child of a threaded process may make.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) ::_exit(1);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(pipeEnds[1], fd);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    for (const char c : closed) ::close(c - '0');
    openClosedStandardDescriptors();
    char seen[3];
    for (int fd = 0; fd <= 2; ++fd) seen[fd] = onDescriptor(fd, devNull);
    ::_exit(::write(answer[1], seen, 3) == 3 ? 0 : 1);
  }
  ::close(answer[1]);
  std::string seen(3, ' ');
  const ssize_t got = child > 0 ? ::read(answer[0], seen.data(), 3) : -1;
  ::close(answer[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  return got == 3 ? seen : "no answer";
}

}  // namespace

TEST(StandardDescriptors, EachClosedOneIsOpenedOnDevNullAndTheOthersAreKept) {
  struct Case {
    const char* closed;
    const char* after;
  } cases[] = {
      {"", "ppp"}, {"2", "ppn"}, {"0", "npp"}, {"1", "pnp"}, {"02", "npn"}, {"012", "nnn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("closed: ") + c.closed);
    EXPECT_EQ(afterStart(c.closed), c.after);
  }
}
