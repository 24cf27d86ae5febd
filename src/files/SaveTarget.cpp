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
FileDescriptor openItself(const std::string& path, bool& placeOnly) {
  placeOnly = false;
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (file.isOpen() || errno == ELOOP || errno == ENOENT || errno == ENOTDIR) return file;
  file = FileDescriptor(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  placeOnly = file.isOpen();
  return file;
}

// Looks at what was opened: found, and the descriptor kept for a regular
// file only.
void judge(SaveTarget& target, FileDescriptor file, bool placeOnly) {
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) return;
  target.found = st;
  if (!S_ISREG(st.st_mode)) return;
  target.file = std::move(file);
  target.placeOnly = placeOnly;
}

}  // namespace

SaveTarget saveTargetOf(const std::string& path) {
  SaveTarget target{path, path, false, std::nullopt, {}, false};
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
  if (errno != ELOOP || ::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return target;
  target.replaces = true;
  // A link that leads nowhere, or round in a loop, has no file to keep.
  std::error_code ec;
  const auto real = std::filesystem::canonical(path, ec);
  if (ec) return target;
  file = openItself(real.string(), placeOnly);
  // Gone, or made a link, since the link was followed: nothing to keep.
  if (!file.isOpen()) return target;
  target.path = real.string();
  judge(target, std::move(file), placeOnly);
  return target;
}

std::string saveFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace torvek
