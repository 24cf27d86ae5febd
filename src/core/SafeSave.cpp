#include "core/SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace torvek {
namespace {

constexpr size_t kBufferSize = 1 << 16;

// Replace the file a symbolic link points at, not the link itself.
std::string resolveTarget(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    auto real = std::filesystem::canonical(path, ec);
    if (!ec) return real.string();
  }
  return path;
}

}  // namespace

SafeSave::SafeSave(std::string targetPath, SyncMode mode) : target_(resolveTarget(targetPath)), mode_(mode) {
  if (target_.empty()) {
    fail(SaveStep::Create, "no file name");
    return;
  }
  const std::filesystem::path target(target_);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string tempName = ".";
  tempName += target.filename().string();
  tempName += ".saving-XXXXXX";
  const std::string pattern = (folder / tempName).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkstemp(name.data());
  if (fd_ < 0) {
    fail(SaveStep::Create, std::strerror(errno));
    return;
  }
  tempPath_ = name.data();
  buffer_.reserve(kBufferSize);
}

SafeSave::~SafeSave() {
  if (!committed_) discard();
}

void SafeSave::fail(SaveStep step, const std::string& what) {
  if (!error_.empty()) return;
  error_ = what.empty() ? "write failed" : what;
  failedStep_ = step;
}

bool SafeSave::writeAll(const char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(SaveStep::Write, std::strerror(errno));
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SafeSave::flushBuffer() {
  if (!writeAll(buffer_.data(), buffer_.size())) return false;
  buffer_.clear();
  return true;
}

bool SafeSave::write(const void* data, size_t size) {
  if (!ok() || fd_ < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  if (buffer_.size() + size > kBufferSize) {
    if (!flushBuffer()) return false;
    // A large block goes straight to the file rather than through a copy.
    if (size >= kBufferSize) return writeAll(bytes, size);
  }
  buffer_.append(bytes, size);
  return true;
}

bool SafeSave::commit() {
  if (committed_) return ok();
  if (!ok() || fd_ < 0) {
    discard();
    return false;
  }
  if (!flushBuffer()) {
    discard();
    return false;
  }
  // Keep the permissions of the file being replaced; a new file gets the
  // usual permissions under the user's umask rather than mkstemp's 0600.
  struct stat old {};
  mode_t permissions;
  if (::stat(target_.c_str(), &old) == 0) {
    permissions = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    permissions = 0666 & ~mask;
  }
  if (::fchmod(fd_, permissions) != 0 || (mode_ == SyncMode::EachFile && ::fsync(fd_) != 0)) {
    fail(SaveStep::Write, std::strerror(errno));
    discard();
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    fail(SaveStep::Write, std::strerror(errno));
    discard();
    return false;
  }
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
    fail(SaveStep::Replace, std::strerror(errno));
    discard();
    return false;
  }
  committed_ = true;
  return true;
}

void SafeSave::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
  buffer_.clear();
  if (!committed_) fail(SaveStep::Write, "save abandoned");
}

bool saveFileSafely(const std::string& path, std::string_view contents, SaveFailure& failure, SyncMode mode) {
  SafeSave save(path, mode);
  save.write(contents);
  const bool done = save.commit();
  failure = done ? SaveFailure{} : SaveFailure{save.failedStep(), save.error()};
  return done;
}

bool saveFileSafely(const std::string& path, std::string_view contents, std::string* error, SyncMode mode) {
  SaveFailure failure;
  const bool done = saveFileSafely(path, contents, failure, mode);
  if (!done && error) *error = failure.reason;
  return done;
}

}  // namespace torvek
