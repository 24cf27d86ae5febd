// SafeSave's writing into the old file itself, for a file whose owner the
// new one cannot take: the file stays the same file, so who may read it
// does not change. Its old bytes are kept beside it until the new ones are
// durable.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/FileCopy.h"
#include "core/SafeSave.h"
#include "core/SaveTarget.h"

namespace torvek {
namespace {

// The copy of the old bytes is named NAME + kKeptMark + a random suffix,
// visible, so that after a crash the user finds it beside the file. Later
// saves leave it alone: it may hold the only whole copy.
constexpr char kKeptMark[] = ".kept-";
constexpr uint64_t kPiece = 1u << 16;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  operator int() const { return fd_; }  // NOLINT: used as the descriptor it is

 private:
  int fd_;
};

bool writeWhole(int to, const char* bytes, size_t size) {
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(to, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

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

}  // namespace

bool SafeSave::writeInPlace() {
  const std::filesystem::path target(target_);
  const std::string folder = saveFolderOf(target_);
  const auto failed = [this](SaveStep step, int error) {
    fail(step, std::strerror(error));
    return false;
  };
  // Only the file judged at the start: a link or a FIFO put in its place
  // meanwhile is neither followed nor waited on.
  const Descriptor file(::open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file < 0) return failed(SaveStep::Replace, errno);
  struct stat st {};
  if (::fstat(file, &st) != 0) return failed(SaveStep::Replace, errno);
  if (!S_ISREG(st.st_mode) || st.st_dev != old_->st_dev || st.st_ino != old_->st_ino) {
    fail(SaveStep::Replace, "The file was replaced during the save");
    return false;
  }
  const unsigned permissions = st.st_mode & 07777;
  if ((permissions | addedPermissions_) != permissions && ::fchmod(file, permissions | addedPermissions_) != 0)
    return failed(SaveStep::Write, errno);

  // The old bytes, in a file of the saver's alone (who could read them) and
  // durable, name and all, before the file is touched.
  const std::string stem = (std::filesystem::path(folder) / (target.filename().string() + kKeptMark)).string();
  std::string keptPath;
  int keptFd = -1;
  for (int attempt = 0; attempt < 100 && keptFd < 0; ++attempt) {
    keptPath = stem + randomSuffix();
    keptFd = ::open(keptPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (keptFd < 0 && errno != EEXIST) break;
  }
  if (keptFd < 0) return failed(SaveStep::Create, errno);
  const Descriptor kept(keptFd);
  const auto oldSize = static_cast<uint64_t>(st.st_size);
  if (!replaceContents(file, oldSize, kept, keptPath)) {
    const int error = errno;
    ::unlink(keptPath.c_str());
    return failed(SaveStep::Create, error);
  }
  // Not reported when it fails: see SaveFolderScope.
  saveCalls().flushFolder(folder);

  if (!replaceContents(fd_, size(), file, target_)) {
    const int error = errno;
    // The old bytes go back; where they cannot, the user learns where they are.
    const bool restored = replaceContents(kept, oldSize, file, target_);
    if (restored) ::unlink(keptPath.c_str());
    fail(SaveStep::Write, std::string(std::strerror(error)) +
                              (restored ? "" : "; the old contents are kept in '" + keptPath + "'"));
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

}  // namespace torvek
