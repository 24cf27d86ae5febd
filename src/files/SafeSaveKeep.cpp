// What a new file keeps of the one it replaces beyond the mode: the owner,
// the group, the ACL and the other extended attributes, read from the file
// judged when the save began.

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "files/SafeSave.h"

namespace torvek {
namespace {

// The ACL that says who besides the owner, the group and the others may
// read the file. Without it a named user could gain what a named entry
// denied: it is never left behind.
constexpr char kAccessAcl[] = "system.posix_acl_access";

bool unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// Calls ask(buffer, size) as listxattr and getxattr are called, until the
// buffer is large enough for what they give; nothing with errno set when
// they fail.
template <typename Ask>
std::optional<std::string> askGrowing(Ask ask) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = ask(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    const ssize_t got = size == 0 ? 0 : ask(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<size_t>(got));
      return bytes;
    }
    // It grew between the two calls.
    if (errno != ERANGE) return std::nullopt;
  }
  errno = ERANGE;
  return std::nullopt;
}

// The names in a list as listxattr gives it; an empty list where the file
// system has no extended attributes.
std::optional<std::vector<std::string>> attributeNames(const std::optional<std::string>& list) {
  if (!list) {
    if (unsupported(errno)) return std::vector<std::string>{};
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (size_t at = 0; at < list->size();) {
    const size_t end = list->find('\0', at);
    const size_t stop = end == std::string::npos ? list->size() : end;
    if (stop > at) names.push_back(list->substr(at, stop - at));
    at = stop + 1;
  }
  return names;
}

// The old file's attributes, read through its descriptor. One opened only
// as a place (it may not be read) has its attributes read through the name
// the system gives the descriptor, which leads to that file alone; without
// /proc they cannot be read, and the save writes the file in place.
class OldAttributes {
 public:
  OldAttributes(int fd, bool placeOnly)
      : fd_(fd), procName_(placeOnly ? "/proc/self/fd/" + std::to_string(fd) : std::string()) {}
  ssize_t list(char* buffer, size_t size) const {
    return procName_.empty() ? ::flistxattr(fd_, buffer, size) : ::listxattr(procName_.c_str(), buffer, size);
  }
  ssize_t get(const std::string& name, char* buffer, size_t size) const {
    return procName_.empty() ? ::fgetxattr(fd_, name.c_str(), buffer, size)
                             : ::getxattr(procName_.c_str(), name.c_str(), buffer, size);
  }

 private:
  int fd_;
  std::string procName_;
};

// Gives the file open as to the extended attributes of the old file, and
// only those: one it got from its folder (a default ACL) and the old file
// did not have is taken away again.
bool copyAttributes(const OldAttributes& from, int to) {
  const auto oldNames =
      attributeNames(askGrowing([&](char* buffer, size_t size) { return from.list(buffer, size); }));
  const auto newNames =
      attributeNames(askGrowing([&](char* buffer, size_t size) { return ::flistxattr(to, buffer, size); }));
  if (!oldNames || !newNames) return false;
  for (const std::string& name : *newNames) {
    if (std::ranges::find(*oldNames, name) != oldNames->end()) continue;
    if (::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) return false;
  }
  for (const std::string& name : *oldNames) {
    const auto value = askGrowing([&](char* buffer, size_t size) { return from.get(name, buffer, size); });
    if (!value) {
      if (errno == ENODATA) continue;  // taken away meanwhile
      return false;
    }
    if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) == 0) continue;
    // A file system that takes no such attribute: the others still go.
    if (unsupported(errno) && name != kAccessAcl) continue;
    return false;
  }
  return true;
}

}  // namespace

bool SafeSave::takeOldOwnerAndAttributes() {
  struct stat own {};
  if (!judged_.isOpen() || ::fstat(fd_, &own) != 0) return false;
  if (own.st_uid != old_->st_uid || own.st_gid != old_->st_gid) {
    // An ordinary user may give a file of their own to a group of theirs,
    // but not to another user: then the file is written in place.
    const uid_t uid = own.st_uid == old_->st_uid ? static_cast<uid_t>(-1) : old_->st_uid;
    if (saveCalls().changeOwner(fd_, uid, old_->st_gid) != 0) return false;
  }
  return copyAttributes(OldAttributes(judged_.get(), judgedPlaceOnly_), fd_);
}

}  // namespace torvek
