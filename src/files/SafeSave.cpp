#include "files/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <random>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "files/SaveLock.h"
#include "files/SaveMessages.h"
#include "files/SaveTarget.h"
#include "files/WholeWrites.h"

namespace torvek {
namespace {

constexpr size_t kBufferSize = 1 << 16;
// Held files keep their temporary file open until they are flushed: a
// bound well below the usual limit of open files.
constexpr size_t kMostHeld = 128;

SaveCalls systemCalls;
SaveCalls* currentCalls = &systemCalls;

thread_local SaveFolderScope* currentScope = nullptr;

// A temporary file's random suffix is of these letters and digits.
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The target whose temporary file name is, or nothing when name is not one.
std::optional<std::string_view> targetOfTemporaryName(std::string_view name) {
  if (name.size() < kTemporarySuffixLength || name.front() != '.') return std::nullopt;
  const std::string_view suffix = name.substr(name.size() - kTemporarySuffixLength);
  const std::string_view letters(kLetters, sizeof kLetters - 1);
  if (!std::ranges::all_of(suffix, [&](char c) { return letters.find(c) != std::string_view::npos; })) {
    return std::nullopt;
  }
  for (const std::string_view mark : {kSavingMark, kKeepingMark}) {
    const size_t tail = mark.size() + kTemporarySuffixLength;
    if (name.size() < 2 + tail || name.substr(name.size() - tail, mark.size()) != mark) continue;
    return name.substr(1, name.size() - 1 - tail);
  }
  return std::nullopt;
}

// Removes the leftover temporary files of the named targets from folder. The
// folder is listed once and every test is made relative to it, so a link is
// never followed and a name swapped in meanwhile is at worst left alone.
void removeLeftovers(const std::string& folder, const std::unordered_set<std::string_view>& targets) {
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return;
  const int fd = ::dirfd(listing);
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(listing)) {
    const auto target = targetOfTemporaryName(entry->d_name);
    if (!target || !targets.contains(*target)) continue;
    struct stat st {};
    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file written in the future by a wrong clock counts as young.
    if (st.st_mtime > now || now - st.st_mtime <= kLeftoverAgeSeconds) continue;
    ::unlinkat(fd, entry->d_name, 0);
  }
  ::closedir(listing);
}

// What a save that put names in place in folder leaves to do there.
void tidyFolder(const std::string& folder, const std::vector<std::string>& names, bool flush) {
  removeLeftovers(folder, std::unordered_set<std::string_view>(names.begin(), names.end()));
  // Not reported when it fails: see SaveFolderScope.
  if (flush) saveCalls().flushFolder(folder);
}

}  // namespace

// The temporary file's name: unguessable, so that another program cannot put
// something in its way.
std::string SafeSave::randomSuffix() {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::string s(kTemporarySuffixLength, 'x');
  for (char& c : s) c = kLetters[engine() % (sizeof kLetters - 1)];
  return s;
}

int SaveCalls::flush(int fd, const std::string&) { return ::fsync(fd); }

int SaveCalls::rename(const std::string& from, const std::string& to, bool mayReplace) {
  if (mayReplace) return ::rename(from.c_str(), to.c_str());
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

SaveCalls& saveCalls() { return *currentCalls; }

int SaveCalls::link(const std::string& from, const std::string& to) {
  return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0);
}

bool renameToFreeName(const std::string& from, const std::string& to) {
  if (saveCalls().rename(from, to, false) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  // Not a look at the name and then a rename: a file made at it in between
  // would be replaced.
  if (saveCalls().link(from, to) != 0) {
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return false;
    // No second names here: the name is taken while free, atomically, and
    // what is moved over it then replaces only that empty file of ours.
    const int reserved = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (reserved < 0) return false;
    ::close(reserved);
    if (saveCalls().rename(from, to, true) == 0) return true;
    const int error = errno;
    ::unlink(to.c_str());
    errno = error;
    return false;
  }
  if (::unlink(from.c_str()) == 0) return true;
  // Both names lead to the file: the new one goes again, as if never given.
  const int error = errno;
  ::unlink(to.c_str());
  errno = error;
  return false;
}

int SaveCalls::flushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int result = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  errno = error;
  return result;
}

int SaveCalls::changeOwner(int fd, uid_t uid, gid_t gid) { return ::fchown(fd, uid, gid); }

bool SaveFailure::overtaken() const { return !keptCopy.empty() && reason == kReplacedMeanwhile; }

std::string SaveFailure::text() const {
  if (keptCopy.empty()) return reason;
  if (overtaken()) {
    return reason + ": another file stands at its name now, and the file the save wrote could not get its old "
                    "contents back; they are kept in '" + keptCopy + "'";
  }
  return reason + "; the file is incomplete, its old contents are kept in '" + keptCopy + "'";
}

void setSaveCalls(SaveCalls* calls) { currentCalls = calls ? calls : &systemCalls; }

SaveFolderScope::SaveFolderScope() : outer_(currentScope) { currentScope = this; }

SaveFolderScope::~SaveFolderScope() {
  finish();
  // Scopes end in the reverse order of their making; should one outlive a
  // scope made after it, it is taken out of the chain wherever it stands.
  for (SaveFolderScope** link = &currentScope; *link; link = &(*link)->outer_) {
    if (*link == this) {
      *link = outer_;
      break;
    }
  }
}

void SaveFolderScope::note(const std::string& folder, const std::string& name, bool flush) {
  // A run writes one folder after the other: the last one is nearly always it.
  auto it = !folders_.empty() && folders_.back().first == folder
                ? folders_.end() - 1
                : std::ranges::find(folders_, folder, &std::pair<std::string, Folder>::first);
  if (it == folders_.end()) {
    folders_.emplace_back(folder, Folder{});
    it = folders_.end() - 1;
  }
  it->second.names.push_back(name);
  it->second.flush = it->second.flush || flush;
}

void SaveFolderScope::finish() {
  for (const auto& [folder, done] : std::exchange(folders_, {})) tidyFolder(folder, done.names, done.flush);
}

SafeSave::SafeSave(std::string targetPath, SyncMode mode, unsigned newFilePermissions)
    : SafeSave(saveTargetOf(targetPath), mode, newFilePermissions) {}

SafeSave::SafeSave(SaveTarget resolved, SyncMode mode, unsigned newFilePermissions)
    : target_(std::move(resolved.path)), mode_(mode) {
  if (target_.empty()) {
    fail(SaveStep::Create, "no file name");
    return;
  }
  // What could not be looked at may be a file: nothing is put in its place.
  if (resolved.lookError != 0) {
    fail(SaveStep::Create, resolved.lookError);
    return;
  }
  // Replace the file a symbolic link points at, not the link itself. A link
  // that leads to no file (it points nowhere, or round in a loop) is
  // replaced itself, by a file made as a new one: it has nothing to keep.
  replaces_ = resolved.replaces;
  if (resolved.found) {
    // A rename would put the file in the place of a FIFO or a device (as
    // root, even of /dev/zero); a folder refuses the rename by itself.
    if (!S_ISREG(resolved.found->st_mode) && !S_ISDIR(resolved.found->st_mode)) {
      fail(SaveStep::Create, "Not a regular file");
      return;
    }
    old_ = resolved.found;
    judged_ = std::move(resolved.file);
    judgedPlaceOnly_ = resolved.placeOnly;
  }
  const std::filesystem::path target(target_);
  const std::filesystem::path folder = saveFolderOf(target_);
  const std::string stem = (folder / ("." + target.filename().string() + kSavingMark)).string();
  // A new file gets its permissions under the user's umask straight away;
  // one that replaces a file gets the old file's at commit, and until then
  // is the saver's alone.
  const mode_t permissions = old_ ? 0600 : newFilePermissions;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    tempPath_ = stem + randomSuffix();
    // Read too: a save in place copies the data from here.
    fd_ = ::open(tempPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, permissions);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    tempPath_.clear();
    fail(SaveStep::Create, errno);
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
  reason_ = error_;
  failedStep_ = step;
}

void SafeSave::fail(SaveStep step, int error) { fail(step, saveErrorReason(error)); }

const char* SafeSave::lockedReason(SaveLock lock) {
  return lock == SaveLock::HeldForReading ? kLockedForReading : kLockedByAnother;
}

bool SafeSave::writeAll(const char* bytes, size_t size) {
  if (!writeWhole(fd_, bytes, size)) {
    fail(SaveStep::Write, errno);
    return false;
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
  if (!writeWholeAt(fd_, bytes.data(), bytes.size(), offset)) {
    fail(SaveStep::Write, errno);
    return false;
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
  // Only once every byte is written: a write by root takes a file's
  // capabilities away. Before the mode, as a change of owner clears the
  // set-id bits. A file that cannot be given all the old one had is not
  // put in its place: the old file is written into. So is a file of more
  // than one name, which a new file would take away from this name alone.
  if (old_ && S_ISREG(old_->st_mode) && !inPlace_ && (old_->st_nlink > 1 || !takeOldOwnerAndAttributes()))
    inPlace_ = true;
  // All that is kept of the old file is taken (a save in place opens it for
  // writing anew).
  judged_.close();
  if (inPlace_) return true;
  // Keep the permissions of the file being replaced, with the added ones.
  unsigned permissions = 0600;
  if (old_) {
    permissions = old_->st_mode & 07777;
  } else if (struct stat st {}; ::fstat(fd_, &st) == 0) {
    permissions = st.st_mode & 07777;
  }
  const unsigned wanted = permissions | addedPermissions_;
  if ((old_ || wanted != permissions) && ::fchmod(fd_, wanted) != 0) {
    fail(SaveStep::Write, errno);
    return false;
  }
  return true;
}

bool SafeSave::flushData() {
  if (saveCalls().flush(fd_, tempPath_) != 0) {
    fail(SaveStep::Write, errno);
    return false;
  }
  flushed_ = true;
  return true;
}

bool SafeSave::closeData() {
  // Written in place, the data is read from the temporary file still.
  if (inPlace_) return true;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    fail(SaveStep::Write, errno);
    return false;
  }
  return true;
}

bool SafeSave::putInPlace(bool mayReplace) {
  if (inPlace_) return writeInPlace();
  // A save writing the file in place meanwhile would lose its bytes with the
  // file it writes: the file is replaced only under the lock such a save
  // holds. A rename that replaces nothing needs none.
  ReplacingLock lock;
  if (mayReplace) lock = lockForReplacing(target_);
  if (heldByAnother(lock.state)) {
    fail(SaveStep::Replace, lockedReason(lock.state));
    return false;
  }
  if (saveCalls().rename(tempPath_, target_, mayReplace) != 0) return false;
  placed();
  return true;
}

void SafeSave::placed() {
  committed_ = true;
  const std::string folder = saveFolderOf(target_);
  std::string name = std::filesystem::path(target_).filename().string();
  if (currentScope) {
    currentScope->note(folder, name, flushed_);
  } else {
    tidyFolder(folder, {std::move(name)}, flushed_);
  }
}

bool SafeSave::commit() {
  if (committed_) return ok();
  const bool finished = finishData();
  if (finished && inPlace_) {
    if (writeInPlace()) return true;
    discard();
    return false;
  }
  if (!finished || (mode_ == SyncMode::EachFile && !flushData()) || !closeData()) {
    discard();
    return false;
  }
  if (!putInPlace(true)) {
    fail(SaveStep::Replace, errno);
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

SaveOutcome saveWholeFile(SaveTarget target, std::string_view contents, SyncMode mode) {
  SafeSave save(std::move(target), mode);
  save.write(contents);
  if (!save.commit()) return {false, save.failure(), save.clearedBits()};
  return {true, {}, save.clearedBits()};
}

bool saveFileSafely(const std::string& path, std::string_view contents, SaveFailure& failure, SyncMode mode) {
  SaveOutcome outcome = saveWholeFile(saveTargetOf(path), contents, mode);
  failure = std::move(outcome.failure);
  return outcome.done;
}

bool saveFileSafely(const std::string& path, std::string_view contents, std::string* error, SyncMode mode) {
  SaveFailure failure;
  const bool done = saveFileSafely(path, contents, failure, mode);
  if (!done && error) *error = failure.text();
  return done;
}

SaveBatch::~SaveBatch() = default;

bool SaveBatch::save(const std::string& path, std::string_view contents, std::string* error) {
  return save(saveTargetOf(path), contents, error);
}

bool SaveBatch::save(SaveTarget target, std::string_view contents, std::string* error) {
  const std::string path = target.asked;
  auto save = std::make_unique<SafeSave>(std::move(target), SyncMode::Deferred);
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
      save->fail(SaveStep::Replace, errno);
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
  // flush, then the renames. A save written in place needs neither, as in
  // commit(): its temporary file is only read from, and the file it writes
  // is flushed there.
  for (auto& h : held_) {
    if (!h.save->inPlace_) ::sync_file_range(h.save->fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  for (auto& h : held_) {
    if (!h.save->inPlace_ && !h.save->flushData()) h.save->discard();
  }
  for (auto& h : held_) {
    SafeSave& s = *h.save;
    if (s.ok() && s.closeData() && !s.putInPlace(true)) s.fail(SaveStep::Replace, errno);
    if (!s.committed_) {
      s.discard();
      failures_.emplace_back(h.path, s.error());
    }
    if (s.clearedBits() != 0) clearedBits_.emplace_back(h.path, s.clearedBits());
  }
  held_.clear();
}

std::vector<std::pair<std::string, std::string>> SaveBatch::finish() {
  flushHeld();
  folders_.finish();
  return std::exchange(failures_, {});
}

}  // namespace torvek
