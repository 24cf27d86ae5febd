#include "archivetools/ArchiveIndex.h"

#include "archivetools/ArchiveHeader.h"
#include "archivetools/FolderListing.h"
#include "core/Cp1252.h"
#include "core/UiSeam.h"

namespace torvek {
namespace {
constexpr int32_t kMaxEntries = 1500;
}

std::optional<ArchiveIndex> readArchiveIndex(const std::string& path, const char (&magic)[5], uint64_t entrySize,
                                             const ArchiveIndexTexts& texts) {
  const auto error = [&](const std::string& text) { ui().errorMsgBox("Error (" + texts.routine + "): " + text); };
  ArchiveIndex index;
  // Only a regular file: a FIFO or device could block the reader for ever.
  if (isRegularFilePath(path)) index.in = BinaryReader::openFile(path);
  if (!index.in || index.in->length() == 0) {
    error(texts.emptyFile + cp1252ToUtf8(fileNameOfPath(path)));
    return std::nullopt;
  }
  BinaryReader& in = *index.in;
  const ArchiveHeader header = readArchiveHeader(in);
  if (header.magic != magic) {
    ui().errorMsgBox("Warning (" + texts.routine +
                     "): file format may be wrong, header found: " + cp1252ToUtf8(header.magic));
  }
  if (!header.complete) {
    error(texts.headerEnd);
    return std::nullopt;
  }
  if (header.count < 1 || header.count > kMaxEntries) {
    error("out of bounds: can handle only 1500 entries max.");
    return std::nullopt;
  }
  index.count = header.count;
  const uint64_t indexSize = entrySize * uint64_t(header.count);
  // The whole index must be in the file before it is read.
  if (kArchiveHeaderSize + indexSize > in.length()) {
    error(texts.headerEnd);
    return std::nullopt;
  }
  index.bytes.assign(static_cast<size_t>(indexSize), '\0');
  in.seek(kArchiveHeaderSize);
  if (!in.readInto(index.bytes.data(), index.bytes.size())) {
    error(texts.headerEnd);
    return std::nullopt;
  }
  return index;
}

}  // namespace torvek
