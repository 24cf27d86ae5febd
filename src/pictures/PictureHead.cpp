#include "pictures/PictureHead.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

using Bytes = std::span<const unsigned char>;

bool startsWith(Bytes bytes, std::string_view mark) {
  return bytes.size() >= mark.size() &&
         std::equal(mark.begin(), mark.end(), bytes.begin(),
                    [](char m, unsigned char b) { return static_cast<unsigned char>(m) == b; });
}

uint32_t be32(Bytes b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}
uint16_t le16(Bytes b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t le32(Bytes b, size_t at) { return le16(b, at) | uint32_t{le16(b, at + 2)} << 16; }

bool asciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool asciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// --- PNG: the signature and IHDR, as libpng reads them. ----------------------

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

constexpr std::array<uint32_t, 256> kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

uint32_t crc32(Bytes bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// The chunks libpng reads itself, each refused before IHDR.
constexpr std::string_view kPngKnownChunks[] = {"IEND", "PLTE", "IDAT", "bKGD", "cHRM", "eXIf", "gAMA",
                                                "hIST", "oFFs", "pCAL", "sCAL", "pHYs", "sBIT", "sRGB",
                                                "iCCP", "sPLT", "tEXt", "tIME", "tRNS", "zTXt", "iTXt"};
// libpng's own bounds: a chunk's length, and a picture's side unless the
// reader sets another (Qt does not).
constexpr uint32_t kPngMaxLength = 0x7FFFFFFF;
constexpr uint32_t kPngMaxSide = 1000000;

bool pngChunkLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::optional<PictureHeadSize> pngSize(Bytes b) {
  if (!startsWith(b, kPngSignature)) return {};
  // Before IHDR, libpng passes over only chunks it does not know that a
  // reader may ignore (a small first letter), and refuses any other.
  size_t at = kPngSignature.size();
  for (;;) {
    if (b.size() - at < 8) return {};
    const uint32_t length = be32(b, at);
    const Bytes name = b.subspan(at + 4, 4);
    if (length > kPngMaxLength || !std::all_of(name.begin(), name.end(), pngChunkLetter)) return {};
    const std::string_view type(reinterpret_cast<const char*>(name.data()), name.size());
    if (type == "IHDR") break;
    if ((name[0] & 0x20) == 0 || std::find(std::begin(kPngKnownChunks), std::end(kPngKnownChunks), type) !=
                                     std::end(kPngKnownChunks))
      return {};
    if (b.size() - at - 8 < uint64_t{length} + 4) return {};
    at += 12 + size_t{length};
  }
  constexpr size_t kIhdrLength = 13;
  if (be32(b, at) != kIhdrLength || b.size() - at < 8 + kIhdrLength + 4) return {};
  if (crc32(b.subspan(at + 4, 4 + kIhdrLength)) != be32(b, at + 8 + kIhdrLength)) return {};
  const Bytes ihdr = b.subspan(at + 8, kIhdrLength);
  const uint32_t width = be32(ihdr, 0);
  const uint32_t height = be32(ihdr, 4);
  const unsigned depth = ihdr[8], colour = ihdr[9], compression = ihdr[10], filter = ihdr[11], interlace = ihdr[12];
  if (width == 0 || height == 0 || width > kPngMaxSide || height > kPngMaxSide) return {};
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return {};
  if (colour == 1 || colour == 5 || colour > 6) return {};
  if ((colour == 3 && depth > 8) || ((colour == 2 || colour == 4 || colour == 6) && depth < 8)) return {};
  if (compression != 0 || filter != 0 || interlace > 1) return {};
  return PictureHeadSize{width, height};
}

// --- JPEG: the markers up to the first scan, as libjpeg reads them. ----------

// A JPEG's bytes as libjpeg gets them through Qt: past their end, Qt's
// source gives end-of-image markers for ever.
class JpegInput {
 public:
  explicit JpegInput(Bytes bytes) : bytes_(bytes) {}
  unsigned byte() {
    const uint64_t at = at_++;
    if (at < bytes_.size()) return bytes_[at];
    return (at - bytes_.size()) % 2 == 0 ? 0xFF : 0xD9;
  }
  int64_t two() {
    const unsigned high = byte();
    return int64_t{high} << 8 | byte();
  }
  void skip(int64_t count) {
    if (count > 0) at_ += uint64_t(count);
  }
  // Past the next FF byte.
  void skipPastFF() {
    if (at_ < bytes_.size()) {
      const void* ff = std::memchr(bytes_.data() + at_, 0xFF, bytes_.size() - at_);
      if (ff) {
        at_ = uint64_t(static_cast<const unsigned char*>(ff) - bytes_.data()) + 1;
        return;
      }
      at_ = bytes_.size();
    }
    while (byte() != 0xFF) {
    }
  }

 private:
  Bytes bytes_;
  uint64_t at_ = 0;
};

constexpr int64_t kJpegMaxSide = 65500;
constexpr unsigned kJpegMaxComponents = 10;
constexpr unsigned kJpegMaxScanComponents = 4;

struct JpegFrame {
  int64_t width = 0, height = 0;
  unsigned precision = 0;
  struct Component {
    unsigned id, horizontal, vertical;
  };
  std::vector<Component> components;
};

bool readJpegFrame(JpegInput& in, std::optional<JpegFrame>& frame) {
  int64_t length = in.two();
  JpegFrame read;
  read.precision = in.byte();
  read.height = in.two();
  read.width = in.two();
  const unsigned count = in.byte();
  length -= 8;
  if (frame || read.height == 0 || read.width == 0 || count == 0 || length != int64_t{count} * 3) return false;
  for (unsigned i = 0; i < count; ++i) {
    const unsigned id = in.byte();
    const unsigned sampling = in.byte();
    in.byte();  // its quantisation table
    read.components.push_back({id, (sampling >> 4) & 15, sampling & 15});
  }
  frame = std::move(read);
  return true;
}

// The first scan's head, and the frame's checks libjpeg makes on reaching it.
bool readJpegScan(JpegInput& in, const JpegFrame& frame) {
  const int64_t length = in.two();
  const unsigned count = in.byte();
  if (length != int64_t{count} * 2 + 6 || count < 1 || count > kJpegMaxScanComponents) return false;
  // As libjpeg keeps them: by the frame's component, then by the scan's.
  std::array<int, kJpegMaxScanComponents> taken;
  taken.fill(-1);
  for (unsigned i = 0; i < count; ++i) {
    const unsigned id = in.byte();
    in.byte();  // its tables
    int found = -1;
    for (size_t c = 0; c < frame.components.size() && c < kJpegMaxScanComponents; ++c) {
      if (frame.components[c].id == id && taken[c] < 0) {
        found = int(c);
        break;
      }
    }
    if (found < 0) return false;
    taken[i] = found;
    for (unsigned before = 0; before < i; ++before)
      if (taken[before] == found) return false;
  }
  in.skip(3);  // the spectral selection and approximation
  if (frame.height > kJpegMaxSide || frame.width > kJpegMaxSide || frame.precision != 8 ||
      frame.components.size() > kJpegMaxComponents)
    return false;
  return std::all_of(frame.components.begin(), frame.components.end(), [](const JpegFrame::Component& c) {
    return c.horizontal >= 1 && c.horizontal <= 4 && c.vertical >= 1 && c.vertical <= 4;
  });
}

bool readJpegHuffmanTables(JpegInput& in) {
  int64_t length = in.two() - 2;
  while (length > 16) {
    unsigned index = in.byte();
    int64_t count = 0;
    for (int i = 0; i < 16; ++i) count += in.byte();
    length -= 17;
    if (count > 256 || count > length) return false;
    in.skip(count);
    length -= count;
    if (index & 0x10) index -= 0x10;
    if (index >= 4) return false;
  }
  return length == 0;
}

bool readJpegQuantisationTables(JpegInput& in) {
  int64_t length = in.two() - 2;
  while (length > 0) {
    const unsigned n = in.byte();
    const bool wide = (n >> 4) != 0;
    if ((n & 0x0F) >= 4) return false;
    in.skip(wide ? 128 : 64);
    length -= wide ? 129 : 65;
  }
  return length == 0;
}

bool readJpegArithmeticTables(JpegInput& in) {
  int64_t length = in.two() - 2;
  while (length > 0) {
    const unsigned index = in.byte();
    const unsigned value = in.byte();
    length -= 2;
    if (index >= 32 || (index < 16 && (value & 0x0F) > (value >> 4))) return false;
  }
  return length == 0;
}

std::optional<PictureHeadSize> jpegSize(Bytes b) {
  JpegInput in(b);
  if (in.byte() != 0xFF || in.byte() != 0xD8) return {};
  std::optional<JpegFrame> frame;
  for (;;) {
    // The next marker: bytes before its FF, and FF 00 pairs, are passed over.
    unsigned marker = 0;
    while (marker == 0) {
      in.skipPastFF();
      do marker = in.byte();
      while (marker == 0xFF);
    }
    switch (marker) {
      case 0xC0: case 0xC1: case 0xC2: case 0xC9: case 0xCA:  // the frames libjpeg decodes
        if (!readJpegFrame(in, frame)) return {};
        break;
      case 0xDA:  // the first scan: the header is whole
        if (!frame || !readJpegScan(in, *frame)) return {};
        return PictureHeadSize{frame->width, frame->height};
      case 0xC4:
        if (!readJpegHuffmanTables(in)) return {};
        break;
      case 0xDB:
        if (!readJpegQuantisationTables(in)) return {};
        break;
      case 0xCC:
        if (!readJpegArithmeticTables(in)) return {};
        break;
      case 0xDD:  // the restart interval
        if (in.two() != 4) return {};
        in.two();
        break;
      case 0xD0: case 0xD1: case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: case 0xD7: case 0x01:
        break;
      case 0xDC:  // the number of lines, passed over
      case 0xFE:  // a comment
        in.skip(in.two() - 2);
        break;
      default:
        if (marker >= 0xE0 && marker <= 0xEF) {  // application data (EXIF, ICC, ...)
          in.skip(in.two() - 2);
          break;
        }
        // The end before a scan, a second start, the frames libjpeg does not
        // decode and the reserved markers.
        return {};
    }
  }
}

// --- GIF: the screen and the first image, as Qt's reader scans them. ---------

constexpr size_t kGifHeader = 6;
constexpr size_t kGifScreen = 7;
constexpr size_t kGifDescriptor = 10;  // with its introducer
constexpr unsigned kGifMaxCodeBits = 12;

unsigned gifTableBytes(unsigned flags) { return (flags & 0x80) ? 3u * (2u << (flags & 7)) : 0; }

// Past an extension's blocks from its label on; false when the bytes end.
// Qt takes the first block of a graphic control or application extension
// whole, even one of no bytes, and then the blocks up to an empty one.
bool skipGifExtension(Bytes b, size_t& at) {
  if (at >= b.size()) return false;
  const unsigned label = b[at++];
  if (label == 0xF9 || label == 0xFF) {
    if (at >= b.size()) return false;
    const size_t first = b[at++];
    if (b.size() - at < first) return false;
    at += first;
  }
  for (;;) {
    if (at >= b.size()) return false;
    const size_t block = b[at++];
    if (block == 0) return true;
    if (b.size() - at < block) return false;
    at += block;
  }
}

// Where the blocks after the screen descriptor and its colour table begin;
// nothing when the bytes end before.
std::optional<size_t> gifBlocksStart(Bytes b) {
  if (b.size() < kGifHeader + kGifScreen) return {};
  const size_t at = kGifHeader + kGifScreen;
  const size_t table = gifTableBytes(b[kGifHeader + 4]);
  if (b.size() - at < table) return {};
  return at + table;
}

// Past extensions to the next image: true with at on its descriptor's
// fields (past the introducer) when the bytes hold them whole.
bool gifNextImage(Bytes b, size_t& at) {
  for (;;) {
    if (at >= b.size()) return false;
    const unsigned introducer = b[at++];
    if (introducer != 0x21) return introducer == 0x2C && b.size() - at >= kGifDescriptor - 1;
    if (!skipGifExtension(b, at)) return false;
  }
}

// The size Qt gives the picture of the image whose descriptor's fields are
// at at: the screen's, but Qt disbelieves a side ten times larger than the
// image's and than floor, and takes the image's reach instead.
PictureHeadSize gifPictureSize(Bytes b, size_t at, int64_t floor) {
  int64_t width = le16(b, kGifHeader);
  int64_t height = le16(b, kGifHeader + 2);
  const int64_t left = le16(b, at), top = le16(b, at + 2), imageWidth = le16(b, at + 4), imageHeight = le16(b, at + 6);
  if (width / 10 > std::max<int64_t>(imageWidth, floor)) width = -1;
  if (height / 10 > std::max<int64_t>(imageHeight, floor)) height = -1;
  if (width <= 0) width = left + imageWidth;
  if (height <= 0) height = top + imageHeight;
  return PictureHeadSize{width, height};
}

std::optional<PictureHeadSize> gifSize(Bytes b) {
  std::optional<size_t> at = gifBlocksStart(b);
  if (!at || !gifNextImage(b, *at)) return {};
  // (Where Qt asks for the size alone.)
  return gifPictureSize(b, *at, 200);
}

// Whether Qt's reader takes the first byte of an image's data, of codes
// of codeBits + 1 bits at first: a byte holds at most 8 codes, so only the
// codes defined within it can be met.
bool gifFirstDataByteDecodes(unsigned codeBits, unsigned byte) {
  const unsigned clear = 1u << codeBits, end = clear + 1;
  unsigned codeSize = codeBits + 1, maxCode = clear + 2, maxCodeSize = 2 * clear;
  std::array<unsigned, 4096> prefix{};  // of the codes defined so far (those below clear are roots)
  unsigned accumulated = byte, bits = 8, oldCode = 0;
  bool needFirst = true;
  while (bits >= codeSize) {
    unsigned code = accumulated & ((1u << codeSize) - 1);
    bits -= codeSize;
    accumulated >>= codeSize;
    if (code == clear) {
      if (!needFirst) {
        codeSize = codeBits + 1;
        maxCodeSize = 2 * clear;
        maxCode = clear + 2;
      }
      needFirst = true;
    } else if (code == end) {
      return true;  // the rest of the block is passed over
    } else if (needFirst) {
      oldCode = code;
      needFirst = false;
    } else {
      const unsigned inCode = code;
      if (code >= maxCode) code = oldCode;
      while (code >= clear + 2) {
        if (code >= maxCode || code == prefix[code]) return false;
        code = prefix[code];
      }
      if (maxCode < 4096) {
        prefix[maxCode++] = oldCode;
        if (maxCode >= maxCodeSize && maxCodeSize < 4096) {
          maxCodeSize *= 2;
          ++codeSize;
        }
      }
      oldCode = inCode;
    }
  }
  return true;
}

// Whether the bytes, named as a GIF without a GIF's mark, read as one up to
// the first byte of image data, as Qt's reader decodes them: the size its
// picture would have, within Qt's bound and the memory Qt allows for a
// picture (128 MiB), code sizes it takes, and that byte's codes.
bool gifReadsToItsData(Bytes b) {
  const std::optional<size_t> start = gifBlocksStart(b);
  if (!start) return false;
  size_t at = *start;
  bool sized = false;
  for (;;) {
    if (!gifNextImage(b, at)) return false;
    if (!sized) {
      // (Where Qt decodes the picture.)
      const auto [width, height] = gifPictureSize(b, at, 16384);
      constexpr int64_t kQtMaxGifPixels = int64_t{16384} * 16384;
      constexpr int64_t kQtMaxPictureBytes = int64_t{128} << 20;
      if (width <= 0 || height <= 0 || width * height >= kQtMaxGifPixels || width * height * 4 > kQtMaxPictureBytes)
        return false;
      sized = true;
    }
    const size_t localTable = gifTableBytes(b[at + 8]);
    at += kGifDescriptor - 1;
    if (b.size() - at < localTable) return false;
    at += localTable;
    if (at >= b.size() || b[at] > kGifMaxCodeBits) return false;
    const unsigned codeBits = b[at++];
    if (at >= b.size()) return false;
    if (b[at++] != 0) return at < b.size() && gifFirstDataByteDecodes(codeBits, b[at]);
  }
}

// --- BMP and DIB: the file header and the info header, as Qt reads them. -----

constexpr size_t kBmpFileHeader = 14;

std::optional<PictureHeadSize> dibSize(Bytes b, size_t at) {
  if (b.size() - std::min(b.size(), at) < 4) return {};
  const uint32_t infoSize = le32(b, at);
  int64_t width = 0, height = 0;
  unsigned planes = 0, bits = 0;
  uint32_t compression = 0;
  if (infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124) {
    // The fields Qt reads of each kind (of the OS/2 kind, those of the first).
    const size_t read = infoSize >= 108 ? infoSize : 40;
    if (b.size() - at < read) return {};
    width = static_cast<int32_t>(le32(b, at + 4));
    height = static_cast<int32_t>(le32(b, at + 8));
    planes = le16(b, at + 12);
    bits = le16(b, at + 14);
    compression = le32(b, at + 16);
  } else {  // the old kind, of 16-bit sides
    if (b.size() - at < 12) return {};
    width = static_cast<int16_t>(le16(b, at + 4));
    height = static_cast<int16_t>(le16(b, at + 6));
    planes = le16(b, at + 8);
    bits = le16(b, at + 10);
  }
  if ((bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) || planes != 1 ||
      compression > 3)
    return {};
  if (!(compression == 0 || (bits == 4 && compression == 2) || (bits == 8 && compression == 1) ||
        ((bits == 16 || bits == 32) && compression == 3)))
    return {};
  // A picture stored top row first has a negative height.
  if (height == std::numeric_limits<int32_t>::min() || width <= 0 || height == 0) return {};
  height = std::abs(height);
  if (width * height > int64_t{16384} * 16384) return {};
  return PictureHeadSize{width, height};
}

std::optional<PictureHeadSize> bmpSize(Bytes b) {
  if (b.size() < kBmpFileHeader || !startsWith(b, "BM")) return {};
  return dibSize(b, kBmpFileHeader);
}

// --- The icon formats: the directory's first entry. ---------------------------

constexpr size_t kIconDirectory = 6;
constexpr size_t kIconEntry = 16;

bool iconMarked(Bytes b) {
  if (b.size() < kIconDirectory + kIconEntry) return false;
  const unsigned type = le16(b, 2);
  const Bytes entry = b.subspan(kIconDirectory, kIconEntry);
  return le16(b, 0) == 0 && (type == 1 || type == 2) && entry[3] == 0 && (le16(entry, 4) <= 1 || type == 2) &&
         (le16(entry, 6) <= 32 || type == 2) && le32(entry, 8) >= 40;
}

std::optional<PictureHeadSize> iconSize(Bytes b) {
  if (b.size() < kIconDirectory + kIconEntry) return {};
  const unsigned type = le16(b, 2);
  if (le16(b, 0) != 0 || (type != 1 && type != 2)) return {};
  // A side of 0 is 256.
  const unsigned width = b[kIconDirectory], height = b[kIconDirectory + 1];
  return PictureHeadSize{width ? width : 256, height ? height : 256};
}

// Whether the directory's first entry leads to where its icon begins, within
// the file, and what the head holds there begins as an icon's picture does:
// a BMP info header (of 40 bytes) or a PNG.
bool iconLeadsToItsPicture(Bytes b, uint64_t fileSize) {
  if (b.size() < kIconDirectory + kIconEntry) return false;
  const uint64_t count = le16(b, 4);
  const uint64_t offset = le32(b, kIconDirectory + 12);
  if (count == 0 || offset < kIconDirectory + count * kIconEntry || offset > fileSize || offset > b.size())
    return false;
  const Bytes there = b.subspan(size_t(offset));
  const auto beginsAs = [there](std::string_view mark) {
    return startsWith(there, mark.substr(0, std::min(there.size(), mark.size())));
  };
  return beginsAs(std::string_view("\x28\0\0\0", 4)) || beginsAs(kPngSignature);
}

// --- PBM, PGM and PPM: the text header. ---------------------------------------

std::string_view portableKind(Bytes b) {
  if (b.size() < 2 || b[0] != 'P') return {};
  switch (b[1]) {
    case '1': case '4': return "pbm";
    case '2': case '5': return "pgm";
    case '3': case '6': return "ppm";
    default: return {};
  }
}

// A number of the header, as Qt reads it: blanks and comments before it; the
// character after it is taken too (a comment's, with the rest of its line).
// -1 for none, or one too large.
int64_t portableNumber(Bytes b, size_t& at) {
  const auto skipLine = [&] {
    while (at < b.size() && b[at++] != '\n') {
    }
  };
  int64_t value = -1;
  bool overflow = false;
  while (at < b.size()) {
    const unsigned char c = b[at++];
    if (value != -1) {
      if (asciiDigit(c)) {
        if (value <= (std::numeric_limits<int32_t>::max() - (c - '0')) / 10)
          value = 10 * value + (c - '0');
        else
          overflow = true;
        continue;
      }
      if (c == '#') skipLine();
      break;
    }
    if (asciiDigit(c))
      value = c - '0';
    else if (asciiSpace(c))
      continue;
    else if (c == '#')
      skipLine();
    else
      break;
  }
  return overflow ? -1 : value;
}

std::optional<PictureHeadSize> portableSize(Bytes b) {
  if (b.size() < 3 || b[0] != 'P' || !asciiDigit(b[1]) || !asciiSpace(b[2]) || b[1] < '1' || b[1] > '6') return {};
  size_t at = 3;
  const int64_t width = portableNumber(b, at);
  const int64_t height = portableNumber(b, at);
  const int64_t maxValue = (b[1] == '1' || b[1] == '4') ? 1 : portableNumber(b, at);
  if (width <= 0 || width > 32767 || height <= 0 || height > 32767 || maxValue <= 0 || maxValue > 0xFFFF) return {};
  return PictureHeadSize{width, height};
}

// --- XBM: C text whose head defines the size, read as Qt reads it. ------------

// Qt's reading of the text a line at a time, into a buffer of 300
// characters: at most 299 of them, up to and with the line's end.
class XbmLines {
 public:
  explicit XbmLines(Bytes bytes) : bytes_(bytes) {}
  // The length read (0 at the end); buf holds it and a terminating zero.
  int64_t next() {
    size_t n = 0;
    while (n < kLine - 1 && at_ < bytes_.size()) {
      const unsigned char c = bytes_[at_++];
      buf_[n++] = static_cast<char>(c);
      if (c == '\n') break;
    }
    buf_[n] = '\0';
    return int64_t(n);
  }
  char* buf() { return buf_.data(); }

 private:
  static constexpr size_t kLine = 300;
  Bytes bytes_;
  size_t at_ = 0;
  std::array<char, kLine + 1> buf_{};
};

// The number of a "#define NAME_width 16" line, as Qt reads it (0 for none):
// after the name, the rest of the line but its last character must be a
// number within an int, blanks around it.
int64_t xbmDefine(const char* line, int64_t length) {
  constexpr std::string_view kDefine = "#define";
  if (std::strncmp(line, kDefine.data(), kDefine.size()) != 0) return 0;
  int64_t at = int64_t(kDefine.size());
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const auto nameChar = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
  };
  while (line[at] && blank(line[at])) ++at;
  while (line[at] && nameChar(line[at])) ++at;
  while (line[at] && blank(line[at])) ++at;
  const char* begin = line + at;
  const char* end = length - at >= 0 ? begin + (length - at) : begin + std::strlen(begin);
  const auto space = [](char c) { return asciiSpace(static_cast<unsigned char>(c)); };
  const char* p = begin;
  while (p < end && space(*p)) ++p;
  const bool negative = p < end && *p == '-';
  if (negative || (p < end && *p == '+')) ++p;
  if (p >= end || !asciiDigit(static_cast<unsigned char>(*p))) return 0;
  uint64_t magnitude = 0;
  const auto [stop, error] = std::from_chars(p, end, magnitude);
  if (error != std::errc()) return 0;
  const char* rest = stop;
  if (rest < end && *rest != '\0') {
    while (rest < end && space(*rest)) ++rest;
  }
  if (rest < end && *rest != '\0') return 0;
  const int64_t value = negative ? -int64_t(std::min<uint64_t>(magnitude, uint64_t{1} << 40)) :
                                   int64_t(std::min<uint64_t>(magnitude, uint64_t{1} << 40));
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
  return value;
}

// The size the header gives, the reading left after it.
std::optional<PictureHeadSize> xbmHeader(XbmLines& lines) {
  constexpr int64_t kLongLine = 299;
  constexpr int64_t kHeadLimit = 4096;
  int64_t length = 0, total = 0;
  lines.buf()[0] = '\0';
  while (lines.buf()[0] != '#') {
    length = lines.next();
    if (length <= 0 || length >= kLongLine) return {};
    total += length;
    if (total >= kHeadLimit) return {};
  }
  const int64_t width = xbmDefine(lines.buf(), length - 1);
  length = lines.next();
  const int64_t height = xbmDefine(lines.buf(), length - 1);
  if (width <= 0 || width > 32767 || height <= 0 || height > 32767) return {};
  return PictureHeadSize{width, height};
}

std::optional<PictureHeadSize> xbmSize(Bytes b) {
  XbmLines lines(b);
  return xbmHeader(lines);
}

bool hexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Qt tells an XBM file only by reading it whole: a header, then a line with
// "0x", then every "0x" followed by two hexadecimal digits until the picture
// is full or the text ends, in a picture of the memory Qt allows (128 MiB
// at 4 bytes a pixel). Nothing is kept of the bits.
bool xbmReads(Bytes b) {
  XbmLines lines(b);
  const std::optional<PictureHeadSize> size = xbmHeader(lines);
  if (!size) return false;
  int64_t length = 0;
  const char* p = nullptr;
  do {
    if ((length = lines.next()) <= 0) return false;
    p = std::strstr(lines.buf(), "0x");
  } while (!p);
  if (size->width * size->height * 4 > (int64_t{128} << 20)) return false;
  const int64_t rowBytes = (size->width + 7) / 8;
  int64_t x = 0, y = 0;
  while (y < size->height) {
    if (p && p < lines.buf() + length - 3) {
      if (!hexDigit(p[2]) || !hexDigit(p[3])) return false;
      p += 2;
      if (++x == rowBytes && ++y < size->height) x = 0;
      p = std::strstr(p, "0x");
    } else {
      if ((length = lines.next()) <= 0) break;
      p = std::strstr(lines.buf(), "0x");
    }
  }
  return true;
}

// --- XPM: C text whose first string gives the size. ---------------------------

// A number as the C library's "%d" reads it into an int: blanks, a sign,
// digits; nothing when there is no digit.
std::optional<int64_t> scanInt(const char*& p) {
  while (asciiSpace(static_cast<unsigned char>(*p))) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!asciiDigit(static_cast<unsigned char>(*p))) return {};
  // The C library clamps to a long and stores its low 32 bits.
  uint64_t magnitude = 0;
  while (asciiDigit(static_cast<unsigned char>(*p))) {
    magnitude = std::min<uint64_t>(magnitude * 10 + uint64_t(*p - '0'), uint64_t{1} << 63);
    ++p;
  }
  int64_t value = 0;
  if (negative)
    value = magnitude >= (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
  else
    value = magnitude >= (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::max() : int64_t(magnitude);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

std::optional<PictureHeadSize> xpmSize(Bytes b) {
  if (b.empty()) return {};
  const auto* open = static_cast<const unsigned char*>(std::memchr(b.data(), '"', b.size()));
  if (!open) return {};
  const auto* close = static_cast<const unsigned char*>(std::memchr(open + 1, '"', size_t(b.data() + b.size() - open - 1)));
  if (!close) return {};
  const std::string text(open + 1, close);  // read as C text: up to a zero byte
  const char* p = text.c_str();
  std::array<int64_t, 4> values{};
  for (int64_t& value : values) {
    const std::optional<int64_t> read = scanInt(p);
    if (!read) return {};
    value = *read;
  }
  const auto [width, height, colours, charsPerPixel] = values;
  if (width <= 0 || width > 32767 || height <= 0 || height > 32767 || colours <= 0 || colours > 64 * 64 * 64 * 64 ||
      charsPerPixel <= 0 || charsPerPixel > 15)
    return {};
  return PictureHeadSize{width, height};
}

// --- The formats in the order Qt tries them by what the bytes hold. ------------

// Found by what the bytes hold: marked where the format has a mark of its own.
PictureHead byContent(std::string_view format) {
  return PictureHead{std::string(format), pictureFormatSigned(format)};
}
// Found by the file's name alone.
PictureHead byName(std::string_view format) { return PictureHead{std::string(format), false}; }

}  // namespace

PictureHead pictureHeadFormat(std::span<const unsigned char> bytes, std::string_view namedFormat) {
  // Its plugins first, then its own readers.
  if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return byContent("gif");
  if (iconMarked(bytes)) return byContent("ico");
  if (startsWith(bytes, "\xFF\xD8")) return byContent("jpeg");
  if (startsWith(bytes, kPngSignature)) return byContent("png");
  if (startsWith(bytes, "BM")) return byContent("bmp");
  if (const std::string_view kind = portableKind(bytes); !kind.empty()) return byContent(kind);
  if (xbmReads(bytes)) return byContent("xbm");
  if (startsWith(bytes, "/* XPM")) return byContent("xpm");
  // By the name: a DIB has no mark, and Qt reads whatever is named a GIF.
  if (namedFormat == "dib") return byName("dib");
  if (namedFormat == "gif" && gifReadsToItsData(bytes)) return byName("gif");
  return {};
}

bool pictureHeadConclusive(std::span<const unsigned char> bytes, std::string_view format, uint64_t fileSize) {
  if (pictureFormatSigned(format)) return pictureHeadFormat(bytes, "").format == format;
  if (format == "ico" || format == "cur") return iconMarked(bytes) && iconLeadsToItsPicture(bytes, fileSize);
  if (format == "pbm" || format == "pgm" || format == "ppm") return portableSize(bytes).has_value();
  if (format == "xpm") return startsWith(bytes, "/* XPM") && xpmSize(bytes).has_value();
  return false;
}

std::optional<PictureHeadSize> pictureHeadSize(std::span<const unsigned char> bytes, std::string_view format) {
  if (format == "png") return pngSize(bytes);
  if (format == "jpeg" || format == "jpg") return jpegSize(bytes);
  if (format == "gif") return gifSize(bytes);
  if (format == "bmp") return bmpSize(bytes);
  if (format == "dib") return dibSize(bytes, 0);
  if (format == "ico" || format == "cur") return iconSize(bytes);
  if (format == "pbm" || format == "pgm" || format == "ppm") return portableSize(bytes);
  if (format == "xbm") return xbmSize(bytes);
  if (format == "xpm") return xpmSize(bytes);
  return {};
}

}  // namespace torvek
