#pragma once
// Timing and the scratch folder shared by the benchmarks.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <time.h>

namespace torvek::bench {

inline double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle one of the times (the upper middle one of an even count).
inline double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Wall time and the CPU time of the calling thread, in seconds. On a shared
// machine wall time swings with the load; the thread's CPU time is what the
// work itself cost.
struct Times {
  double wall = 0;
  double cpu = 0;
};

inline double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline Times measure(const std::function<void()>& work) {
  const double cpu = threadCpuSeconds();
  const double wall = seconds(work);
  return {wall, threadCpuSeconds() - cpu};
}

// The median wall time and the median CPU time, each on its own.
inline Times median(const std::vector<Times>& runs) {
  std::vector<double> wall, cpu;
  for (const Times& t : runs) {
    wall.push_back(t.wall);
    cpu.push_back(t.cpu);
  }
  return {median(std::move(wall)), median(std::move(cpu))};
}

// A new folder named prefix-XXXXXX under the folder given as the first
// argument, or under the system's temporary folder; nothing (and a message)
// when it cannot be made.
inline std::optional<std::string> makeScratchFolder(int argc, char** argv, const char* prefix) {
  const std::filesystem::path base = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return std::nullopt;
  }
  return pattern;
}

}  // namespace torvek::bench
