#include "archivetools/ArchiveHeader.h"

namespace torvek {

ArchiveHeader readArchiveHeader(BinaryReader& in) {
  ArchiveHeader h;
  in.seek(0);
  h.magic = in.readBytes(4);
  // Each field is read only when the file holds all of it: a count made of
  // the two bytes before the end would be a number the file never stored.
  if (in.remaining() < 4) return h;
  in.readI32();
  if (in.remaining() < 4) return h;
  h.count = in.readI32();
  h.complete = true;
  return h;
}

std::string archiveHeaderBytes(const char (&magic)[5], int32_t count) {
  std::string out(magic, 4);
  unsigned char ints[8];
  storeU32LE(ints, 1);
  storeU32LE(ints + 4, static_cast<uint32_t>(count));
  out.append(reinterpret_cast<const char*>(ints), 8);
  return out;
}

}  // namespace torvek
