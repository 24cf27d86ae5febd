#include "files/WriteRefusal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/SaveTarget.h"

namespace torvek {
namespace {

constexpr char kReadOnlyFileSystem[] = "read-only file system";
constexpr char kNoFolder[] = "its folder does not exist";
constexpr char kReadOnlyFile[] = "the file is read-only";

// Whether a mode lets no one write: read-only for everyone, whoever asks.
bool noWriteBit(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// Why the existing file at path, of the given mode, may not be written.
std::optional<std::string> readOnlyRefusalOf(const std::string& path, mode_t mode) {
  if (S_ISDIR(mode)) return std::nullopt;
  // The mount is the reason, whatever the permissions say: the system tells
  // it before it looks at them. A file that someone may write is not
  // read-only: this user may not write it.
  if (::access(path.c_str(), W_OK) != 0) {
    if (errno == EROFS) return kReadOnlyFileSystem;
    if (noWriteBit(mode)) return kReadOnlyFile;
    if (errno == EACCES) return "permission denied: the file may not be written";
    return std::strerror(errno);
  }
  if (noWriteBit(mode)) return kReadOnlyFile;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readOnlyRefusal(const SaveTarget& target) {
  if (!target.found) return std::nullopt;
  return readOnlyRefusalOf(target.path, target.found->st_mode);
}

std::optional<std::string> readOnlyFileRefusal(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return readOnlyRefusalOf(path, st.st_mode);
}

std::optional<std::string> writeRefusal(const SaveTarget& target) {
  if (target.asked.empty()) return "no file name is given";
  if (target.found && S_ISDIR(target.found->st_mode)) return "it is a folder";
  if (auto refusal = readOnlyRefusal(target)) return refusal;
  // The file is replaced through a temporary file beside it, so the folder
  // must take new files in either case: for a link, the folder of the file
  // it leads to, where the save writes.
  const std::string folder = saveFolderOf(target.path);
  if (::access(folder.c_str(), W_OK | X_OK) == 0) {
    // A file that could not be looked at may be a read-only one.
    if (target.lookError != 0) return std::strerror(target.lookError);
    return std::nullopt;
  }
  const int error = errno;
  if (error == EROFS) return kReadOnlyFileSystem;
  if (error == ENOENT || error == ENOTDIR) return kNoFolder;
  // Looked at only now: the test above is all a folder that takes files costs.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return kNoFolder;
    // The folder may well be there, but a folder on the way to it may not be
    // entered.
    if (errno == EACCES) return "permission denied: a folder on the way to it may not be searched";
    return std::strerror(errno);
  }
  if (!S_ISDIR(st.st_mode)) return kNoFolder;
  // The link's own folder is not the one at fault: it is named.
  const std::string named =
      target.path != target.asked ? "the folder its link leads into, " + folder + "," : "its folder";
  if (::access(folder.c_str(), X_OK) != 0 && errno == EACCES) {
    return "permission denied: " + named + " may not be searched";
  }
  // Read-only only where no one may write it (as /proc/sys): a folder of
  // another user's that others may not write is not.
  if (noWriteBit(st.st_mode)) return named + " is read-only";
  if (error == EACCES) return "permission denied: " + named + " may not be written into";
  return std::strerror(error);
}

std::optional<std::string> fileWriteRefusal(const std::string& path) { return writeRefusal(saveTargetOf(path)); }

std::string cannotWriteMessage(const std::string& path, const std::string& why) {
  return "The file " + path + " cannot be written: " + why + ".";
}

std::string saveElsewhereQuestion(const std::string& path, const std::string& why) {
  return cannotWriteMessage(path, why) + " Save it under another name?";
}

}  // namespace torvek
