#include "core/SafeSave.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

namespace torvek {
namespace {

constexpr size_t kBufferSize = 1 << 16;
// Held files keep their temporary file open until they are flushed: a
// bound well below the usual limit of open files.
constexpr size_t kMostHeld = 128;

SaveCalls systemCalls;
SaveCalls* currentCalls = &systemCalls;

// The temporary file's name: unguessable, so that another program cannot put
// something in its way.
std::string randomSuffix() {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string s(8, 'x');
  for (char& c : s) c = kLetters[engine() % (sizeof kLetters - 1)];
  return s;
}

}  // namespace

int SaveCalls::flush(int fd, const std::string&) { return ::fsync(fd); }

int SaveCalls::rename(const std::string& from, const std::string& to, bool mayReplace) {
  if (mayReplace) return ::rename(from.c_str(), to.c_str());
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

SaveCalls& saveCalls() { return *currentCalls; }

void setSaveCalls(SaveCalls* calls) { currentCalls = calls ? calls : &systemCalls; }

SafeSave::SafeSave(std::string targetPath, SyncMode mode) : target_(std::move(targetPath)), mode_(mode) {
  if (target_.empty()) {
    fail(SaveStep::Create, "no file name");
    return;
  }
  struct stat st {};
  if (::lstat(target_.c_str(), &st) == 0) {
    replaces_ = true;
    // Replace the file a symbolic link points at, not the link itself.
    if (S_ISLNK(st.st_mode)) {
      std::error_code ec;
      auto real = std::filesystem::canonical(target_, ec);
      if (!ec) target_ = real.string();
      if (ec || ::stat(target_.c_str(), &st) != 0) st.st_mode = 0666;
    }
    oldPermissions_ = st.st_mode & 07777;
  }
  const std::filesystem::path target(target_);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string stem = (folder / ("." + target.filename().string() + ".saving-")).string();
  // A new file gets the usual permissions under the user's umask straight
  // away; one that replaces a file gets the old file's at commit.
  const mode_t permissions = replaces_ ? 0600 : 0666;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    tempPath_ = stem + randomSuffix();
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, permissions);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    tempPath_.clear();
    fail(SaveStep::Create, std::strerror(errno));
    return;
  }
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
  written_ += size;
  return true;
}

bool SafeSave::writeAt(uint64_t offset, std::string_view bytes) {
  if (!ok() || fd_ < 0) return false;
  if (offset + bytes.size() > size()) {
    fail(SaveStep::Write, "write beyond the end");
    return false;
  }
  if (offset + bytes.size() > written_ && !flushBuffer()) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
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

bool SafeSave::finishData() {
  if (!ok() || fd_ < 0 || !flushBuffer()) return false;
  // Keep the permissions of the file being replaced.
  if (replaces_ && ::fchmod(fd_, oldPermissions_) != 0) {
    fail(SaveStep::Write, std::strerror(errno));
    return false;
  }
  return true;
}

bool SafeSave::flushData() {
  if (saveCalls().flush(fd_, tempPath_) != 0) {
    fail(SaveStep::Write, std::strerror(errno));
    return false;
  }
  return true;
}

bool SafeSave::closeData() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    fail(SaveStep::Write, std::strerror(errno));
    return false;
  }
  return true;
}

bool SafeSave::putInPlace(bool mayReplace) {
  if (saveCalls().rename(tempPath_, target_, mayReplace) != 0) return false;
  committed_ = true;
  return true;
}

bool SafeSave::commit() {
  if (committed_) return ok();
  if (!finishData() || (mode_ == SyncMode::EachFile && !flushData()) || !closeData()) {
    discard();
    return false;
  }
  if (!putInPlace(true)) {
    fail(SaveStep::Replace, std::strerror(errno));
    discard();
    return false;
  }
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

SaveBatch::~SaveBatch() = default;

bool SaveBatch::save(const std::string& path, std::string_view contents, std::string* error) {
  auto save = std::make_unique<SafeSave>(path, SyncMode::Deferred);
  save->write(contents);
  const auto failed = [&] {
    save->discard();
    if (error) *error = save->error();
    return false;
  };
  if (!save->finishData()) return failed();
  if (!save->replacesFile()) {
    // Only while the target is still free: a file that appeared meanwhile is
    // replaced only once the new data is durable, as is every file where the
    // system cannot rename without replacing.
    if (save->putInPlace(false)) {
      if (save->closeData()) return true;
      // The file may not hold what was written: it was new, so take it away.
      ::unlink(save->target_.c_str());
      if (error) *error = save->error();
      return false;
    }
    if (errno != EEXIST && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
      save->fail(SaveStep::Replace, std::strerror(errno));
      return failed();
    }
  }
  held_.push_back({path, std::move(save)});
  if (held_.size() >= kMostHeld) flushHeld();
  return true;
}

void SaveBatch::flushHeld() {
  // The writing of every held file is started first, so that their blocks
  // are placed together and the first flush's journal commit covers them
  // all: the later flushes then mostly find their work done. Then every
  // flush, then the renames.
  for (auto& h : held_) ::sync_file_range(h.save->fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  for (auto& h : held_) {
    if (!h.save->flushData()) h.save->discard();
  }
  for (auto& h : held_) {
    SafeSave& s = *h.save;
    if (s.ok() && s.closeData() && !s.putInPlace(true)) s.fail(SaveStep::Replace, std::strerror(errno));
    if (!s.committed_) {
      s.discard();
      failures_.emplace_back(h.path, s.error());
    }
  }
  held_.clear();
}

std::vector<std::pair<std::string, std::string>> SaveBatch::finish() {
  flushHeld();
  return std::exchange(failures_, {});
}

}  // namespace torvek
