#pragma once
// Opening a file that must be a regular file, without ever waiting on it. A
// FIFO would block the program until some other process writes to it, and a
// device may never end, so both are refused before a byte is read, also when
// one is swapped in for the file between the test and the opening.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "files/FileDescriptor.h"
#include "files/FileProblem.h"

namespace torvek {

// A regular file (not a folder, FIFO or device) that may be read: a test
// by name, for choosing among names; a reader opens the file with
// RegularFile::open and judges what it opened.
bool readableRegularFile(const std::string& path);

class RegularFile {
 public:
  // Nothing when path is missing, cannot be opened, or is not a regular file
  // (a folder, a FIFO, a socket, a device); why, when given, then holds the
  // reason in the words of fileProblem().
  static std::optional<RegularFile> open(const std::string& path, FileProblem* why = nullptr);


  // The length when the file was opened.
  uint64_t size() const { return size_; }
  // The whole file from its start; nothing when a read fails or the file has
  // grown beyond maxSize bytes.
  std::optional<std::string> readAll(uint64_t maxSize);
  // size bytes from offset into dest; false when the file ends first or a
  // read fails.
  bool readAt(uint64_t offset, void* dest, size_t size);
  // The open file, for the system's copies from file to file. It keeps the
  // O_NONBLOCK it was opened with, which reads of a regular file ignore.
  int descriptor() const { return fd_.get(); }
  // Why the file, as opened, cannot go to a reader that takes at most
  // maxBytes: Empty, TooLarge, or None.
  FileProblem sizeProblem(uint64_t maxBytes) const;

 private:
  friend class MemoryFile;
  RegularFile(FileDescriptor fd, uint64_t size) : fd_(std::move(fd)), size_(size) {}
  FileDescriptor fd_;
  uint64_t size_ = 0;
};

}  // namespace torvek
