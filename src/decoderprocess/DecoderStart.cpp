#include "decoderprocess/DecoderStart.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "decoderprocess/DecoderLimits.h"

extern char** environ;

namespace torvek {
namespace {

// A pipe above 2, closed on exec at both ends: read end first.
bool makePipe(FileDescriptor& readEnd, FileDescriptor& writeEnd) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  readEnd = aboveStandardStreams(FileDescriptor(ends[0]));
  writeEnd = aboveStandardStreams(FileDescriptor(ends[1]));
  return readEnd.isOpen() && writeEnd.isOpen();
}

// In the new process, between its start and the program; system calls
// only, as after a fork of a process with threads. It is killed when the
// editor goes (kept across the program's start), and ends at once when the
// editor already went before that; its standard streams become the file,
// the answer and the error pipe; no signal stays blocked, SIGPIPE is
// ignored and SIGXFSZ is not; its processor time is limited to the
// editor's deadline (SIGXCPU, told as that deadline) and what it writes to
// the longest answer, or to the hard file-size limit where that is lower
// (SIGXFSZ, told as an answer too long, or as that limit); and every other
// descriptor it was born with (the editor's files, sockets and pipes) is
// closed when the program starts. The two limits are set as far as the
// system lets: the program sets them (and more) itself and tells the one it
// cannot, and the editor watches its processor time anyway. A program that
// cannot be run leaves its errno in failure.
[[noreturn]] void becomeDecoder(pid_t editor, const char* path, char* const* argv, int input, int answer, int errors,
                                int failure, rlim_t processorSeconds, rlim_t answerBytes) {
  // Killed when the thread that started it ends: the editor's main thread.
  // The editor's pid, not 1, tells whether it is gone: the editor may be
  // pid 1 (in a container), and an orphan may go to another process than 1.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != editor) ::_exit(127);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // A write to a pipe whose reader went away fails; it ends neither the
  // program nor anything it starts (the editor stops reading its error
  // channel once it holds the first words or the program has ended, and
  // something it left behind may write on).
  ::signal(SIGPIPE, SIG_IGN);
  // Its limit on what it writes ends it, whatever the editor does with the
  // signal (an ignored one would be kept through exec): an answer cut short
  // is told apart from one that failed otherwise.
  ::signal(SIGXFSZ, SIG_DFL);
  int error = 0;
  if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(answer, STDOUT_FILENO) < 0 || ::dup2(errors, STDERR_FILENO) < 0) {
    error = errno;
  } else {
    lowerResourceLimit(RLIMIT_CPU, processorSeconds, processorSeconds + 1);
    raiseSoftLimitWithin(RLIMIT_FSIZE, answerBytes, answerBytes);
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
      // A kernel without it: one descriptor at a time, up to the limit.
      rlimit open{};
      const int highest = ::getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur != RLIM_INFINITY
                              ? static_cast<int>(std::min<rlim_t>(open.rlim_cur, 1 << 20))
                              : 1 << 16;
      for (int fd = 3; fd < highest; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    ::execve(path, argv, environ);
    error = errno;
  }
  (void)!::write(failure, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

FileDescriptor aboveStandardStreams(FileDescriptor fd) {
  if (!fd.isOpen() || fd.get() > 2) return fd;
  return FileDescriptor(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 3));
}

FileDescriptor ownDescriptionOf(int fd) {
  struct stat was {};
  if (::fstat(fd, &was) != 0) return {};
  // The link leads to the open file itself, not to its name; a new
  // description of it, not a copy of fd's, as dup and F_DUPFD give.
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  FileDescriptor own =
      aboveStandardStreams(FileDescriptor(::open(link.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)));
  if (!own.isOpen()) return {};
  struct stat is {};
  if (::fstat(own.get(), &is) != 0) return {};
  // (Never another file, but the decoder reads only what was judged.)
  if (is.st_dev != was.st_dev || is.st_ino != was.st_ino) {
    errno = ESTALE;
    return {};
  }
  return own;
}

StartedDecoder startDecoderProcess(const std::string& program, const std::vector<std::string>& arguments, int input,
                                   int answer, rlim_t processorSeconds, rlim_t answerBytes) {
  StartedDecoder out;
  const auto failed = [&out] {
    out.error = errno != 0 ? errno : EIO;
    out.errors.close();
    out.startFailure.close();
    return std::move(out);
  };
  // Everything the new process needs is made before it starts.
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  FileDescriptor errorsWrite;
  FileDescriptor failureWrite;
  if (!makePipe(out.errors, errorsWrite) || !makePipe(out.startFailure, failureWrite)) return failed();
  if (::fcntl(out.errors.get(), F_SETFL, O_NONBLOCK) != 0 || ::fcntl(out.startFailure.get(), F_SETFL, O_NONBLOCK) != 0)
    return failed();
  const pid_t editor = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) return failed();
  if (pid == 0) {
    becomeDecoder(editor, words.front().c_str(), argv.data(), input, answer, errorsWrite.get(), failureWrite.get(),
                  processorSeconds, answerBytes);
  }
  out.pid = pid;
  // Without a pidfd (an old kernel) the caller looks for the end by its pid.
  // (The system call itself: glibc's declaration of it is not C++'s.)
  out.pidfd = FileDescriptor(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  return out;
}

int startFailureOf(const FileDescriptor& startFailure) {
  int error = 0;
  if (!startFailure.isOpen()) return 0;
  const ssize_t got = ::read(startFailure.get(), &error, sizeof error);
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace torvek
