#pragma once
// Timing, the scratch folder and a plain file read shared by the benchmarks.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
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

// Wall time and the CPU time of the calling thread, in seconds, and the
// process's page faults meanwhile. On a shared machine wall time swings with
// the load; the thread's CPU time is what the work itself cost. Each fault
// is a page of memory the work met for the first time (or again, after it
// was given back to the system).
struct Times {
  double wall = 0;
  double cpu = 0;
  double faults = 0;
};

inline double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The processor time, user and system, of this process (all its threads),
// or with RUSAGE_CHILDREN of the children it has waited for, in seconds.
inline double processSeconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

inline long pageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

inline Times measure(const std::function<void()>& work) {
  const long faults = pageFaults();
  const double cpu = threadCpuSeconds();
  const double wall = seconds(work);
  const double cpuAfter = threadCpuSeconds();
  return {wall, cpuAfter - cpu, static_cast<double>(pageFaults() - faults)};
}

// The median wall time, CPU time and page faults, each on its own.
inline Times median(const std::vector<Times>& runs) {
  std::vector<double> wall, cpu, faults;
  for (const Times& t : runs) {
    wall.push_back(t.wall);
    cpu.push_back(t.cpu);
    faults.push_back(t.faults);
  }
  return {median(std::move(wall)), median(std::move(cpu)), median(std::move(faults))};
}

// A new folder named prefix-XXXXXX under base, or under the system's
// temporary folder when base is empty; nothing (and a message) when it
// cannot be made.
inline std::optional<std::string> makeScratchFolder(const std::string& base, const char* prefix) {
  const std::filesystem::path under =
      base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
  std::string pattern = (under / (std::string(prefix) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return std::nullopt;
  }
  return pattern;
}

// The same under the folder given as the first argument, if any.
inline std::optional<std::string> makeScratchFolder(int argc, char** argv, const char* prefix) {
  return makeScratchFolder(argc > 1 ? std::string(argv[1]) : std::string(), prefix);
}

// The whole file in one read of its size, the simple way for a baseline to
// read a file (a copy through stream iterators takes about three times as
// long); empty when it cannot be read.
inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), size);
  if (in.gcount() != size) return {};
  return bytes;
}

}  // namespace torvek::bench
