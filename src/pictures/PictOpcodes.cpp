#include "pictures/PictOpcodes.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace torvek {
namespace {

// Reads as ImageMagick's blob reader does: a read past the end takes what is
// left and marks the stream cut; the caller stops at the first such read.
class Stream {
 public:
  explicit Stream(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  bool cut() const { return cut_; }
  size_t at() const { return at_; }
  uint64_t size() const { return bytes_.size(); }

  int byte() {
    if (at_ >= bytes_.size()) {
      cut_ = true;
      return -1;
    }
    return bytes_[at_++];
  }
  uint32_t u16() { return static_cast<uint32_t>(number(2)); }
  uint32_t u32() { return static_cast<uint32_t>(number(4)); }
  void skip(uint64_t count) {
    const uint64_t left = bytes_.size() - at_;
    if (count > left) cut_ = true;
    at_ += static_cast<size_t>(std::min(count, left));
  }

 private:
  uint64_t number(size_t width) {
    if (bytes_.size() - at_ < width) {
      at_ = bytes_.size();
      cut_ = true;
      return 0;
    }
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value = (value << 8) | bytes_[at_++];
    return value;
  }

  std::span<const unsigned char> bytes_;
  size_t at_ = 0;
  bool cut_ = false;
};

// How a walk step went: on, or stopped for good (cut short or unreadable).
using Step = std::optional<PictEnd>;
constexpr Step kOn = std::nullopt;

struct Size {
  uint64_t columns = 0;
  uint64_t rows = 0;
};

// A rectangle as ImageMagick takes it: no side negative, none inverted.
Step rectangle(Stream& in, Size* size = nullptr) {
  const auto top = static_cast<int16_t>(in.u16());
  const auto left = static_cast<int16_t>(in.u16());
  const auto bottom = static_cast<int16_t>(in.u16());
  const auto right = static_cast<int16_t>(in.u16());
  if (in.cut()) return PictEnd::CutShort;
  if (top < 0 || left < 0 || bottom < 0 || right < 0 || bottom < top || right < left) return PictEnd::Unreadable;
  if (size) *size = {uint64_t(right - left), uint64_t(bottom - top)};
  return kOn;
}

struct PixelMap {
  int bitsPerPixel = 0;
  bool alpha = false;  // four components
};

// The 36 bytes of a pixel map after its row bytes and bounds.
Step pixelMap(Stream& in, PixelMap& map) {
  in.skip(2 + 2 + 4 + 4 + 4 + 2);  // version, pack type and size, resolutions, pixel type
  const auto bits = static_cast<int16_t>(in.u16());
  const auto components = static_cast<int16_t>(in.u16());
  const auto componentSize = static_cast<int16_t>(in.u16());
  in.skip(4 + 4 + 4);
  if (in.cut()) return PictEnd::CutShort;
  if (bits <= 0 || bits > 32 || components <= 0 || components > 4 || componentSize <= 0) return PictEnd::Unreadable;
  map = {bits, components == 4};
  return kOn;
}

// A length word that counts itself (regions, polygons): the rest skipped.
Step selfCountedData(Stream& in) {
  const uint32_t length = in.u16();
  if (length > in.size()) return PictEnd::Unreadable;
  if (length > 2) in.skip(length - 2);
  return in.cut() ? Step(PictEnd::CutShort) : kOn;
}

// The rows of pixels after a pixel map or bitmap, packed or not.
Step pixelRows(Stream& in, uint64_t rowBytesField, int bitsPerPixel, bool alpha, bool directClass, Size tile) {
  uint64_t rowBytes = rowBytesField;
  if (bitsPerPixel <= 8) rowBytes &= 0x7FFF;
  uint64_t width = tile.columns;
  if (bitsPerPixel == 16) {
    width *= 2;
  } else if (bitsPerPixel == 32) {
    width *= alpha ? 4 : 3;
  }
  if (rowBytes == 0) rowBytes = width;
  if (rowBytes < 8) {
    in.skip(rowBytes * tile.rows);
    return in.cut() ? Step(PictEnd::CutShort) : kOn;
  }
  const uint64_t longestRow = directClass ? 4 * (tile.columns | 0x8000) : (tile.columns | 0x8000);
  for (uint64_t y = 0; y < tile.rows; ++y) {
    const uint64_t length = rowBytes > 200 ? in.u16() : static_cast<uint64_t>(in.byte());
    if (in.cut()) return PictEnd::CutShort;
    if (length == 0 || length >= longestRow) return PictEnd::Unreadable;
    in.skip(length);
    if (in.cut()) return PictEnd::CutShort;
  }
  return kOn;
}

// BitsRect, BitsRgn, PackBitsRect, PackBitsRgn, DirectBitsRect, DirectBitsRgn.
Step pixelOpcode(Stream& in, uint32_t code, Size picture) {
  const bool direct = code == 0x9A || code == 0x9B;
  uint64_t rowBytes = 0;
  if (direct) {
    in.skip(6);  // base address and row bytes, not used
  } else {
    rowBytes = in.u16();
  }
  Size tile;
  if (const Step step = rectangle(in, &tile)) return step;
  // ImageMagick makes a tile without an area as large as the picture.
  if (tile.columns == 0 || tile.rows == 0) tile = picture;
  const bool hasPixelMap = direct || (rowBytes & 0x8000) != 0;
  PixelMap map;
  if (hasPixelMap) {
    if (const Step step = pixelMap(in, map)) return step;
  }
  if (!direct && hasPixelMap) {
    in.skip(4 + 2);  // colour table seed and flags
    const uint64_t colours = uint64_t(in.u16()) + 1;
    in.skip(colours * 8);
  }
  if (in.cut()) return PictEnd::CutShort;
  if (const Step step = rectangle(in)) return step;  // source
  if (const Step step = rectangle(in)) return step;  // destination
  in.skip(2);                                        // transfer mode
  if (code == 0x91 || code == 0x99 || code == 0x9B) {
    if (const Step step = selfCountedData(in)) return step;
  }
  const int bits = hasPixelMap ? map.bitsPerPixel : 1;
  return pixelRows(in, rowBytes, bits, map.alpha, direct, tile);
}

// BkPixPat, PnPixPat, FillPixPat, walked as ImageMagick walks them.
Step pattern(Stream& in) {
  const uint32_t kind = in.u16();
  in.skip(8);
  if (kind == 2) {
    in.skip(5);
    return in.cut() ? Step(PictEnd::CutShort) : kOn;
  }
  if (in.cut()) return PictEnd::CutShort;
  if (kind != 1) return PictEnd::Unreadable;
  if (in.u16() > in.size()) return PictEnd::Unreadable;
  Size bounds;
  if (const Step step = rectangle(in, &bounds)) return step;
  PixelMap map;
  if (const Step step = pixelMap(in, map)) return step;
  in.skip(4 + 2);
  uint64_t rowBytes = in.u16();  // ImageMagick takes the colour table's size for it
  if (rowBytes > in.size()) return PictEnd::Unreadable;
  in.skip((rowBytes + 1) * 4);
  uint64_t rows = bounds.columns;  // (ImageMagick's sides are swapped here)
  uint64_t width = bounds.rows;
  if (map.bitsPerPixel <= 8) rowBytes &= 0x7FFF;
  if (map.bitsPerPixel == 16) width <<= 1;
  if (rowBytes == 0) rowBytes = width;
  if (rowBytes < 8) {
    in.skip(rowBytes * rows);
  } else {
    for (uint64_t y = 0; y < rows && !in.cut(); ++y) {
      const uint64_t length = rowBytes > 200 ? in.u16() : static_cast<uint64_t>(in.byte());
      if (in.cut()) break;
      if (length > in.size()) return PictEnd::Unreadable;
      in.skip(length);
    }
  }
  return in.cut() ? Step(PictEnd::CutShort) : kOn;
}

Step longComment(Stream& in) {
  in.skip(2);
  uint64_t length = in.u16();
  if (length > in.size()) return PictEnd::Unreadable;
  if (length > 0) {
    in.skip(4);
    length -= std::min<uint64_t>(length, 4);
    in.skip(length);
  }
  return in.cut() ? Step(PictEnd::CutShort) : kOn;
}

// The data bytes of the opcodes up to A1h without a rule of their own; -1
// for the reserved ones ImageMagick skips a word of.
int fixedLength(uint32_t code) {
  switch (code) {
    case 0x02: case 0x09: case 0x0A: case 0x10: case 0x20: return 8;
    case 0x03: case 0x05: case 0x08: case 0x0D: case 0x15: case 0x16: case 0x23: case 0xA0: return 2;
    case 0x04: case 0x11: return 1;
    case 0x06: case 0x07: case 0x0B: case 0x0C: case 0x0E: case 0x0F: case 0x21: return 4;
    case 0x1A: case 0x1B: case 0x1D: case 0x1F: case 0x22: return 6;
    default: break;
  }
  if ((code >= 0x24 && code <= 0x27) || (code >= 0x2C && code <= 0x2F) || (code >= 0x92 && code <= 0x97) ||
      (code >= 0x9C && code <= 0x9F)) {
    return -1;
  }
  if (code >= 0x30 && code <= 0x5F) return (code & 0x08) ? 0 : 8;  // rectangles, rounded ones and ovals
  if (code >= 0x60 && code <= 0x6F) return (code & 0x08) ? 4 : 12;  // arcs
  return 0;
}

// One opcode's data after the opcode itself.
Step opcodeData(Stream& in, uint32_t code, Size& picture) {
  if (code == 0x01) {
    const uint32_t length = in.u16();
    if (length > in.size()) return PictEnd::Unreadable;
    if (length != 10) {
      if (length > 2) in.skip(length - 2);
      return in.cut() ? Step(PictEnd::CutShort) : kOn;
    }
    // A clipping rectangle gives the picture its size.
    Size clip;
    if (const Step step = rectangle(in, &clip)) return step;
    if (clip.columns == 0 || clip.rows == 0) return PictEnd::Unreadable;
    picture = clip;
    return kOn;
  }
  if (code >= 0x12 && code <= 0x14) return pattern(in);
  if (code >= 0x70 && code <= 0x77) return selfCountedData(in);
  if (code == 0x90 || code == 0x91 || (code >= 0x98 && code <= 0x9B)) return pixelOpcode(in, code, picture);
  if (code == 0xA1) return longComment(in);
  if (code <= 0xA1) {
    const int length = fixedLength(code);
    in.skip(length < 0 ? 2 : static_cast<uint64_t>(length));
  } else if (code == 0x0C00) {
    in.skip(24);  // the version 2 header
  } else if (code == 0x8200) {
    // QuickTime data (which the decoder refuses): a long length.
    const uint64_t length = in.u32();
    if (length > in.size()) return PictEnd::Unreadable;
    if (length > 154) {
      in.skip(24);
      if (const Step step = rectangle(in)) return step;
      in.skip(122 + (length - 154));
    }
  } else if ((code >= 0xD0 && code <= 0xFE) || code >= 0x8100) {
    const uint32_t length = in.u16();
    if (length > in.size()) return PictEnd::Unreadable;
    in.skip(length);
  } else if (code >= 0x100 && code <= 0x7FFF) {
    in.skip((code >> 7) & 0xFF);
  }
  // A2h to AFh, B0h to CFh and 8000h to 80FFh have no data.
  return in.cut() ? Step(PictEnd::CutShort) : kOn;
}

}  // namespace

PictEnd walkPictOpcodes(std::span<const unsigned char> bytes) {
  Stream in(bytes);
  // The header: 512 bytes, or "PICT" alone in an OLE stream.
  const bool ole = bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'I' && bytes[2] == 'C' && bytes[3] == 'T';
  in.skip(ole ? 4 : 512);
  in.skip(2);  // the picture's old 16-bit length
  Size picture;
  if (const Step step = rectangle(in, &picture)) return *step;
  int c = 0;
  while ((c = in.byte()) == 0) {
  }
  const int version = c == 0x11 ? in.byte() : -1;
  const bool versionTwo = version == 2 && in.byte() == 0xFF;
  if (in.cut()) return PictEnd::CutShort;
  if (!versionTwo && version != 1) return PictEnd::Unreadable;
  if (picture.columns == 0 || picture.rows == 0) return PictEnd::Unreadable;
  for (;;) {
    // Version 2 opcodes are words at even places; a pad byte comes first.
    uint32_t code = 0;
    if (!versionTwo || in.at() % 2 != 0) code = static_cast<uint32_t>(in.byte());
    if (versionTwo) code = in.u16();
    if (in.cut()) return PictEnd::CutShort;
    code &= 0xFFFF;
    if (code == 0xFF || code == 0xFFFF) return PictEnd::Reached;
    if (code == 0) continue;
    if (const Step step = opcodeData(in, code, picture)) return *step;
  }
}

}  // namespace torvek
