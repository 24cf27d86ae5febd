#include "files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace torvek {

bool readableRegularFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  // Only regular files: opening a FIFO would wait for a writer, and a device
  // may never end.
  if (ec || !std::filesystem::is_regular_file(st)) return false;
  return ::access(path.c_str(), R_OK) == 0;
}

std::optional<RegularFile> RegularFile::open(const std::string& path, FileProblem* why) {
  FileProblem problem = FileProblem::Missing;
  // One open and one look at what was opened, the least a file costs:
  // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a
  // writer, and O_NOCTTY keeps a terminal from becoming the program's, so
  // whatever stands at path is only opened, then refused unless regular.
  // O_NONBLOCK stays: the system's file systems read a regular file all the
  // same, waiting for the disk, and a file that would make a read wait
  // otherwise (one of the kernel's endless pseudo-files) fails it instead.
  FileDescriptor fd(path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.isOpen()) {
    struct stat st {};
    problem = ::fstat(fd.get(), &st) == 0 ? fileProblemOfMode(st.st_mode) : FileProblem::Unreadable;
    if (problem == FileProblem::None) return RegularFile(std::move(fd), static_cast<uint64_t>(st.st_size));
  } else if (!path.empty()) {
    problem = fileProblemOfError(errno, path);
  }
  if (why) *why = problem;
  return std::nullopt;
}

std::optional<std::string> RegularFile::readAll(uint64_t maxSize) {
  if (!fd_.isOpen() || size_ > maxSize) return std::nullopt;
  std::string bytes(static_cast<size_t>(size_), '\0');
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      // The file may have grown since it was opened: read on to its end.
      if (bytes.size() >= maxSize) {
        char probe;
        const ssize_t n = ::pread(fd_.get(), &probe, 1, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return bytes;
        return std::nullopt;
      }
      bytes.resize(std::min<uint64_t>(maxSize, bytes.size() + 4096 + bytes.size() / 2));
    }
    const ssize_t n = ::pread(fd_.get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

FileProblem RegularFile::sizeProblem(uint64_t maxBytes) const {
  if (size_ == 0) return FileProblem::Empty;
  if (size_ > maxBytes) return FileProblem::TooLarge;
  return FileProblem::None;
}

bool RegularFile::readAt(uint64_t offset, void* dest, size_t size) {
  size_t got = 0;
  while (fd_.isOpen() && got < size) {
    const ssize_t n = ::pread(fd_.get(), static_cast<char*>(dest) + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return got == size;
}

}  // namespace torvek
