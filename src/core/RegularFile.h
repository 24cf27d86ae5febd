#pragma once
// Opening a file that must be a regular file, without ever waiting on it. A
// FIFO would block the program until some other process writes to it, and a
// device may never end, so both are refused before a byte is read, also when
// one is swapped in for the file between the test and the opening.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace torvek {

// A regular file (not a folder, FIFO or device) that may be read: the test a
// reader makes before it opens a file by name.
bool readableRegularFile(const std::string& path);

// Why a file the user chose cannot be read, for the message that says so.
enum class FileProblem : uint8_t {
  None,          // a regular file that may be read and holds at least one byte
  Missing,       // nothing of that name
  Folder,
  Fifo,
  Device,        // a character or block device, such as /dev/zero
  NotRegular,    // anything else that is not a regular file (a socket)
  NoPermission,  // the user may not read it (or may not look into its folder)
  Unreadable,    // it cannot be opened for another reason
  Empty,
};

// Looks at the file behind path (links followed) without reading a byte;
// a FIFO is never opened, so the test cannot wait for a writer.
FileProblem fileProblem(const std::string& path);
// The reason in words, to follow the file's name in a message: "file not
// found", "a folder, not a file", "not a regular file but a FIFO", "not a
// regular file but a device", "not a regular file", "no permission to read
// the file", "the file cannot be read", "empty file"; empty for None.
std::string fileProblemText(FileProblem problem);

class RegularFile {
 public:
  // Nothing when path is missing, cannot be opened, or is not a regular file
  // (a folder, a FIFO, a socket, a device).
  static std::optional<RegularFile> open(const std::string& path);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  // The length when the file was opened.
  uint64_t size() const { return size_; }
  // The whole file from its start; nothing when a read fails or the file has
  // grown beyond maxSize bytes.
  std::optional<std::string> readAll(uint64_t maxSize);
  // size bytes from offset into dest; false when the file ends first or a
  // read fails.
  bool readAt(uint64_t offset, void* dest, size_t size);
  // The open file, for the system's copies from file to file.
  int descriptor() const { return fd_; }

 private:
  RegularFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
  int fd_ = -1;
  uint64_t size_ = 0;
};

}  // namespace torvek
