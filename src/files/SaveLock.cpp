#include "files/SaveLock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace torvek {
namespace {

// Another program may give the name to another file between the look and
// the lock: looked at again that many times.
constexpr int kTries = 3;
// A lock met may be let go before its kind is asked: tried for again that
// many times.
constexpr int kLockTries = 3;

}  // namespace

SaveLock lockWholeFile(int fd, short type) {
  for (int attempt = 0;;) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return SaveLock::Taken;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return SaveLock::None;
    // What kind of lock it met, for the words that tell it.
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) return SaveLock::Held;
    if (lock.l_type == F_RDLCK) return SaveLock::HeldForReading;
    if (lock.l_type == F_WRLCK || ++attempt >= kLockTries) return SaveLock::Held;
  }
}

ReplacingLock lockForReplacing(const std::string& path) {
  ReplacingLock out;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    // Opened as a place first, which has no effect on any kind of file; only
    // a regular file is opened again, through the system's name for that
    // descriptor, which leads to it alone.
    const FileDescriptor place(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat found {};
    if (!place.isOpen() || ::fstat(place.get(), &found) != 0 || !S_ISREG(found.st_mode)) return {};
    const std::string itself = "/proc/self/fd/" + std::to_string(place.get());
    short type = F_RDLCK;
    FileDescriptor file(::open(itself.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen() && errno == EACCES) {
      type = F_WRLCK;
      file = FileDescriptor(::open(itself.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    }
    // Without /proc, or a file this user may neither read nor write: no
    // save of it by this user can hold its lock either.
    if (!file.isOpen()) return {};
    out.state = lockWholeFile(file.get(), type);
    out.file = std::move(file);
    if (out.state != SaveLock::Taken) return out;
    // (A name that went meanwhile has nothing in place to lose.)
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || sameFile(now, found)) return out;
  }
  return out;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool stillAtName(const std::string& path, int fd) {
  struct stat named {}, open {};
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && sameFile(named, open);
}

}  // namespace torvek
