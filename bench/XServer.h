#pragma once
// The X server a benchmark that clicks through the window system runs
// under: the one DISPLAY names, or, when DISPLAY is not set, a virtual one
// (Xvfb) started for the benchmark and ended with it. The children started
// afterwards inherit DISPLAY.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace torvek::bench {

class BenchXServer {
 public:
  BenchXServer() = default;
  ~BenchXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  BenchXServer(const BenchXServer&) = delete;
  BenchXServer& operator=(const BenchXServer&) = delete;

  // False, with a message, when there is no X server to be had. The screen
  // is large enough for the windows the benchmarks open, at the depth of a
  // desktop's.
  bool start() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
      description_ = std::string("the X server of DISPLAY ") + display;
      return true;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      std::perror("pipe");
      return false;
    }
    // Xvfb writes the number of the display it took, once it accepts
    // clients, into the descriptor given. It ends with this process, even
    // when this process is killed.
    const std::string fd = std::to_string(pipeFds[1]);
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(pipeFds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeFds[1]);
    if (pid_ < 0) {
      std::perror("fork");
      close(pipeFds[0]);
      return false;
    }
    std::string number;
    char c = 0;
    for (ssize_t n; (n = read(pipeFds[0], &c, 1)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || c == '\n') break;
      number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
      int status = 0;
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      pid_ = -1;
      std::fprintf(stderr, "ERROR: DISPLAY is not set and %s\n",
                   WIFEXITED(status) && WEXITSTATUS(status) == 127
                       ? "Xvfb is not installed (./scripts/install-deps.sh --bench installs it), nor is there an "
                         "X server to run under"
                       : "Xvfb did not start");
      return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    description_ = "a virtual X server (Xvfb :" + number + ") without a window manager";
    return true;
  }

  const std::string& description() const { return description_; }

 private:
  pid_t pid_ = -1;
  std::string description_;
};

}  // namespace torvek::bench
