#pragma once
// Fair timing of a piece of work beside its baseline: the works run in turn
// (baseline, work, baseline, work, ...) so a machine that slows down or
// speeds up meanwhile weighs on both alike, and each is reported as the
// median of its runs, in wall time and in the CPU time of the thread that
// ran it (on a loaded machine the two part; the CPU time is the fair one).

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
  std::vector<std::vector<double>> walls(works.size()), cpus(works.size());
  for (int i = 0; i < runs; ++i) {
    for (size_t w = 0; w < works.size(); ++w) {
      if (works[w].prepare) works[w].prepare();
      const Timing t = timed(works[w].run);
      walls[w].push_back(t.wall);
      cpus[w].push_back(t.cpu);
    }
  }
  std::vector<Timing> out;
  for (size_t w = 0; w < works.size(); ++w) out.push_back({median(walls[w]), median(cpus[w])});
  return out;
}

// One line: the figure, wall and CPU time, and its ratio to the baseline
// (CPU time to CPU time).
inline void printTiming(const std::string& what, const Timing& t, const Timing& base) {
  std::printf("  %-52s %9.2f ms wall %9.2f ms CPU  %6.2f x baseline\n", what.c_str(), t.wall * 1e3, t.cpu * 1e3,
              base.cpu > 0 ? t.cpu / base.cpu : 0.0);
}

// The goal line: the ratio measured in this run against the ratio aimed at.
inline void printGoal(const std::string& what, double ratio, double goal) {
  std::printf("goal: %s within %.1f x baseline; measured %.2f x (%s)\n", what.c_str(), goal, ratio,
              ratio <= goal ? "met" : "not met");
}

}  // namespace torvek::bench
