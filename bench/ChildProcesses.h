#pragma once
// The children of this process that are still to be reaped, running or
// ended, as the system lists them: a decoder's processor time counts in this
// process's children's time only once it has been reaped.

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace torvek::bench {

// How many processes have this one as their parent (zombies included), from
// each process's /proc/<pid>/stat.
inline size_t childProcessesLeft() {
  const pid_t self = ::getpid();
  size_t count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string line;
    if (!std::getline(in, line)) continue;  // (gone meanwhile)
    // pid (name) state ppid ...: the name may hold blanks and brackets.
    const size_t named = line.rfind(')');
    if (named == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    if (std::sscanf(line.c_str() + named + 1, " %c %ld", &state, &parent) == 2 && parent == self) ++count;
  }
  return count;
}

}  // namespace torvek::bench
