/*
 * Makes an anonymous memory file that can be sealed, fills it with positioned writes that never
 * move its offset, and turns it into a sealed RegularFile once every byte is there. The order the
 * code needs is make, then fill until complete, then seal.
 */
#include "files/MemoryFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace torvek {

std::optional<MemoryFile> MemoryFile::make(uint64_t size) {
  FileDescriptor fd(::memfd_create("torvek-handed-over", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (!fd.isOpen()) return std::nullopt;
  return MemoryFile(std::move(fd), size);
}

bool MemoryFile::fill(std::string_view part) {
  // Example: with size 10 and 8 bytes filled, a 3-byte part is refused whole, and none of it is
  // written.
  if (!fd_.isOpen() || part.size() > size_ - filled_) {
    error_ = EINVAL;
    return false;
  }
  size_t put = 0;
  while (put < part.size()) {
    // At its place: the file's offset stays at its start for the reader.
    const ssize_t n = ::pwrite(fd_.get(), part.data() + put, part.size() - put, static_cast<off_t>(filled_ + put));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes would repeat forever, so it ends the fill and is reported as EIO.
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      return false;
    }
    put += static_cast<size_t>(n);
  }
  filled_ += put;
  return true;
}

std::optional<RegularFile> MemoryFile::seal() {
  RegularFile file(std::move(fd_), size_);
  const int fd = file.descriptor();
  if (fd < 0 || filled_ != size_ ||
      ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
    return std::nullopt;
  return file;
}

}  // namespace torvek
