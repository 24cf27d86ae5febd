/*
 * Writes and reads the PICT decoder's answer in the layout of PictReply.h. pictReplyBytes turns a
 * decoding result into that answer and answers an Ok without an allowed size as Refused.
 * readPictReply checks every field against the same limits before it returns a PictReply whose
 * pixels point into the given bytes.
 */
#include "pictures/PictReply.h"

#include <algorithm>

#include "core/BinaryStream.h"

namespace torvek {
namespace {

constexpr char kMagic[4] = {'T', 'P', 'R', '2'};

// Lowest byte first, to match the layout's little-endian numbers.
void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string pictReplyBytes(const PictPicture& read) {
  const PixelBuffer& p = read.picture;
  PictStatus status = read.status;
  std::string text = read.detail;
  // An Ok without a valid picture inside the size limits is never sent, because the reader would
  // reject its size.
  if (status == PictStatus::Ok && !(p.valid() && pictSizeAllowed(p.width, p.height))) {
    status = PictStatus::Refused;
    text = "the picture is larger than its limits";
  }
  const bool picture = status == PictStatus::Ok;
  if (picture) text.clear();
  // Text is only sent without a picture, and it is cut to the reader's maximum.
  const size_t textLength = std::min(text.size(), kPictReplyMaxText);
  std::string out(kMagic, sizeof kMagic);
  out.reserve(kPictReplyHeadBytes + textLength + (picture ? p.pixels.size() * 4 : 0));
  out.push_back(static_cast<char>(status));
  out.append(3, '\0');
  putU32(out, picture ? static_cast<uint32_t>(p.width) : 0);
  putU32(out, picture ? static_cast<uint32_t>(p.height) : 0);
  putU32(out, static_cast<uint32_t>(textLength));
  out.append(text, 0, textLength);
  if (picture) {
    // The top byte is forced to FF, so every pixel is opaque whatever the buffer held there.
    for (uint32_t pixel : p.pixels) putU32(out, 0xFF000000u | pixel);
  }
  return out;
}

std::optional<PictReply> readPictReply(std::span<const unsigned char> bytes) {
  if (bytes.size() < kPictReplyHeadBytes || !std::equal(kMagic, kMagic + 4, bytes.begin())) return std::nullopt;
  // A status above Unlimited, the last one in the layout, or any nonzero padding byte means the
  // bytes were not written in this layout.
  if (bytes[4] > static_cast<unsigned char>(PictStatus::Unlimited) || bytes[5] != 0 || bytes[6] != 0 ||
      bytes[7] != 0)
    return std::nullopt;
  PictReply reply;
  reply.status = static_cast<PictStatus>(bytes[4]);
  const uint32_t width = loadU32LE(bytes.data() + 8);
  const uint32_t height = loadU32LE(bytes.data() + 12);
  const uint32_t textLength = loadU32LE(bytes.data() + 16);
  const bool ok = reply.status == PictStatus::Ok;
  if (ok ? (!pictSizeAllowed(width, height) || textLength != 0)
         : (width != 0 || height != 0 || textLength > kPictReplyMaxText)) {
    return std::nullopt;
  }
  // Both within the limits, so no sum below can overflow.
  const uint64_t pixelBytes = uint64_t(width) * height * 4;
  // The length must be exact: a 2 x 3 picture must be 20 + 0 + 24 = 44 bytes, no more and no
  // fewer.
  if (bytes.size() != kPictReplyHeadBytes + textLength + pixelBytes) return std::nullopt;
  reply.width = static_cast<int32_t>(width);
  reply.height = static_cast<int32_t>(height);
  const auto* text = reinterpret_cast<const char*>(bytes.data() + kPictReplyHeadBytes);
  reply.text.assign(text, textLength);
  // The pixels are not copied, so the reply is valid only while bytes lives.
  reply.pixels = bytes.subspan(kPictReplyHeadBytes + textLength);
  return reply;
}

}  // namespace torvek
