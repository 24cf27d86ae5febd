#pragma once
// The built editor as a process of its own, for the tests of how it starts:
// settings put into its environment, its standard descriptors as the test
// sets them, and a wait for a sign of its progress or its end.

#include <spawn.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace torvek::test {

// Starts program with arguments, with settings ("NAME=value") in place of
// those names in this process's environment and actions applied (and
// attributes, such as the signals it starts with at their defaults); its
// pid, or -1 when it could not be started.
pid_t startEditor(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& settings, const posix_spawn_file_actions_t* actions,
                  const posix_spawnattr_t* attributes = nullptr);

// Looks every few milliseconds until ready() holds or the process ends,
// under a hang guard that tells why; true (with its status) when it ended.
bool endsBefore(pid_t pid, const std::function<bool()>& ready, const char* why, int& status);

}  // namespace torvek::test
