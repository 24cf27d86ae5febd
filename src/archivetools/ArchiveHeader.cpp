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

std::string int32sLE(std::initializer_list<int32_t> values) {
  std::string out;
  for (int32_t v : values) {
    unsigned char b[4];
    storeU32LE(b, static_cast<uint32_t>(v));
    out.append(reinterpret_cast<const char*>(b), 4);
  }
  return out;
}

std::string archiveHeaderBytes(const char (&magic)[5], int32_t count) {
  return std::string(magic, 4) + int32sLE({1, count});
}

}  // namespace torvek
