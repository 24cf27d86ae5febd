// SafeSave's appending of another file's bytes, by the system where it can.

#include <algorithm>
#include <string>

#include "files/FileCopy.h"
#include "files/RegularFile.h"
#include "files/SafeSave.h"

namespace torvek {
namespace {

// The pieces read and written where the system does not copy.
constexpr uint64_t kPiece = 1u << 16;

}  // namespace

bool SafeSave::writeFrom(RegularFile& source, uint64_t offset, uint64_t size) {
  if (!ok() || fd_ < 0) return false;
  // The copy goes to the file's position: what is buffered goes first.
  if (!flushBuffer()) return false;
  uint64_t done = copyBetweenFiles(source.descriptor(), offset, fd_, size);
  written_ += done;
  // The rest is read and written, so that a failed read (the source's
  // fault) is told from a failed write (the save's).
  std::string piece;
  while (done < size) {
    piece.resize(static_cast<size_t>(std::min(size - done, kPiece)));
    if (!source.readAt(offset + done, piece.data(), piece.size())) return false;
    if (!writeAll(piece.data(), piece.size())) return false;
    done += piece.size();
  }
  return true;
}

}  // namespace torvek
