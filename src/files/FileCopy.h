#pragma once
// Copying bytes from one open file into another by the system, so that they
// never pass through this program: copy_file_range first, sendfile where the
// system refuses that (another file system). Either may be refused or fail
// part way; the caller then reads and writes the rest itself, which also
// tells a failed read from a failed write.

#include <cstddef>
#include <cstdint>

namespace torvek {

// The two system calls, in one place so that a test can refuse them or make
// them stop early. Each copies up to size bytes of the file open as from,
// from offset on, to the file position of the file open as to, and returns
// what the system call returns (the bytes copied, 0 at the end of from, or
// -1 with errno set).
class FileCopyCalls {
 public:
  virtual ~FileCopyCalls() = default;
  virtual int64_t copyFileRange(int from, uint64_t offset, int to, size_t size);
  virtual int64_t sendFile(int from, uint64_t offset, int to, size_t size);
};
FileCopyCalls& fileCopyCalls();
// nullptr: the system's own calls again.
void setFileCopyCalls(FileCopyCalls* calls);

// Copies up to size bytes of from, from offset on, to the file position of
// to, which moves on by as much. Returns the bytes copied: fewer than size
// when the system refused, failed or found from ending.
uint64_t copyBetweenFiles(int from, uint64_t offset, int to, uint64_t size);

}  // namespace torvek
