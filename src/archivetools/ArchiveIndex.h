#pragma once
// Reading the header and the whole index of an image archive before an
// extraction writes anything. The reader only reads: what it found goes back
// as a value, and the extraction turns it into its messages.

#include <cstdint>
#include <memory>
#include <string>

#include "core/BinaryStream.h"
#include "files/FileProblem.h"

namespace torvek {

// Most entries an extraction takes.
constexpr int32_t kMaxArchiveEntries = 1500;
// Every index entry of both archives begins with a 32-byte name field,
// followed by Int32 fields.
constexpr uint64_t kArchiveNameSize = 32;

enum class ArchiveIndexError {
  None,
  Unusable,          // the file cannot be read: problem says why
  EmptyFile,         // the file holds no byte
  HeaderEnd,         // the file ends inside the 12-byte header
  CountOutOfBounds,  // the entry count is below 1 or above kMaxArchiveEntries
  IndexEnd,          // the file ends inside the index: count and entriesInFile say where
};

struct ArchiveIndex {
  ArchiveIndexError error = ArchiveIndexError::Unusable;
  FileProblem problem = FileProblem::Unreadable;  // why, when Unusable
  // The first bytes of the file (fewer than four in a shorter file) and
  // whether they are the expected magic; set whenever the file held a byte.
  std::string magicFound;
  bool magicMatches = false;
  std::unique_ptr<BinaryReader> in;  // the archive, kept open for the pixels
  int32_t count = 0;
  // count index entries from offset 12, when error is None.
  std::string bytes;
  // The entries whose index entry lies whole in the file: count when error
  // is None, fewer when it is IndexEnd.
  int32_t entriesInFile = 0;
};

// Reads header and index from in (nothing: the file could not be opened).
// The magic is only compared; a mismatch is no error.
ArchiveIndex readArchiveIndex(std::unique_ptr<BinaryReader> in, const char (&magic)[5], uint64_t entrySize);
// The same for the file at path, after the one check of a chosen file: only
// a regular file that may be read and is no larger than any archive is
// opened.
ArchiveIndex readArchiveIndexFile(const std::string& path, const char (&magic)[5], uint64_t entrySize);

}  // namespace torvek
