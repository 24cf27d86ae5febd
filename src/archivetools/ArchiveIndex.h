#pragma once
// Opening an image archive for extraction: the header and the whole index,
// read and checked before anything is written, with the messages both
// extractions give.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/BinaryStream.h"

namespace torvek {

// The one text in which the two extractions' messages differ, besides the
// routine's name.
struct ArchiveIndexTexts {
  std::string routine;    // "CC4ImagesToTGA", "GDGExtract"
  std::string emptyFile;  // "empty file: "; the file's name follows
  std::string headerEnd;  // "unexpected end of file in header."
};

struct ArchiveIndex {
  std::unique_ptr<BinaryReader> in;
  int32_t count = 0;
  std::string bytes;  // count index entries from offset 12
};

// Reads the archive at path. A magic other than magic only warns. An empty
// or unopenable file, a header or index the file does not hold in full, or a
// count outside 1 to 1500 shows its error and gives nothing.
std::optional<ArchiveIndex> readArchiveIndex(const std::string& path, const char (&magic)[5], uint64_t entrySize,
                                             const ArchiveIndexTexts& texts);

}  // namespace torvek
