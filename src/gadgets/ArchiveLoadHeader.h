#pragma once
// The header test both archive loads of a StratMap window make before they
// take anything of an archive. A wrong magic is reported and reading goes on;
// a file that ends inside the header is refused without a word; a count
// outside 1 to maxCount is refused with its message. The messages begin with
// the load's lead ("Loading " or "Loading (CCImages) ") and the file's name.

#include <cstdint>
#include <string>
#include <vector>

#include "core/BinaryStream.h"

namespace torvek {

struct CheckedArchiveHeader {
  bool accepted = false;
  int32_t count = 0;  // as read, also when refused
};

// Reads from the start of stream (little-endian from then on); appends its
// messages.
CheckedArchiveHeader checkArchiveHeader(BinaryReader& stream, const char (&magic)[5], int32_t maxCount,
                                        const std::string& lead, const std::string& fileName,
                                        std::vector<std::string>& messages);

}  // namespace torvek
