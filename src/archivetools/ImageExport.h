#pragma once
// Writing one archive image as a TGA file of its own, and the checks an
// extraction makes before it writes anything.

#include <cstdint>
#include <string>

#include "archivetools/PixelCopy.h"
#include "core/BinaryStream.h"

namespace torvek {

// True when an image of width x height 16-bit pixels at offset can be read
// whole from a file of fileLength bytes and its size fits a TGA header.
// An image without pixels fits wherever its offset points.
bool imageFitsInFile(int32_t width, int32_t height, int32_t offset, uint64_t fileLength);

// Writes the TGA header and the image's pixels (read from archive at offset)
// to path through safe save. bottomUp turns the rows round and says so in the
// header. On failure nothing is left at path and error says why.
bool exportTgaImage(const std::string& path, BinaryReader& archive, uint64_t offset, uint16_t width,
                    uint16_t height, bool bottomUp, PixelCopier& copier, std::string& error);

// Files an extraction could not write. It goes on with the next one and
// names the first at the end, so a full disk gives one message, not
// thousands, and no loss goes unreported.
struct ExportFailures {
  int count = 0;
  std::string firstName;
  std::string firstError;
  void add(const std::string& name, const std::string& error);
  // "<routine>: 3 of 40 files could not be written; the first: ..."
  std::string message(const std::string& routine, int total) const;
};

}  // namespace torvek
