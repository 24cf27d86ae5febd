#include "gadgets/ArchiveLoadHeader.h"

#include "archivetools/ArchiveHeader.h"
#include "core/Cp1252.h"

namespace torvek {

CheckedArchiveHeader checkArchiveHeader(BinaryReader& stream, const char (&magic)[5], int32_t maxCount,
                                        const std::string& lead, const std::string& fileName,
                                        std::vector<std::string>& messages) {
  CheckedArchiveHeader checked;
  stream.setByteOrder(ByteOrder::LittleEndian);
  if (stream.length() == 0) return checked;
  const ArchiveHeader header = readArchiveHeader(stream);
  if (header.magic != magic) {
    messages.push_back(lead + fileName + ": file format may be wrong, header found: " + cp1252ToUtf8(header.magic));
  }
  if (!header.complete) return checked;
  checked.count = header.count;
  if (header.count < 1 || header.count > maxCount) {
    messages.push_back(lead + fileName + ": out of bounds: can handle only " + std::to_string(maxCount) +
                       " entries max.");
    return checked;
  }
  checked.accepted = true;
  return checked;
}

}  // namespace torvek
