#pragma once
// Each side of a benchmark (a baseline, or a work measured beside it) timed
// in a process of its own, as a user's process meets the work: no run of one
// side frees memory that the other's timed step then reuses, and no side
// inherits the other's warm allocator, caches or libraries.
//
// The program runs itself again with "--side NAME" before its own
// arguments. Such a child sets up what its side needs, times its runs and
// reports each figure on its standard output (reportFigure); the parent
// gathers them. Rounds run every side once, each round starting with the
// next side, so that no side is always the first to meet the machine.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"

extern char** environ;

namespace torvek::bench {

// How this process was started: the side it is to run (empty in the parent)
// and the program's own arguments.
struct SideArgs {
  std::string side;
  std::vector<std::string> rest;
  bool isChild() const { return !side.empty(); }
};

inline SideArgs sideArgs(int argc, char** argv) {
  SideArgs out;
  int i = 1;
  if (argc > 2 && std::string(argv[1]) == "--side") {
    out.side = argv[2];
    i = 3;
  }
  for (; i < argc; ++i) out.rest.emplace_back(argv[i]);
  return out;
}

// A new scratch folder (makeScratchFolder) under the folder given as the
// program's first own argument, if any.
inline std::optional<std::string> makeScratchFolder(const SideArgs& args, const char* prefix) {
  return makeScratchFolder(args.rest.empty() ? std::string() : args.rest[0], prefix);
}

// In a child: one run's figure, for the parent. Names hold no tab or line end.
inline void reportFigure(const std::string& name, const Times& t) {
  std::printf("figure\t%s\t%.9f\t%.9f\t%.0f\n", name.c_str(), t.wall, t.cpu, t.faults);
  std::fflush(stdout);
}

// In a child: a count its side found (rows an edit changed, say).
inline void reportValue(const std::string& name, double value) {
  std::printf("value\t%s\t%.17g\n", name.c_str(), value);
  std::fflush(stdout);
}

// What the children reported: every run's times by name, and the counts.
struct Figures {
  std::map<std::string, std::vector<Times>> times;
  std::map<std::string, double> values;
};

// Runs this program as the side's child with args after it and adds what it
// reports to figures; its other output goes on to this process's. False,
// with a message, when it cannot be started or does not end well.
inline bool runSide(const std::string& side, const std::vector<std::string>& args, Figures& figures) {
  std::vector<std::string> words = {"/proc/self/exe", "--side", side};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) {
    std::perror("pipe");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    std::fprintf(stderr, "ERROR: cannot start the side %s\n", side.c_str());
    return false;
  }
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) text.append(buffer, static_cast<size_t>(n));
    else if (errno != EINTR) break;
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const bool figure = line.rfind("figure\t", 0) == 0;
    if (!figure && line.rfind("value\t", 0) != 0) {
      std::printf("%s\n", line.c_str());
      continue;
    }
    std::istringstream fields(line.substr(figure ? 7 : 6));
    std::string name;
    std::getline(fields, name, '\t');
    if (figure) {
      Times t;
      fields >> t.wall >> t.cpu >> t.faults;
      figures.times[name].push_back(t);
    } else {
      fields >> figures.values[name];
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "ERROR: the side %s did not end well\n", side.c_str());
    return false;
  }
  return true;
}

// Runs every side rounds times, each in a process of its own, the sides in
// turn and each round beginning with the next side; nothing when a child
// failed.
inline std::optional<Figures> runSides(int rounds, const std::vector<std::string>& sides,
                                       const std::vector<std::string>& args) {
  Figures figures;
  for (int round = 0; round < rounds; ++round)
    for (size_t i = 0; i < sides.size(); ++i)
      if (!runSide(sides[(i + static_cast<size_t>(round)) % sides.size()], args, figures)) return std::nullopt;
  return figures;
}

// The median of a figure's runs; zero when none was reported.
inline Times medianOf(const Figures& figures, const std::string& name) {
  const auto it = figures.times.find(name);
  return it == figures.times.end() || it->second.empty() ? Times{} : median(it->second);
}

}  // namespace torvek::bench
