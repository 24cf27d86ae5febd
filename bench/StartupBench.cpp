// Times the editor's start against the least a Qt Widgets program does to
// show a window (startup/MinimalQtWindow.cpp), both measured in the same run
// on the same platform: from the moment a program is started until its first
// window has shown on the screen and painted, when the program ends at once
// (startup/FirstShownWindow.cpp, built into both). The editor starts as for
// a user who has run it before (a settings file of the defaults) and as on a
// first start (no settings file).
//
// Each run is a process of its own, the programs by turns, each round
// beginning with the next program. The first round is given on its own: it
// meets the system's caches (fonts, libraries) as a user's first start of
// the day does, the baseline's run first and each later run finding what
// the runs before it loaded. The other rounds are reported as the median of
// their runs: wall time beside CPU time (the process's user and system time,
// all its threads) and page faults. The ratio is the editor's CPU time to
// the baseline's. With valgrind on the machine, one run of each under callgrind
// counts the instructions from the start to the first shown window, a
// figure that a busy machine does not move; their ratio is given too. The
// benchmark reports; it fails only when a program does not show a window.
//
// The programs run on the platform QT_QPA_PLATFORM names (offscreen, say),
// else under an X server: the one DISPLAY names, or a virtual one (Xvfb)
// started here.
//
//   StartupBench [folder] [rounds]   (rounds after the first; default: the system's temporary folder, 15)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "XServer.h"
#include "core/PreferencesFile.h"
#include "core/Settings.h"

namespace fs = std::filesystem;
using namespace torvek;
using namespace torvek::bench;

namespace {

constexpr double kGoal = 1.2;
constexpr int kDefaultRounds = 15;
constexpr int kTimeoutSeconds = 120;
constexpr int kValgrindTimeoutSeconds = 900;

struct Program {
  std::string name;
  std::string path;
  std::string configHome;  // XDG_CONFIG_HOME of its runs
};

// A run of program (with prefix before it, valgrind say) until it has shown
// its first window and ended; nothing, with a message, when it ends
// otherwise or shows none in time.
std::optional<Times> runUntilShown(const Program& program, const std::vector<std::string>& prefix,
                                   int timeoutSeconds) {
  std::vector<std::string> words = prefix;
  words.push_back(program.path);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) {
    std::perror("pipe");
    return std::nullopt;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    dup2(out[1], STDOUT_FILENO);
    close(out[1]);
    setenv("XDG_CONFIG_HOME", program.configHome.c_str(), 1);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  if (pid < 0) {
    std::perror("fork");
    close(out[0]);
    return std::nullopt;
  }
  std::string said;
  const auto deadline = start + std::chrono::seconds(timeoutSeconds);
  bool timedOut = false, waitFailed = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      std::perror("poll");
      waitFailed = true;
      break;
    }
    if (ready == 0) continue;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    said.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  if (timedOut || waitFailed) kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (waitFailed) {
    std::fprintf(stderr, "ERROR: %s: its window could not be waited for\n", program.name.c_str());
    return std::nullopt;
  }
  if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      said.find("first window shown\n") == std::string::npos) {
    std::fprintf(stderr, "ERROR: %s showed no window%s\n", program.name.c_str(),
                 timedOut ? " in time" : " before it ended");
    return std::nullopt;
  }
  const auto secs = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return Times{wall, secs(usage.ru_utime) + secs(usage.ru_stime), double(usage.ru_minflt + usage.ru_majflt)};
}

bool haveValgrind() { return std::system("valgrind --version >/dev/null 2>&1") == 0; }

// The instructions of one run under callgrind: all of them, from the
// program's first to its end at the first shown window. 0 when it failed.
double instructionsUntilShown(const Program& program, const std::string& folder) {
  const std::string outFile = folder + "/callgrind.out";
  fs::remove(outFile);
  if (!runUntilShown(program, {"valgrind", "--tool=callgrind", "--log-file=" + folder + "/valgrind.log",
                               "--callgrind-out-file=" + outFile},
                     kValgrindTimeoutSeconds))
    return 0;
  std::ifstream in(outFile);
  double summary = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("totals:", 0) == 0) return std::strtod(line.c_str() + 7, nullptr);
    if (line.rfind("summary:", 0) == 0) summary = std::strtod(line.c_str() + 8, nullptr);
  }
  return summary;
}

// The platform both programs run on; false when there is none to be had.
bool choosePlatform(BenchXServer& x, std::string& description) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform && std::string(platform).rfind("xcb", 0) != 0) {
    description = std::string("Qt's platform ") + platform;
    return true;
  }
  if (!x.start()) return false;
  description = "Qt's xcb platform under " + x.description();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::string> scratch = makeScratchFolder(argc, argv, "startup-bench");
  if (!scratch) return 1;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultRounds;
  BenchXServer x;
  std::string platform;
  if (!choosePlatform(x, platform)) return 1;

  // Qt wants a runtime folder of the user's own, as a desktop session has.
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    const std::string runtime = *scratch + "/runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  // A user who has run the editor before has a settings file; it holds the
  // defaults here. The editor's runs end before it would write one.
  const std::string returning = *scratch + "/returning", first = *scratch + "/first";
  fs::create_directories(returning);
  fs::create_directories(first);
  setenv("XDG_CONFIG_HOME", returning.c_str(), 1);
  Settings defaults;
  defaults.InitProperties();
  if (!WritePreferencesFileAsPList(defaults)) return 1;

  const std::vector<Program> programs = {
      {"minimal Qt Widgets window (baseline)", TORVEK_BENCH_MINIMAL, first},
      {"editor, with a settings file", TORVEK_BENCH_EDITOR, returning},
      {"editor, first start (no settings file)", TORVEK_BENCH_EDITOR, first},
  };
  std::printf("Start until the first window has shown and painted, on %s\n", platform.c_str());
  std::printf("First round, one run each in this order (cold caches)\n");
  std::fflush(stdout);

  // Round 0 is the cold one; the medians are of the rounds after it.
  std::vector<Times> cold(programs.size());
  std::vector<std::vector<Times>> runs(programs.size());
  for (int round = 0; round <= rounds; ++round) {
    for (size_t i = 0; i < programs.size(); ++i) {
      const size_t p = (i + static_cast<size_t>(round)) % programs.size();
      const std::optional<Times> t = runUntilShown(programs[p], {}, kTimeoutSeconds);
      if (!t) return 1;
      if (round == 0) {
        cold[p] = *t;
      } else {
        runs[p].push_back(*t);
      }
    }
    if (round == 0) {
      for (size_t p = 0; p < programs.size(); ++p) printTiming(programs[p].name, cold[p], cold[0]);
      std::printf("Medians of the %d rounds after it, by turns\n", rounds);
      std::fflush(stdout);
    }
  }
  std::vector<Times> medians;
  for (const auto& r : runs) medians.push_back(median(r));
  for (size_t p = 0; p < programs.size(); ++p) printTiming(programs[p].name, medians[p], medians[0]);
  printGoal("the editor's start in CPU time (with a settings file)", medians[1].cpu / medians[0].cpu, kGoal);

  if (haveValgrind()) {
    std::printf("Instructions until the first window has shown, one run each under callgrind\n");
    std::fflush(stdout);
    std::vector<double> instructions;
    for (const Program& program : programs) {
      instructions.push_back(instructionsUntilShown(program, *scratch));
      if (instructions.back() <= 0) return 1;
      std::printf("  %-52s %12.0f instructions %6.2f x baseline\n", program.name.c_str(), instructions.back(),
                  instructions.back() / instructions.front());
      std::fflush(stdout);
    }
    printGoal("the editor's start in instructions (with a settings file)", instructions[1] / instructions[0], kGoal);
  } else {
    std::printf("(valgrind is not installed: no instruction counts)\n");
  }
  fs::remove_all(*scratch);
  return 0;
}
