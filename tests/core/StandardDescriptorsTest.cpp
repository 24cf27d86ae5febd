// A program started with some of its standard descriptors closed has each
// of them on /dev/null afterwards, and the open ones left as they were.
// Each case runs in a child process of its own, whose descriptors it closes
// (or whose file-size limit it lowers).

#include "core/StandardDescriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "files/WholeWrites.h"
#include "support/InChild.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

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

namespace {

// A file-size limit far below what the cases write.
constexpr rlim_t kFileSizeLimit = 16;

// Lowers this process's file-size limit to kFileSizeLimit bytes; false when
// it cannot.
bool lowerFileSizeLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  limit.rlim_cur = kFileSizeLimit;
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace

// Seen before: the process ended by SIGXFSZ at the first write past the
// limit, a warning on a redirected standard error or a save.
TEST(StandardDescriptors, AWritePastTheFileSizeLimitFailsAndTheProgramGoesOn) {
  TempDir dir;
  const std::string path = dir.file("log");
  const int code = inChild([&] {
    failWritesPastFileSizeLimit();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || !lowerFileSizeLimit()) return 20;
    const std::string bytes(4 * kFileSizeLimit, 'x');
    if (writeWhole(fd, bytes.data(), bytes.size())) return 21;
    return errno == EFBIG ? 0 : 22;
  });
  EXPECT_EQ(code, 0) << (code == -1 ? "the process died" : "the write did not fail as it should");
  EXPECT_EQ(std::filesystem::file_size(path), kFileSizeLimit);
}

// The programs the editor starts (its decoders) end by SIGXFSZ at the limit
// they set themselves on what they write: the signal is not ignored for them.
TEST(StandardDescriptors, AProgramStartedEndsAtTheFileSizeLimitAsTheSystemHasIt) {
  TempDir dir;
  const std::string path = dir.file("out");
  const pid_t child = ::fork();
  if (child == 0) {
    failWritesPastFileSizeLimit();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0 || !lowerFileSizeLimit()) ::_exit(20);
    ::execlp("head", "head", "-c", "64", "/dev/zero", static_cast<char*>(nullptr));
    ::_exit(21);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
      << (WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status)) : "killed otherwise");
}
