#include "archivetools/TgaCopy.h"

#include "core/BinaryStream.h"

namespace torvek {

bool copyTgaPixels(const std::string& path, const TgaScan& scan, PixelCopier& copier, SafeSave& out) {
  const TgaHeader& h = scan.header;
  auto in = BinaryReader::openFile(path);
  if (!in || in->length() < h.pixelStart() + h.pixelBytes()) return false;
  unsigned char bytes[kTgaHeaderSize];
  if (!in->readInto(bytes, kTgaHeaderSize) || !(TgaHeader::parse(bytes) == h)) return false;
  if (h.topRowFirst()) return copier.copy(*in, h.pixelStart(), h.pixelBytes(), out);
  return copier.copyRowsReversed(*in, h.pixelStart(), h.rowBytes(), h.height, out);
}

std::string tgaProblemText(const std::string& name, const TgaScan& scan) {
  if (scan.result == TgaScan::Result::TooShort) {
    const uint64_t needed =
        scan.fileLength < kTgaHeaderSize ? kTgaHeaderSize : scan.header.pixelStart() + scan.header.pixelBytes();
    return "file " + name + " is too short for its header: " + std::to_string(needed) + " bytes expected, but " +
           std::to_string(scan.fileLength) + " found. Operation stopped.";
  }
  return "file " + name + " cannot be read. Operation stopped.";
}

}  // namespace torvek
