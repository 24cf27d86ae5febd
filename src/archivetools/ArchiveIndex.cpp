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
  // An index the file ends in is refused: its entries, cut short, cannot be
  // trusted to say what the archive holds.
  const uint64_t indexSize = entrySize * uint64_t(header.count);
  const uint64_t held = std::min(indexSize, index.in->length() - kArchiveHeaderSize);
  index.count = header.count;
  index.entriesInFile = static_cast<int32_t>(held / entrySize);
  if (held < indexSize) {
    index.error = ArchiveIndexError::IndexEnd;
    return index;
  }
  index.bytes.assign(static_cast<size_t>(indexSize), '\0');
  index.in->seek(kArchiveHeaderSize);
  index.in->readInto(index.bytes.data(), indexSize);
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
