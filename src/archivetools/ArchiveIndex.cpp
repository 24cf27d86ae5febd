#include "archivetools/ArchiveIndex.h"

#include <algorithm>

#include "archivetools/ArchiveHeader.h"

namespace torvek {

ArchiveIndex readArchiveIndex(std::unique_ptr<BinaryReader> in, const char (&magic)[5], uint64_t entrySize) {
  ArchiveIndex index;
  if (!in) return index;
  if (in->length() == 0) {
    index.error = ArchiveIndexError::EmptyFile;
    return index;
  }
  const ArchiveHeader header = readArchiveHeader(*in);
  index.magicFound = header.magic;
  index.magicMatches = header.magic == magic;
  index.in = std::move(in);
  if (!header.complete) {
    index.error = ArchiveIndexError::HeaderEnd;
    return index;
  }
  if (header.count < 1 || header.count > kMaxArchiveEntries) {
    index.error = ArchiveIndexError::CountOutOfBounds;
    return index;
  }
  // What of the index lies beyond the end of the file reads as zeros: those
  // entries are still extracted, as far as they go, and the extraction names
  // them as damaged.
  const uint64_t indexSize = entrySize * uint64_t(header.count);
  const uint64_t held = std::min(indexSize, index.in->length() - kArchiveHeaderSize);
  index.bytes.assign(static_cast<size_t>(indexSize), '\0');
  index.in->seek(kArchiveHeaderSize);
  index.in->readInto(index.bytes.data(), held);
  // In an entry the file ends in, the name keeps the bytes it has, but a
  // number the file holds only part of is no number: it stays 0.
  const uint64_t partial = held % entrySize;
  if (partial > kArchiveNameSize) {
    const uint64_t wholeFields = kArchiveNameSize + (partial - kArchiveNameSize) / 4 * 4;
    std::fill(index.bytes.begin() + static_cast<std::ptrdiff_t>(held - partial + wholeFields),
              index.bytes.begin() + static_cast<std::ptrdiff_t>(held), '\0');
  }
  index.count = header.count;
  index.entriesInFile = static_cast<int32_t>(held / entrySize);
  index.error = ArchiveIndexError::None;
  return index;
}

ArchiveIndex readArchiveIndexFile(const std::string& path, const char (&magic)[5], uint64_t entrySize) {
  // A FIFO or device is never opened: it could block the reader for ever.
  if (const FileProblem problem = fileProblem(path, kMostArchiveBytes);
      problem != FileProblem::None && problem != FileProblem::Empty) {
    ArchiveIndex index;
    index.problem = problem;
    return index;
  }
  return readArchiveIndex(BinaryReader::openFile(path), magic, entrySize);
}

}  // namespace torvek
