#pragma once
// Timing a tool against its baseline program in the same run: the two are
// run by turns, so that a slow spell of a shared machine falls on both, each
// round beginning with the other side than the round before, so that neither
// always meets the machine as the other left it. Each run is a process of its
// own, started afresh as a user starts the tool: every figure is such a first
// run, the median of the runs, wall time beside CPU time and page faults. The
// CPU time and the faults are the process's own, from its resource usage.

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"

namespace torvek::bench {

// A tool's run and its baseline's, timed alike.
using Sample = Times;

// Runs the program args[0] with its arguments, without a shell; ok is
// cleared when it fails.
inline Sample timeChild(const std::vector<std::string>& args, bool& ok) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "failed: %s\n", args[0].c_str());
    ok = false;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto secs = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return {wall, secs(usage.ru_utime) + secs(usage.ru_stime), double(usage.ru_minflt + usage.ru_majflt)};
}

struct Comparison {
  Sample tool;      // medians
  Sample baseline;  // medians
};

// runs rounds, each of a run of the tool and one of the baseline, each
// prepared first: the even rounds begin with the tool, the odd ones with the
// baseline. Before each timed run the system writes out what the runs before
// left unwritten, so that no run pays for another's writing.
inline Comparison compareByTurns(int runs, const std::function<void()>& prepareTool,
                                 const std::function<Sample()>& tool, const std::function<void()>& prepareBaseline,
                                 const std::function<Sample()>& baseline) {
  std::vector<Sample> toolRuns, baseRuns;
  const auto timedTool = [&] {
    prepareTool();
    ::sync();
    toolRuns.push_back(tool());
  };
  const auto timedBaseline = [&] {
    prepareBaseline();
    ::sync();
    baseRuns.push_back(baseline());
  };
  for (int i = 0; i < runs; ++i) {
    if (i % 2 == 0) {
      timedTool();
      timedBaseline();
    } else {
      timedBaseline();
      timedTool();
    }
  }
  return {median(toolRuns), median(baseRuns)};
}

// Two lines: the tool's and the baseline's medians, and the ratios with the
// goal (a ratio of at most goal; 0 for a figure without a goal).
inline void printComparison(const char* tool, const char* baseline, const Comparison& c, double goal) {
  std::printf("  %-40s wall %7.3f s  cpu %7.3f s %8.0f faults\n", tool, c.tool.wall, c.tool.cpu, c.tool.faults);
  std::printf("  %-40s wall %7.3f s  cpu %7.3f s %8.0f faults\n", baseline, c.baseline.wall, c.baseline.cpu,
              c.baseline.faults);
  const double wall = c.tool.wall / c.baseline.wall, cpu = c.tool.cpu / c.baseline.cpu;
  if (goal > 0) {
    std::printf("    ratio: wall %5.2f x, cpu %5.2f x; goal at most %.1f x: %s\n", wall, cpu, goal,
                wall <= goal && cpu <= goal ? "met" : "NOT met");
  } else {
    std::printf("    ratio: wall %5.2f x, cpu %5.2f x\n", wall, cpu);
  }
}

}  // namespace torvek::bench
