#pragma once
// Fair timing of a piece of work beside its baseline: the works run in turn
// (baseline, work, baseline, work, ...) so a machine that slows down or
// speeds up meanwhile weighs on both alike, and each is reported as the
// median of its runs, in wall time and in the CPU time of the thread that
// ran it (on a loaded machine the two part; the CPU time is the fair one).
//
// alternated() runs the works in one process, so each meets the memory and
// caches the one before it left: fit only for works that free nothing the
// next one reuses. SideProcesses.h runs each side in a process of its own.

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"

namespace torvek::bench {

using Timing = Times;

inline Timing timed(const std::function<void()>& work) { return measure(work); }

struct Work {
  std::function<void()> prepare;  // untimed, before each run (may be empty)
  std::function<void()> run;
};

// Runs the works in turn, runs times over; the median wall and CPU time of
// each, in the order given.
inline std::vector<Timing> alternated(int runs, const std::vector<Work>& works) {
  std::vector<std::vector<Timing>> times(works.size());
  for (int i = 0; i < runs; ++i) {
    for (size_t w = 0; w < works.size(); ++w) {
      if (works[w].prepare) works[w].prepare();
      times[w].push_back(timed(works[w].run));
    }
  }
  std::vector<Timing> out;
  for (const std::vector<Timing>& t : times) out.push_back(median(t));
  return out;
}

// One line: the figure, wall and CPU time, its ratio to the baseline (CPU
// time to CPU time), and the page faults.
inline void printTiming(const std::string& what, const Timing& t, const Timing& base) {
  std::printf("  %-52s %9.2f ms wall %9.2f ms CPU  %6.2f x baseline %7.0f faults\n", what.c_str(), t.wall * 1e3,
              t.cpu * 1e3, base.cpu > 0 ? t.cpu / base.cpu : 0.0, t.faults);
}

// The goal line: the ratio measured in this run against the ratio aimed at.
inline void printGoal(const std::string& what, double ratio, double goal) {
  std::printf("goal: %s within %.1f x baseline; measured %.2f x (%s)\n", what.c_str(), goal, ratio,
              ratio <= goal ? "met" : "not met");
}

// The goal line of a figure bound in time, with its ratio to the baseline.
// Met when the CPU time keeps the bound; the wall time is given beside it,
// since on a loaded machine it can be far over while the work is not.
inline void printTimeGoal(const std::string& what, const Timing& t, double goalSeconds, const Timing& base) {
  const char* verdict = t.cpu > goalSeconds    ? "not met"
                        : t.wall > goalSeconds ? "met in CPU time, not in wall time"
                                               : "met";
  std::printf("goal: %s within %.0f ms; measured %.2f ms wall, %.2f ms CPU, %.2f x baseline (%s)\n", what.c_str(),
              goalSeconds * 1e3, t.wall * 1e3, t.cpu * 1e3, base.cpu > 0 ? t.cpu / base.cpu : 0.0, verdict);
}

}  // namespace torvek::bench
