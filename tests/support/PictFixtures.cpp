/*
 * Builds and edits PICT byte strings for the tests: it reads fixtures from the test data folder,
 * patches the frame or inner rectangles, cuts a DirectBitsRect's rows short or into two bands, and
 * writes version 1 and 2 pictures from pixels. Version 2 output shares one head (versionTwoHead),
 * one pixel map layout (pixelMapFields), PackBits rows (packBits) and an end opcode at an even
 * place (ended). All offsets count from the 512-byte header and the frame right after it.
 */
#include "support/PictFixtures.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "support/PictureBytes.h"
#include "support/TempDir.h"

namespace torvek::test {
namespace {

// The frame follows the 512-byte header and a 2-byte field, so it spans bytes 514 to 521.
constexpr size_t kFrameAt = 512 + 2;

// Top, left, bottom, right, big-endian; top and left are always 0.
std::string rectangle(uint16_t width, uint16_t height) { return be16(0) + be16(0) + be16(height) + be16(width); }

}  // namespace

std::string pictFixture(const std::string& name) {
  return readFile(std::string(TORVEK_TEST_DATA_DIR) + "/pict/" + name);
}

PixelBuffer ppmFixturePixels(const std::string& name) {
  const std::string bytes = pictFixture(name);
  std::istringstream in(bytes);
  std::string magic;
  int width = 0;
  int height = 0;
  int maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();  // the one white-space byte before the pixels
  PixelBuffer out;
  // Only binary PPM with 8-bit samples is read; anything else gives an empty buffer.
  if (magic != "P6" || maxValue != 255) return out;
  out.width = width;
  out.height = height;
  // After the one separator byte, tellg gives where the pixel bytes start.
  const size_t start = static_cast<size_t>(in.tellg());
  // Three bytes per pixel are packed as 0xRRGGBB; at() throws when the file is shorter than the
  // header says.
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(start + 3 * i + k))); };
    out.pixels.push_back((byte(0) << 16) | (byte(1) << 8) | byte(2));
  }
  return out;
}

std::string withPictFrame(std::string pict, uint16_t width, uint16_t height) {
  // Only the frame changes; rectangles inside the opcodes keep the old size.
  pict.replace(kFrameAt, 8, rectangle(width, height));
  return pict;
}

namespace {

// DirectBitsRect: opcode, base address, row bytes, bounds (at +8), the rest
// of the pixel map, source (at +52) and destination (at +60) rectangles,
// mode, then the packed rows.
constexpr size_t kDirectBitsHeadBytes = 70;

// Where the fixture's DirectBitsRect opcode stands, or npos.
size_t directBitsAt(const std::string& pict) {
  // The same six bytes directColourPict writes for the opcode and base address; the search starts
  // past the frame.
  return pict.find(std::string("\x00\x9A\x00\x00\x00\xFF", 6), kFrameAt + 8);
}

}  // namespace

std::string withPackedRows(const std::string& pict, uint16_t rows) {
  const size_t op = directBitsAt(pict);
  if (op == std::string::npos) return {};
  std::string out = pict.substr(0, op + kDirectBitsHeadBytes);  // up to the packed rows
  // Each row becomes a count of 2 and the pair FE 00, which packBits would write for three zero
  // bytes (257 - 254 = 3).
  for (uint16_t y = 0; y < rows; ++y) out += be16(2) + std::string("\xFE\x00", 2);
  return out + be16(0x00FF);
}

PictBands inTwoBands(const std::string& pict) {
  const size_t op = directBitsAt(pict);
  if (op == std::string::npos) return {};
  const auto word = [&pict](size_t at) {
    return static_cast<uint16_t>((static_cast<unsigned char>(pict[at]) << 8) | static_cast<unsigned char>(pict[at + 1]));
  };
  // Bounds at +8 run top, left, bottom, right, so the height is the word at +12 minus the one at
  // +8.
  const uint16_t rows = word(op + 12) - word(op + 8);
  const uint16_t columns = word(op + 14) - word(op + 10);
  std::vector<size_t> rowStarts;
  size_t at = op + kDirectBitsHeadBytes;
  for (uint16_t y = 0; y < rows; ++y) {
    rowStarts.push_back(at);
    // Each row is a one-byte count plus that many bytes; walking them records where every row
    // starts.
    at += 1 + static_cast<unsigned char>(pict[at]);
  }
  // A band copies the opcode's head with bounds, source and destination all set to rows top to
  // bottom, then the packed rows of that range.
  const auto band = [&](uint16_t top, uint16_t bottom) {
    std::string head = pict.substr(op, kDirectBitsHeadBytes);
    const std::string bounds = be16(top) + be16(0) + be16(bottom) + be16(columns);
    for (const size_t rect : {size_t{8}, size_t{52}, size_t{60}}) head.replace(rect, 8, bounds);
    // A bottom equal to rows means the band runs to the end of the last row.
    const size_t end = bottom < rows ? rowStarts[bottom] : at;
    return head + pict.substr(rowStarts[top], end - rowStarts[top]);
  };
  // For example, 5 rows give bands of rows 0 and 1, then rows 2 to 4.
  const uint16_t middle = rows / 2;
  PictBands out;
  out.bytes = pict.substr(0, op) + band(0, middle);
  if (out.bytes.size() % 2 != 0) out.bytes.push_back('\0');  // opcodes stand at even places
  // firstEnd is where the second band's opcode begins, after any pad byte.
  out.firstEnd = out.bytes.size();
  out.bytes += band(middle, rows);
  if (out.bytes.size() % 2 != 0) out.bytes.push_back('\0');
  out.bytes += be16(0x00FF);
  return out;
}

std::string versionOnePict() {
  // Bottom 2 and right 8: two rows eight pixels wide.
  const std::string frame = be16(0) + be16(0) + be16(2) + be16(8);
  std::string pict = std::string(512, '\0') + be16(0) + frame + "\x11\x01";
  pict += std::string("\x90", 1) + be16(1) + frame + frame + frame + be16(0);  // BitsRect, 1 byte a row
  pict += std::string("\xF0\x0F\xFF", 3);  // the two rows, the end opcode
  return pict;
}

namespace {

std::string frameRectangle(uint16_t width, uint16_t height) { return be16(0) + be16(0) + be16(height) + be16(width); }

// The 512-byte header, the frame, the version opcode, the version 2 header
// and a clipping region of the frame's size, as ImageMagick writes them.
std::string versionTwoHead(uint16_t width, uint16_t height) {
  const std::string frame = frameRectangle(width, height);
  return std::string(512, '\0') + be16(0) + frame + std::string("\x00\x11\x02\xFF\x0C\x00\xFF\xFE\x00\x00", 10) +
         be32(0x480000) + be32(0x480000) + frame + be32(0) + be16(0x0001) + be16(10) + frame;
}

// A pixel map after its row bytes and bounds.
std::string pixelMapFields(uint16_t packType, uint16_t pixelType, uint16_t bits, uint16_t components,
                           uint16_t componentBits) {
  return be16(0) + be16(packType) + be32(0) + be32(0x480000) + be32(0x480000) + be16(pixelType) + be16(bits) +
         be16(components) + be16(componentBits) + be32(0) + be32(0) + be32(0);
}

// Opcodes stand at even places; then the end opcode.
std::string ended(std::string pict) {
  if (pict.size() % 2 != 0) pict.push_back('\0');
  return pict + be16(0x00FF);
}

}  // namespace

// PackBits: runs of 3 to 128 equal bytes become the count byte 257 - n and the byte; other bytes
// go in literal groups of up to 128, each led by n - 1. For example, AAAB gives FE 41 00 42.
std::string packBits(const std::string& row) {
  std::string out;
  // The worst case is all literals, one count byte per 128 bytes, plus slack.
  out.reserve(row.size() + row.size() / 128 + 2);
  size_t literal = 0;  // where the bytes not yet written begin
  const auto literalsUpTo = [&](size_t end) {
    while (literal < end) {
      const size_t n = std::min<size_t>(128, end - literal);
      out.push_back(static_cast<char>(n - 1));
      out.append(row, literal, n);
      literal += n;
    }
  };
  for (size_t i = 0; i < row.size();) {
    size_t run = 1;
    while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
    // Runs of one or two leave literal where it is, so they are written later as part of the next
    // literal group.
    if (run >= 3) {
      literalsUpTo(i);
      out.push_back(static_cast<char>(257 - run));
      out.push_back(row[i]);
      literal = i + run;
    }
    i += run;
  }
  literalsUpTo(row.size());
  return out;
}

std::string directColourPict(uint16_t width, uint16_t height, const std::function<uint32_t(int x, int y)>& pixel) {
  const std::string frame = frameRectangle(width, height);
  std::string pict = versionTwoHead(width, height);
  // Row bytes are 4 per pixel with the high bit set; width 10, for example, gives 0x8028.
  pict += be16(0x009A) + be32(0xFF) + be16(static_cast<uint16_t>(0x8000 | ((4 * width) & 0x7FFF))) + frame +
          pixelMapFields(4, 16, 32, 3, 8) + frame + frame + be16(0x0040);
  // Each row red, green and blue apart; more than 200 bytes take a
  // two-byte count.
  const bool wordCounts = 3 * width > 200;
  // One buffer is reused for each row: the red plane, then green, then blue, each width bytes
  // long.
  std::string planes(size_t{3} * width, '\0');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t rgb = pixel(x, y);
      // For example, 0x336699 puts 0x33 at x, 0x66 at width + x and 0x99 at 2 * width + x.
      planes[x] = static_cast<char>(rgb >> 16);
      planes[width + x] = static_cast<char>(rgb >> 8);
      planes[2 * width + x] = static_cast<char>(rgb);
    }
    const std::string packed = packBits(planes);
    // Width 67 gives 201 plane bytes and two-byte counts; width 66 gives 198 and one-byte counts.
    pict += wordCounts ? be16(static_cast<uint16_t>(packed.size())) : std::string(1, static_cast<char>(packed.size()));
    pict += packed;
  }
  return ended(std::move(pict));
}

// Rounds up to whole bytes: width 7 at 2 bits is 14 bits, so 2 bytes.
int rowBytesOf(const IndexedPict& picture) { return (picture.width * picture.bitsPerPixel + 7) / 8; }

std::vector<uint32_t> pixelsOf(const IndexedPict& picture) {
  std::vector<uint32_t> out;
  // at() throws on an index past the colour table.
  for (const uint8_t index : picture.indexes) out.push_back(picture.colours.at(index));
  return out;
}

std::string nameOf(const IndexedPict& picture) {
  return std::to_string(picture.bitsPerPixel) + " bits, " + std::to_string(rowBytesOf(picture)) + " row bytes, " +
         (picture.packedNarrowRows ? "packed" : "unpacked");
}

// 56 pictures: unpacked and packed, at 1, 2, 4 and 8 bits, each with 1 to 7 row bytes, all below
// the 8 at which indexedPict packs anyway.
std::vector<IndexedPict> narrowIndexedPicts() {
  std::vector<IndexedPict> out;
  for (const bool packed : {false, true}) {
    for (const int bits : {1, 2, 4, 8}) {
      for (int rowBytes = 1; rowBytes <= 7; ++rowBytes) {
        IndexedPict p;
        p.bitsPerPixel = bits;
        // A row filled, or one pixel short of it.
        p.width = rowBytes * 8 / bits - (bits < 8 && rowBytes % 2 != 0 ? 1 : 0);
        // Heights of 3 to 5 vary with the row bytes.
        p.height = 3 + rowBytes % 3;
        // One entry for each possible index; index 1, for example, is 0x412203.
        for (int i = 0; i < (1 << bits); ++i) p.colours.push_back((0x010203u * uint32_t(i) + 0x402000u) & 0xFFFFFFu);
        // Every index stays below 1 << bits, so each one has a table entry.
        for (int i = 0; i < p.width * p.height; ++i) p.indexes.push_back(uint8_t((i * 7 + i / 5) % (1 << bits)));
        p.packedNarrowRows = packed;
        out.push_back(p);
      }
    }
  }
  return out;
}

std::string indexedPict(const IndexedPict& picture) {
  const auto width = static_cast<uint16_t>(picture.width);
  const auto height = static_cast<uint16_t>(picture.height);
  const std::string frame = frameRectangle(width, height);
  const int rowBytes = rowBytesOf(picture);
  const auto bits = static_cast<uint16_t>(picture.bitsPerPixel);
  std::string pict = versionTwoHead(width, height);
  // Pack type 0, pixel type 0, one component of bits bits.
  pict += be16(0x0098) + be16(static_cast<uint16_t>(0x8000 | rowBytes)) + frame + pixelMapFields(0, 0, bits, 1, bits);
  // Two zero fields, then the index of the last entry.
  pict += be32(0) + be16(0) + be16(static_cast<uint16_t>(picture.colours.size() - 1));
  for (size_t i = 0; i < picture.colours.size(); ++i) {
    const uint32_t c = picture.colours[i];
    pict += be16(static_cast<uint16_t>(i));
    // Each 8-bit channel is widened to 16 bits by 0x101, so 0x40 becomes 0x4040.
    for (const int shift : {16, 8, 0}) pict += be16(static_cast<uint16_t>(((c >> shift) & 0xFF) * 0x101));
  }
  // Source and destination rectangles, then a mode of 0.
  pict += frame + frame + be16(0);
  // Rows of 8 or more bytes are always packed with a count; narrower rows are packed only when
  // asked, and otherwise written bare without a count.
  const bool packed = rowBytes >= 8 || picture.packedNarrowRows;
  for (int y = 0; y < picture.height; ++y) {
    std::string row(static_cast<size_t>(rowBytes), '\0');
    for (int x = 0; x < picture.width; ++x) {
      const int bit = x * picture.bitsPerPixel;
      // Pixels fill a byte from its top bit: at 2 bits, x = 1 sits at bit 2 with a shift of 4.
      const int shift = 8 - picture.bitsPerPixel - bit % 8;
      row[bit / 8] = static_cast<char>(row[bit / 8] | (picture.indexes[size_t(y) * picture.width + x] << shift));
    }
    if (packed) {
      row = packBits(row);
      // More than 200 row bytes take a two-byte count.
      pict += rowBytes > 200 ? be16(static_cast<uint16_t>(row.size())) : std::string(1, static_cast<char>(row.size()));
    }
    pict += row;
  }
  return ended(std::move(pict));
}

std::string withInnerRectangles(std::string pict, uint16_t width, uint16_t height) {
  // The old frame is read before anything changes, so call this before withPictFrame when both are
  // wanted.
  const std::string frame = pict.substr(kFrameAt, 8);
  const std::string changed = rectangle(width, height);
  // Each later copy of the old frame is replaced, whatever opcode holds it, while the header's own
  // frame stays; searching from at + 8 skips the bytes just written.
  for (size_t at = pict.find(frame, kFrameAt + 8); at != std::string::npos; at = pict.find(frame, at + 8)) {
    pict.replace(at, 8, changed);
  }
  return pict;
}

}  // namespace torvek::test
