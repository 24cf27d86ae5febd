#include "pictures/PictOpcodes.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "pictures/PictFrame.h"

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
  std::span<const unsigned char> bytes() const { return bytes_; }

  int byte() {
    if (at_ >= bytes_.size()) {
      cut_ = true;
      return -1;
    }
    return bytes_[at_++];
  }
  uint32_t u16() { return static_cast<uint32_t>(number(2)); }
  uint32_t u32() { return static_cast<uint32_t>(number(4)); }
  void rewind(size_t at) {
    at_ = at;
    cut_ = false;
  }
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

// One reading of a file: how it takes rows under 8 bytes that unpack to
// exactly their length (unpacked, as the format stores them, or packed, as
// ImageMagick's writer stores them), and what it met on the way.
struct Reading {
  bool packedWhereExact = false;
  bool metNarrowRows = false;
  // What no writer writes: an opcode the format keeps for later, or a
  // colour index past its colour table.
  bool implausible = false;
};

// How the rows of a pixel opcode are stored.
enum class RowKind : uint8_t {
  Counted,   // packed, each after its byte count (a word over 200 row bytes)
  Unpack,    // too short to pack, but packed all the same, each after a count byte
  Stored,    // too short to pack: stored row bytes each, of which ImageMagick takes its own row bytes
};

// A pixel opcode that ImageMagick must be given otherwise than the file
// holds it: rows to write out as it reads them, or a pixel map so large that
// it is drawn in bands (each a pixel map of its own, the rows of the whole
// shared out), so that ImageMagick holds a band beside the picture rather
// than a second picture.
struct RowsChange {
  size_t opcodeAt = 0;
  size_t rowsAt = 0;
  size_t rowsEnd = 0;
  size_t rectangleAt[3] = {};  // bounds, source and destination
  uint64_t rows = 0;
  uint64_t bandRows = 0;       // rows a band; all of them when not split
  RowKind kind = RowKind::Counted;
  bool wordCounts = false;     // Counted
  uint64_t rowBytes = 0;       // Unpack and Stored: the row bytes ImageMagick reads
  uint64_t storedBytes = 0;    // Stored
  bool takeLast = false;       // Stored: the last rowBytes of each (32 bits a pixel, the pad byte first)
  bool needed() const {
    return bandRows < rows || kind == RowKind::Unpack || (kind == RowKind::Stored && storedBytes != rowBytes);
  }
};
using RowsChanges = std::vector<RowsChange>;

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

// PackBits rows as ImageMagick's writer stores rows of any length: a count
// byte, then that many bytes that unpack to exactly length bytes. RanOut:
// at least one such row, then the file ends.
enum class Packing : uint8_t { Exact, NotPacked, RanOut };
Packing packedRows(Stream& in, uint64_t length, uint64_t rows) {
  for (uint64_t y = 0; y < rows; ++y) {
    const Packing cut = y > 0 ? Packing::RanOut : Packing::NotPacked;
    const int count = in.byte();
    if (in.cut()) return cut;
    if (count == 0) return Packing::NotPacked;
    uint64_t unpacked = 0;
    for (int used = 0; used < count;) {
      const int head = in.byte();
      if (in.cut()) return cut;
      if (head == 128) return Packing::NotPacked;
      const int data = head < 128 ? head + 1 : 1;
      used += 1 + data;
      if (used > count) return Packing::NotPacked;
      in.skip(static_cast<uint64_t>(data));
      if (in.cut()) return cut;
      unpacked += head < 128 ? static_cast<uint64_t>(head + 1) : static_cast<uint64_t>(257 - head);
      if (unpacked > length) return Packing::NotPacked;
    }
    if (unpacked != length) return Packing::NotPacked;
  }
  return Packing::Exact;
}

// Rows under 8 bytes. The format stores them unpacked, storedBytes each;
// ImageMagick reads rowBytes of each (its own count for direct colour), and
// its writer packs them all the same. Whichever way the file holds them,
// the decoder gives ImageMagick rowBytes unpacked a row.
Step narrowRows(Stream& in, Reading& reading, uint64_t rowBytes, uint64_t storedBytes, int bitsPerPixel,
                uint64_t rows, RowsChange& change) {
  reading.metNarrowRows = true;
  if (reading.packedWhereExact) {
    const size_t start = in.at();
    switch (packedRows(in, rowBytes, rows)) {
      case Packing::Exact:
        change.kind = RowKind::Unpack;
        return kOn;
      case Packing::RanOut:
        return PictEnd::CutShort;
      case Packing::NotPacked:
        break;
    }
    in.rewind(start);
  }
  change.kind = RowKind::Stored;
  // A direct-colour pixel map's own row bytes, where they hold a row as
  // ImageMagick counts it; else ImageMagick's count.
  const bool ownRowBytes = storedBytes > rowBytes && storedBytes < 8 && bitsPerPixel >= 16;
  change.storedBytes = ownRowBytes ? storedBytes : rowBytes;
  change.takeLast = bitsPerPixel == 32;
  in.skip(change.storedBytes * rows);
  return in.cut() ? Step(PictEnd::CutShort) : kOn;
}

// The rows of pixels after a pixel map or bitmap, packed or not.
Step pixelRows(Stream& in, Reading& reading, uint64_t rowBytesField, uint64_t storedBytes, int bitsPerPixel,
               bool alpha, bool directClass, Size tile, RowsChange& change) {
  uint64_t rowBytes = rowBytesField;
  if (bitsPerPixel <= 8) rowBytes &= 0x7FFF;
  uint64_t width = tile.columns;
  if (bitsPerPixel == 16) {
    width *= 2;
  } else if (bitsPerPixel == 32) {
    width *= alpha ? 4 : 3;
  }
  if (rowBytes == 0) rowBytes = width;
  change.rowsAt = in.at();
  change.rows = tile.rows;
  change.rowBytes = rowBytes;
  if (rowBytes < 8) {
    if (directClass) storedBytes &= 0x3FFF;
    return narrowRows(in, reading, rowBytes, directClass ? storedBytes : rowBytes, bitsPerPixel, tile.rows, change);
  }
  change.wordCounts = rowBytes > 200;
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

// One stored row, from at on, as ImageMagick is to read it.
void appendRow(std::span<const unsigned char> bytes, const RowsChange& change, size_t& at, std::string& out) {
  const auto take = [&](size_t count) {
    out.append(reinterpret_cast<const char*>(bytes.data() + at), count);
    at += count;
  };
  switch (change.kind) {
    case RowKind::Counted:
      take((change.wordCounts ? size_t(bytes[at]) << 8 | bytes[at + 1] : bytes[at]) + (change.wordCounts ? 2 : 1));
      return;
    case RowKind::Stored:
      if (change.takeLast) at += change.storedBytes - change.rowBytes;
      take(change.rowBytes);
      if (!change.takeLast) at += change.storedBytes - change.rowBytes;
      return;
    case RowKind::Unpack: {
      const size_t end = at + 1 + bytes[at];
      for (++at; at < end;) {
        const int head = bytes[at++];
        if (head < 128) {
          take(size_t(head) + 1);
        } else {
          out.append(size_t(257 - head), static_cast<char>(bytes[at++]));
        }
      }
      return;
    }
  }
}

// Whether a colour index of rows under 8 bytes, as ImageMagick is to read
// them, stands past the colour table: a reading no writer wrote, which
// ImageMagick refuses. Counted as ImageMagick counts a row's pixels.
bool indexPastTable(std::span<const unsigned char> bytes, const RowsChange& change, int bitsPerPixel,
                    uint64_t columns, uint64_t colours) {
  if (bitsPerPixel != 1 && bitsPerPixel != 2 && bitsPerPixel != 4 && bitsPerPixel != 8) return false;
  if (colours >= (uint64_t{1} << bitsPerPixel)) return false;
  const uint64_t pixels = std::min(columns, change.rowBytes * 8 / uint64_t(bitsPerPixel));
  const unsigned mask = (1u << bitsPerPixel) - 1;
  size_t at = change.rowsAt;
  std::string row;
  for (uint64_t y = 0; y < change.rows; ++y) {
    row.clear();
    appendRow(bytes, change, at, row);
    for (uint64_t x = 0; x < pixels; ++x) {
      const uint64_t bit = x * uint64_t(bitsPerPixel);
      const auto byte = static_cast<unsigned char>(row[bit / 8]);
      if (((byte >> (8 - bitsPerPixel - bit % 8)) & mask) >= colours) return true;
    }
  }
  return false;
}

// BitsRect, BitsRgn, PackBitsRect, PackBitsRgn, DirectBitsRect, DirectBitsRgn.
Step pixelOpcode(Stream& in, Reading& reading, uint32_t code, Size picture, size_t opcodeAt, RowsChanges* changes) {
  const bool direct = code == 0x9A || code == 0x9B;
  uint64_t rowBytes = 0;
  uint64_t storedBytes = 0;
  if (direct) {
    in.skip(4);  // base address
    storedBytes = in.u16();  // ImageMagick counts its own
  } else {
    rowBytes = in.u16();
  }
  RowsChange change;
  change.opcodeAt = opcodeAt;
  change.rectangleAt[0] = in.at();
  Size tile;
  if (const Step step = rectangle(in, &tile)) return step;
  // ImageMagick makes a tile without an area as large as the picture.
  const bool ownSize = tile.columns != 0 && tile.rows != 0;
  if (!ownSize) tile = picture;
  const bool hasPixelMap = direct || (rowBytes & 0x8000) != 0;
  PixelMap map;
  if (hasPixelMap) {
    if (const Step step = pixelMap(in, map)) return step;
  }
  uint64_t colours = 0;
  if (!direct && hasPixelMap) {
    in.skip(4 + 2);  // colour table seed and flags
    colours = uint64_t(in.u16()) + 1;
    in.skip(colours * 8);
  }
  if (in.cut()) return PictEnd::CutShort;
  Size source;
  Size destination;
  change.rectangleAt[1] = in.at();
  if (const Step step = rectangle(in, &source)) return step;
  change.rectangleAt[2] = in.at();
  if (const Step step = rectangle(in, &destination)) return step;
  in.skip(2);  // transfer mode
  if (code == 0x91 || code == 0x99 || code == 0x9B) {
    if (const Step step = selfCountedData(in)) return step;
  }
  const int bits = hasPixelMap ? map.bitsPerPixel : 1;
  if (const Step step = pixelRows(in, reading, rowBytes, storedBytes, bits, map.alpha, direct, tile, change)) {
    return step;
  }
  change.rowsEnd = in.at();
  if (colours != 0 && change.rowBytes < 8 && indexPastTable(in.bytes(), change, bits, tile.columns, colours)) {
    reading.implausible = true;
  }
  // Split where the three rectangles are alike, so that each band's are,
  // and within ImageMagick's limits, which refuse the whole anyway.
  const bool alike = ownSize && source.columns == tile.columns && source.rows == tile.rows &&
                     destination.columns == tile.columns && destination.rows == tile.rows;
  const bool allowed = pictSizeAllowed(int64_t(tile.columns), int64_t(tile.rows));
  change.bandRows = alike && allowed && tile.columns * tile.rows > uint64_t(kPictBandPixels)
                        ? std::max<uint64_t>(1, uint64_t(kPictBandPixels) / tile.columns)
                        : tile.rows;
  if (changes && change.needed()) changes->push_back(change);
  return kOn;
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

// One opcode's data after the opcode itself, which stands at opcodeAt.
Step opcodeData(Stream& in, Reading& reading, uint32_t code, Size& picture, size_t opcodeAt,
                RowsChanges* changes) {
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
  if (code == 0x90 || code == 0x91 || (code >= 0x98 && code <= 0x9B)) {
    return pixelOpcode(in, reading, code, picture, opcodeAt, changes);
  }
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

void putWord(std::string& out, size_t at, uint64_t value) {
  out[at] = static_cast<char>((value >> 8) & 0xFF);
  out[at + 1] = static_cast<char>(value & 0xFF);
}

// The file with its changed pixel opcodes written anew. In version 2 each
// opcode stands at an even place, as the original's after the rows did.
std::string withChanges(std::span<const unsigned char> bytes, const RowsChanges& changes, bool versionTwo) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  const auto copy = [&](size_t from, size_t to) {
    out.append(reinterpret_cast<const char*>(bytes.data() + from), to - from);
  };
  size_t copied = 0;
  for (const RowsChange& change : changes) {
    copy(copied, change.opcodeAt);
    size_t at = change.rowsAt;
    for (uint64_t first = 0; first < change.rows; first += change.bandRows) {
      const uint64_t last = std::min(change.rows, first + change.bandRows);
      if (versionTwo && out.size() % 2 != 0) out.push_back('\0');
      const size_t head = out.size();
      copy(change.opcodeAt, change.rowsAt);
      if (change.bandRows < change.rows) {
        for (const size_t rectangleAt : change.rectangleAt) {
          const size_t top = head + (rectangleAt - change.opcodeAt);
          const uint64_t was = (uint64_t(bytes[rectangleAt]) << 8) | bytes[rectangleAt + 1];
          putWord(out, top, was + first);
          putWord(out, top + 4, was + last);
        }
      }
      for (uint64_t y = first; y < last; ++y) appendRow(bytes, change, at, out);
    }
    copied = change.rowsEnd;
    if (versionTwo) {
      copied = std::min(bytes.size(), copied + copied % 2);
      if (out.size() % 2 != 0) out.push_back('\0');
    }
  }
  copy(copied, bytes.size());
  return out;
}

// Whether the format keeps code for later: ImageMagick skips such an opcode,
// but no writer writes one, so a reading that meets one is walking through
// bytes that are no opcodes.
bool reservedOpcode(uint32_t code) {
  // The version, the version 2 header and QuickTime data.
  if (code == 0x02FF || code == 0x0C00 || code == 0x8200 || code == 0x8201) return false;
  if (code > 0xFF) return true;
  if (code >= 0xA2) return code != 0xFF;
  if ((code >= 0x17 && code <= 0x19) || (code >= 0x24 && code <= 0x27) || code == 0x2F ||
      (code >= 0x92 && code <= 0x97) || (code >= 0x9C && code <= 0x9F)) {
    return true;
  }
  // From 30h to 8Fh each group of eight has three reserved at its end.
  return code >= 0x30 && code <= 0x8F && (code & 0x07) >= 5;
}

// One walk over the whole file, narrow rows read one way.
PictEnd walk(std::span<const unsigned char> bytes, Reading& reading, std::string* forImageMagick) {
  if (forImageMagick) forImageMagick->clear();
  RowsChanges changes;
  RowsChanges* changing = forImageMagick ? &changes : nullptr;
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
    if (versionTwo && in.at() % 2 != 0) in.byte();
    const size_t opcodeAt = in.at();
    const uint32_t code = (versionTwo ? in.u16() : static_cast<uint32_t>(in.byte())) & 0xFFFF;
    if (in.cut()) return PictEnd::CutShort;
    if (code == 0xFF || code == 0xFFFF) {
      if (forImageMagick && !changes.empty()) *forImageMagick = withChanges(bytes, changes, versionTwo);
      return PictEnd::Reached;
    }
    if (code == 0) continue;
    if (reservedOpcode(code)) reading.implausible = true;
    if (const Step step = opcodeData(in, reading, code, picture, opcodeAt, changing)) return *step;
  }
}

}  // namespace

PictEnd walkPictOpcodes(std::span<const unsigned char> bytes, std::string* forImageMagick) {
  // The format's reading first. Only where it cannot be the file (it does
  // not lead to the end opcode, or only through what no writer writes, as
  // packed rows read unpacked run on through their own bytes) are narrow
  // rows read packed where they unpack to exactly their length, and that
  // reading is taken when it makes more sense of the file. One writer
  // writes a whole file, so each reading takes every narrow opcode alike,
  // and the file is walked twice at most.
  Reading asStored;
  const PictEnd unpacked = walk(bytes, asStored, forImageMagick);
  if (!asStored.metNarrowRows || (unpacked == PictEnd::Reached && !asStored.implausible)) return unpacked;
  std::string packedCopy;
  Reading asPacked{.packedWhereExact = true};
  const PictEnd packed = walk(bytes, asPacked, forImageMagick ? &packedCopy : nullptr);
  // A file that runs out is rather cut short than damaged: packed rows
  // read unpacked run into their own bytes, which reads as damage.
  const auto sense = [](PictEnd end, const Reading& reading) {
    switch (end) {
      case PictEnd::Reached: return reading.implausible ? 2 : 3;
      case PictEnd::CutShort: return 1;
      case PictEnd::Unreadable: return 0;
    }
    return 0;
  };
  if (sense(packed, asPacked) <= sense(unpacked, asStored)) return unpacked;
  if (forImageMagick) *forImageMagick = std::move(packedCopy);
  return packed;
}

}  // namespace torvek
