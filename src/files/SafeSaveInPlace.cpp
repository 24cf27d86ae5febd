// SafeSave's writing into the old file itself, for a file whose owner the
// new one cannot take, or one of more than one name: the file stays the same
// file, so who may read it does not change and each of its names sees the
// new bytes. Its old bytes are kept beside it until the new ones are
// durable.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "files/FileCopy.h"
#include "files/FileDescriptor.h"
#include "files/OverlayCopy.h"
#include "files/SafeSave.h"
#include "files/SaveLock.h"
#include "files/SaveMessages.h"
#include "files/SaveTarget.h"
#include "files/WholeWrites.h"

namespace torvek {
namespace {

// The copy of the old bytes is named NAME + kKeptMark + a random suffix,
// visible, so that after a crash the user finds it beside the file. Later
// saves leave it alone: it may hold the only whole copy. It is given that
// name only once it is whole and durable; until then it is a temporary file
// ("." + NAME + kKeepingMark + the suffix), which a later save removes as a
// leftover when it is old.
constexpr char kKeptMark[] = ".kept-";
constexpr uint64_t kPiece = 1u << 16;

// Makes the file open as to hold the first size bytes of from, and makes
// that durable; false with errno set.
bool replaceContents(int from, uint64_t size, int to, const std::string& toPath) {
  if (::ftruncate(to, 0) != 0 || ::lseek(to, 0, SEEK_SET) != 0) return false;
  uint64_t done = copyBetweenFiles(from, 0, to, size);
  std::string piece;
  while (done < size) {
    piece.resize(static_cast<size_t>(std::min(size - done, kPiece)));
    const ssize_t got = ::pread(from, piece.data(), piece.size(), static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;  // the source ended early
      return false;
    }
    if (!writeWhole(to, piece.data(), static_cast<size_t>(got))) return false;
    done += static_cast<uint64_t>(got);
  }
  return saveCalls().flush(to, toPath) == 0;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The file at place (open as a place only) opened again for access
// (O_RDWR, O_WRONLY), through the system's name for that descriptor, which
// leads to that file alone, without waiting.
FileDescriptor reopen(const FileDescriptor& place, int access) {
  const std::string itself = "/proc/self/fd/" + std::to_string(place.get());
  return FileDescriptor(::open(itself.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

// Whether this user may write the file at place, the one judged as old, but
// not read it: it opens for writing alone.
bool mayOnlyWrite(const FileDescriptor& place, const struct stat& old) {
  const FileDescriptor file = reopen(place, O_WRONLY);
  struct stat st {};
  return file.isOpen() && ::fstat(file.get(), &st) == 0 && sameFile(st, old);
}

// Whether the file open as fd, which is not the file judged as old though
// the name led to it, is the copy an overlay file system made of it for
// writing.
bool overlayCopy(int fd, const struct stat& old, const struct stat& opened) {
  struct statfs fs {};
  return ::fstatfs(fd, &fs) == 0 && copiedForWriting(old, opened, static_cast<unsigned long>(fs.f_type));
}

}  // namespace

bool SafeSave::writeInPlace() {
  const std::filesystem::path target(target_);
  const std::string folder = saveFolderOf(target_);
  const auto failed = [this](SaveStep step, int error) {
    fail(step, error);
    return false;
  };
  // Only the file judged at the start: a link, a FIFO or a device put in its
  // place meanwhile is neither followed nor opened (an opening may wait, or
  // do what the device does when opened), and each is told alike. Looked at
  // as a place first, and only the file judged is opened for writing.
  const FileDescriptor named(::open(target_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!named.isOpen() || ::fstat(named.get(), &st) != 0) return failed(SaveStep::Replace, errno);
  if (!S_ISREG(st.st_mode) || !sameFile(st, *old_)) {
    fail(SaveStep::Replace, kReplacedMeanwhile);
    return false;
  }
  const FileDescriptor file = reopen(named, O_RDWR);
  if (!file.isOpen()) {
    const int error = errno;
    // Its old bytes are copied aside first, which a file this user may write
    // but not read does not allow: told in words, not as "Permission denied".
    if (error == EACCES && mayOnlyWrite(named, *old_)) {
      fail(SaveStep::Replace, old_->st_nlink > 1 ? kUnreadableOfTwoNames : kUnreadableOfAnother);
      return false;
    }
    // Not "Resource temporarily unavailable": the opening broke another
    // program's lease, which that program is now asked to give up.
    if (error == EWOULDBLOCK) {
      fail(SaveStep::Replace, kLeasedByAnother);
      return false;
    }
    return failed(SaveStep::Replace, error);
  }
  if (::fstat(file.get(), &st) != 0) return failed(SaveStep::Replace, errno);
  if (!sameFile(st, *old_)) {
    if (stillAtName(target_, file.get()) && overlayCopy(file.get(), *old_, st)) {
      fail(SaveStep::Replace, old_->st_nlink > 1 ? kCopiedByOverlayOfTwoNames : kCopiedByOverlay);
    } else {
      fail(SaveStep::Replace, kReplacedMeanwhile);
    }
    return false;
  }
  // From before the old bytes are copied until the new ones are durable and
  // found at the name. A save that replaced the file meanwhile held it too,
  // and may have let it go since.
  if (const SaveLock lock = lockWholeFile(file.get(), F_WRLCK); heldByAnother(lock)) {
    fail(SaveStep::Replace, lockedReason(lock));
    return false;
  }
  if (!stillAtName(target_, file.get())) {
    fail(SaveStep::Replace, kReplacedMeanwhile);
    return false;
  }
  // Another save that held the lock, or any other program, wrote the file
  // since this save looked at it: its bytes are not overwritten unseen.
  if (::fstat(file.get(), &st) != 0) return failed(SaveStep::Replace, errno);
  if (st.st_size != old_->st_size || !sameTime(st.st_mtim, old_->st_mtim)) {
    fail(SaveStep::Replace, kChangedMeanwhile);
    return false;
  }

  // The old bytes, in a file of the saver's alone (who could read them) and
  // durable, name and all, before the file is touched.
  const std::string name = target.filename().string();
  const std::filesystem::path place(folder);
  std::string copyPath;
  int keptFd = -1;
  for (int attempt = 0; attempt < 100 && keptFd < 0; ++attempt) {
    copyPath = (place / ("." + name + kKeepingMark + randomSuffix())).string();
    keptFd = ::open(copyPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (keptFd < 0 && errno != EEXIST) break;
  }
  if (keptFd < 0) return failed(SaveStep::Create, errno);
  const FileDescriptor kept(keptFd);
  const auto oldSize = static_cast<uint64_t>(st.st_size);
  if (!replaceContents(file.get(), oldSize, kept.get(), copyPath)) {
    const int error = errno;
    ::unlink(copyPath.c_str());
    return failed(SaveStep::Create, error);
  }
  // Whole: it takes its name, never one that another copy has.
  std::string keptPath;
  std::string suffix = copyPath.substr(copyPath.size() - kTemporarySuffixLength);
  bool renamed = false;
  for (int attempt = 0; attempt < 100 && !renamed; ++attempt, suffix = randomSuffix()) {
    keptPath = (place / (name + kKeptMark + suffix)).string();
    renamed = renameToFreeName(copyPath, keptPath);
    if (!renamed && errno != EEXIST) break;
  }
  if (!renamed) {
    const int error = errno;
    ::unlink(copyPath.c_str());
    return failed(SaveStep::Create, error);
  }
  // Not reported when it fails: see SaveFolderScope.
  saveCalls().flushFolder(folder);

  // The mode changes only with the new bytes in place: a save that fails
  // leaves it as it was. Once they are durable, the name must still lead to
  // the file: a program that takes no lock may have put another file there,
  // and the new bytes would be told saved where no one finds them.
  std::string reason;
  SaveStep step = SaveStep::Write;
  if (!replaceContents(fd_, size(), file.get(), target_) || !settleMode(file.get(), addedPermissions_)) {
    reason = saveErrorReason(errno);
  } else if (!stillAtName(target_, file.get())) {
    reason = kReplacedMeanwhile;
    step = SaveStep::Replace;
  }
  if (!reason.empty()) {
    // The old bytes go back; where they cannot, the user learns where they are.
    const bool restored = replaceContents(kept.get(), oldSize, file.get(), target_);
    if (restored) {
      ::unlink(keptPath.c_str());
      // The permissions it was given with the new bytes go too.
      if (addedPermissions_ != 0 && step == SaveStep::Replace) ::fchmod(file.get(), old_->st_mode & 07777);
      settleMode(file.get(), 0);
    }
    fail(step, reason);
    if (!restored) {
      keptCopy_ = keptPath;
      error_ = failure().text();
    }
    return false;
  }
  ::unlink(keptPath.c_str());
  ::close(fd_);
  fd_ = -1;
  ::unlink(tempPath_.c_str());
  tempPath_.clear();
  flushed_ = true;
  placed();
  return true;
}

bool SafeSave::settleMode(int fd, unsigned added) {
  const unsigned had = old_->st_mode & (S_ISUID | S_ISGID);
  if (had == 0 && added == 0) return true;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return added == 0;
  const unsigned now = st.st_mode & 07777;
  unsigned lost = had & ~now;
  // The owner may set the bits again (the superuser never lost them), durable
  // as the bytes are. The system drops S_ISGID without a word for an owner
  // outside the file's group: what the file has is looked at again.
  if ((now | lost | added) != now) {
    if (::fchmod(fd, now | lost | added) == 0) {
      if (lost != 0 && ::fstat(fd, &st) == 0) lost = had & ~static_cast<unsigned>(st.st_mode);
      saveCalls().flush(fd, target_);
    } else if ((now | added) != now) {
      return false;
    }
  }
  clearedBits_ = lost;
  return true;
}

}  // namespace torvek
