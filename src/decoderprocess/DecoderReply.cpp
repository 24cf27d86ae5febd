/*
 * Writes the head of a decoder's answer, and reads a whole answer back into a DecoderReply whose
 * colour and row spans point into the caller's bytes. decoderReplyHead builds the 20-byte head and
 * text that a decoder writes before its picture. readDecoderReply checks each head field against
 * the program's statuses and limits, then requires the byte count to match exactly. colourAt reads
 * pixels from those spans, which stay usable only while the passed bytes live. Writer and reader
 * share decoderRowBytes, so they agree on row padding.
 */
#include "decoderprocess/DecoderReply.h"

#include <algorithm>
#include <cstring>

#include "core/BinaryStream.h"

namespace torvek {
namespace {

// Compared as exactly four bytes, with no terminator.
constexpr char kMagic[4] = {'T', 'D', 'A', '1'};

// memcpy reads an unaligned word in this machine's byte order, which is the order the layout gives
// colours and 32-bit pixels.
uint32_t wordAt(const unsigned char* p) {
  uint32_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

}  // namespace

uint64_t decoderRowBytes(PixelFormat format, uint64_t width) {
  switch (format) {
    case PixelFormat::Rgb32:
    case PixelFormat::Argb32:
      return width * 4;
    case PixelFormat::Grey8:
    case PixelFormat::Indexed8:
      // Rounded up to a multiple of 4: width 5 gives (5+3)/4*4 = 8 bytes, 3 of them padding.
      return (width + 3) / 4 * 4;
    case PixelFormat::None:
      break;
  }
  return 0;
}

uint64_t decoderReplyMaxBytes(const DecoderProgram& program) {
  // Counts both the colour table and the longest text, though an answer holds only one of them;
  // the 64-bit product keeps maxPixels * 4 from overflowing.
  return kDecoderReplyHeadBytes + kDecoderReplyMaxText + kDecoderReplyColours * 4 + uint64_t(program.maxPixels) * 4;
}

std::string decoderReplyHead(DecoderStatus status, PixelFormat format, uint32_t width, uint32_t height,
                             std::string_view text) {
  const bool ok = status == DecoderStatus::Ok;
  const bool sized = ok || status == DecoderStatus::TooLarge;
  // Ok writes no text, whatever is passed.
  const std::string_view kept = ok ? std::string_view() : text.substr(0, kDecoderReplyMaxText);
  // Bytes 6 and 7 stay zero, as readDecoderReply requires.
  std::string out(kDecoderReplyHeadBytes, '\0');
  auto* head = reinterpret_cast<unsigned char*>(out.data());
  std::copy(kMagic, kMagic + 4, out.begin());
  head[4] = static_cast<unsigned char>(status);
  head[5] = static_cast<unsigned char>(ok ? format : PixelFormat::None);
  storeU32LE(head + 8, sized ? width : 0);
  storeU32LE(head + 12, sized ? height : 0);
  storeU32LE(head + 16, static_cast<uint32_t>(kept.size()));
  out.append(kept);
  return out;
}

std::string decoderReplyHead(DecoderStatus status, std::string_view text) {
  return decoderReplyHead(status, PixelFormat::None, 0, 0, text);
}

uint32_t DecoderReply::colourAt(int32_t x, int32_t y) const {
  // x and y must lie within the picture; nothing here checks them.
  const unsigned char* row = rows.data() + uint64_t(y) * rowBytes;
  switch (format) {
    case PixelFormat::Rgb32:
      return 0xFF000000u | wordAt(row + 4 * size_t(x));
    case PixelFormat::Argb32:
      return wordAt(row + 4 * size_t(x));
    case PixelFormat::Grey8:
      // Multiplying by 0x010101 copies the grey byte into red, green and blue: 0x80 gives
      // 0xFF808080.
      return 0xFF000000u | 0x010101u * row[x];
    case PixelFormat::Indexed8:
      return wordAt(colours.data() + 4 * size_t(row[x]));
    case PixelFormat::None:
      break;
  }
  return 0;
}

std::optional<DecoderReply> readDecoderReply(std::span<const unsigned char> bytes, const DecoderProgram& program) {
  // The status and format bytes are range-checked before the casts below, so neither enum ever
  // holds an unknown value.
  if (bytes.size() < kDecoderReplyHeadBytes || !std::equal(kMagic, kMagic + 4, bytes.begin())) return std::nullopt;
  if (bytes[4] > static_cast<unsigned char>(kLastDecoderStatus) ||
      bytes[5] > static_cast<unsigned char>(kLastPixelFormat) || bytes[6] != 0 || bytes[7] != 0)
    return std::nullopt;
  DecoderReply reply;
  reply.status = static_cast<DecoderStatus>(bytes[4]);
  reply.format = static_cast<PixelFormat>(bytes[5]);
  if (!program.answers(reply.status)) return std::nullopt;
  const uint32_t width = loadU32LE(bytes.data() + 8);
  const uint32_t height = loadU32LE(bytes.data() + 12);
  const uint32_t textLength = loadU32LE(bytes.data() + 16);
  const bool ok = reply.status == DecoderStatus::Ok;
  const bool sized = ok || reply.status == DecoderStatus::TooLarge;
  // A format is required with Ok and forbidden with every other status.
  if (ok != (reply.format != PixelFormat::None)) return std::nullopt;
  if (textLength > (ok ? 0 : kDecoderReplyMaxText)) return std::nullopt;
  if (!sized && (width != 0 || height != 0)) return std::nullopt;
  // The size must fit int32_t, must be allowed for Ok and must be refused for TooLarge.
  if (sized && (width > uint32_t(INT32_MAX) || height > uint32_t(INT32_MAX) ||
                program.sizeAllowed(width, height) != ok))
    return std::nullopt;
  // Within the program's limits when there are rows, so no product or sum
  // below can overflow.
  const uint64_t colourBytes = reply.format == PixelFormat::Indexed8 ? kDecoderReplyColours * 4 : 0;
  const uint64_t rowBytes = ok ? decoderRowBytes(reply.format, width) : 0;
  const uint64_t pictureAt = kDecoderReplyHeadBytes + textLength;
  // The length must match exactly: Ok, Grey8, 5 x 2 needs 20 + 0 + 8 * 2 = 36 bytes.
  if (bytes.size() != pictureAt + colourBytes + rowBytes * height) return std::nullopt;
  reply.width = static_cast<int32_t>(width);
  reply.height = static_cast<int32_t>(height);
  reply.text.assign(reinterpret_cast<const char*>(bytes.data() + kDecoderReplyHeadBytes), textLength);
  reply.colours = bytes.subspan(pictureAt, colourBytes);
  // By the check above, the rest is exactly height rows of rowBytes.
  reply.rows = bytes.subspan(pictureAt + colourBytes);
  reply.rowBytes = rowBytes;
  return reply;
}

}  // namespace torvek
