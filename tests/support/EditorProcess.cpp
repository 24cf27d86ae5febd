/*
 * Starts the editor through posix_spawn with an environment built for it, and waits on it by
 * polling. The given settings come first, then each inherited variable whose name none of them
 * sets; program is also argv[0].
 */
#include "support/EditorProcess.h"

#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "support/HangGuard.h"

extern char** environ;

namespace torvek::test {

pid_t startEditor(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& settings, const posix_spawn_file_actions_t* actions,
                  const posix_spawnattr_t* attributes) {
  std::vector<std::string> kept = settings;
  std::vector<char*> env;
  // kept owns the strings that env points into, so those pointers stay valid through posix_spawn.
  for (std::string& s : kept) env.push_back(s.data());
  for (char** e = environ; *e; ++e) {
    // The name keeps its '=' so that a setting "HOME=/tmp" replaces "HOME=/x" but not
    // "HOMEDIR=/y".
    const std::string name(*e, std::string(*e).find('=') + 1);
    bool replaced = false;
    for (const std::string& s : settings) replaced = replaced || s.compare(0, name.size(), name) == 0;
    if (!replaced) env.push_back(*e);
  }
  env.push_back(nullptr);
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), actions, attributes, argv.data(), env.data()) != 0) return -1;
  return pid;
}

bool endsBefore(pid_t pid, const std::function<bool()>& ready, const char* why, int& status) {
  const HangGuard guard(300, why);
  for (;;) {
    // The end is checked before ready(), so an end that arrives with readiness is still reported
    // as an end.
    if (::waitpid(pid, &status, WNOHANG) == pid) return true;
    if (ready()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace torvek::test
