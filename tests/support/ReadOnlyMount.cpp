/*
 * Runs check in a forked child after building the fixed tree and remounting it read-only, and
 * returns the child's exit status to the caller.
 */
#include "support/ReadOnlyMount.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace torvek::test {
namespace {

bool writableFile(const std::string& path) {
  // O_EXCL fails on an existing file; fchmod sets 0666 whatever the umask took from open's mode.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::close(fd) == 0;
}

}  // namespace

int withReadOnlyFileSystem(const std::string& folder, const std::function<int(const std::string& mounted)>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    // Private, so that the mount is seen by this child alone.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("torvek-test", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
      ::_exit(kNoReadOnlyMount);
    // chmod after mkdir gives open its full 0777, which the umask could trim.
    if (::mkdir((folder + "/open").c_str(), 0777) != 0 || ::chmod((folder + "/open").c_str(), 0777) != 0 ||
        ::mkdir((folder + "/closed").c_str(), 0555) != 0 || !writableFile(folder + "/file.txt") ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      ::_exit(kNoReadOnlyMount);
    ::_exit(check(folder));
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  // A child ended by a signal gives -1, as a failed fork or wait does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace torvek::test
