#include "files/SaveTarget.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>

namespace torvek {
namespace {

// What stands at path itself, a link giving ELOOP: opened for reading
// without waiting (a FIFO) and without becoming the program's terminal;
// where that is refused (no read permission, a socket), opened as a place
// only, which reads nothing and has no effect on any kind of file.
// Closed, with errno set, when that fails.
FileDescriptor openItself(const std::string& path, bool& placeOnly) {
  placeOnly = false;
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (file.isOpen() || errno == ELOOP || errno == ENOENT || errno == ENOTDIR) return file;
  file = FileDescriptor(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  placeOnly = file.isOpen();
  return file;
}

// A look that failed with error found no file to keep at the path: the
// name, or a folder on its way, is missing or no folder, or a link there
// leads round in a loop or (not followed) is one (ELOOP). Any other failure
// (too many open files, no memory, a disk error) says nothing of what is
// there.
bool nothingThere(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

// After a look that failed: a new file, or one that could not be looked at.
void lookFailed(SaveTarget& target, int error) {
  if (!nothingThere(error)) target.lookError = error;
}

// Looks at what was opened: found, and the descriptor kept for a regular
// file only.
void judge(SaveTarget& target, FileDescriptor file, bool placeOnly) {
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) {
    target.lookError = errno;
    return;
  }
  target.found = st;
  if (!S_ISREG(st.st_mode)) return;
  target.file = std::move(file);
  target.placeOnly = placeOnly;
}

}  // namespace

SaveTarget saveTargetOf(const std::string& path) {
  SaveTarget target{path, path, false, std::nullopt, {}, false, 0};
  if (path.empty()) return target;
  bool placeOnly = false;
  FileDescriptor file = openItself(path, placeOnly);
  if (file.isOpen()) {
    target.replaces = true;
    judge(target, std::move(file), placeOnly);
    return target;
  }
  // Only a link is looked at again: it is followed to the file it leads to.
  struct stat link {};
  if (errno != ELOOP || ::lstat(path.c_str(), &link) != 0) {
    lookFailed(target, errno);
    return target;
  }
  if (!S_ISLNK(link.st_mode)) return target;
  target.replaces = true;
  // A link that leads nowhere, or round in a loop, has no file to keep.
  std::error_code ec;
  const auto real = std::filesystem::canonical(path, ec);
  if (ec) {
    lookFailed(target, ec.value());
    return target;
  }
  file = openItself(real.string(), placeOnly);
  // Gone, or made a link, since the link was followed: nothing to keep;
  // whatever else failed is kept.
  if (!file.isOpen()) {
    lookFailed(target, errno);
    return target;
  }
  target.path = real.string();
  judge(target, std::move(file), placeOnly);
  return target;
}

std::string saveFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace torvek
