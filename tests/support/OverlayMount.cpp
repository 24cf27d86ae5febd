/*
 * Makes lower, upper, work and merged, lets the caller fill lower, then forks a child that enters
 * a new mount namespace, mounts an overlay on merged and exits with check's result. The parent
 * only waits and maps the child's status.
 */
#include "support/OverlayMount.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace torvek::test {

int withOverlayFileSystem(const std::string& folder, const std::function<void(const std::string& lower)>& fill,
                          const std::function<int(const std::string& merged)>& check) {
  const std::string lower = folder + "/lower", upper = folder + "/upper", work = folder + "/work",
                    merged = folder + "/merged";
  std::error_code error;
  for (const std::string& made : {lower, upper, work, merged}) {
    // create_directory also returns false when the folder already exists, so a reused folder is
    // reported as kNoOverlayMount.
    if (!std::filesystem::create_directory(made, error)) return kNoOverlayMount;
  }
  fill(lower);
  const std::string options = "lowerdir=" + lower + ",upperdir=" + upper + ",workdir=" + work;
  const pid_t child = ::fork();
  if (child == 0) {
    // Private, so that the mount is seen by this child alone.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("overlay", merged.c_str(), "overlay", 0, options.c_str()) != 0)
      ::_exit(kNoOverlayMount);
    ::_exit(check(merged));
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace torvek::test
