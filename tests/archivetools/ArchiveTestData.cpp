/*
 * Builds test inputs byte by byte: little-endian integers, seeded pixel runs, TGA files from a
 * TgaSpec, and CCImages and ScrnGadg archives. The archive builders compute offsets while writing
 * the index, so they match the layout the tests expect. folderTree snapshots a folder's files and
 * subfolders so that two runs can be compared.
 */
#include "archivetools/ArchiveTestData.h"

#include <filesystem>

#include "support/TempDir.h"

namespace torvek::test {

// Low byte first: 0x1234 gives 34h 12h.
std::string le16(uint16_t v) {
  std::string s(2, '\0');
  s[0] = static_cast<char>(v & 0xFF);
  s[1] = static_cast<char>(v >> 8);
  return s;
}

// Going through uint32_t gives the two's complement bytes, so -1 becomes FF FF FF FF.
std::string le32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}

// Pixel i is seed * 977 + i * 31 + (i >> 8), kept to 16 bits. Seed 1 starts with 977 (03D1h,
// stored D1h 03h), then 1008. Different seeds give different runs, so a pixel taken from the wrong
// place shows.
std::string pixelBytes(size_t count, uint16_t seed) {
  std::string s;
  s.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) s += le16(static_cast<uint16_t>(seed * 977 + i * 31 + (i >> 8)));
  return s;
}

// Writes the 18-byte TGA header: ID length, color map type, image type, color map start (0),
// length and entry size, x and y origin (0), width, height, bits per pixel and descriptor. Then
// come the ID, a filler color map and the pixels. Color map entries of 9 to 16 bits take 16 bits
// each, so 256 entries of 15 bits take 512 bytes.
std::string tgaBytes(const TgaSpec& t) {
  std::string s;
  s += static_cast<char>(t.imageId.size());
  s += static_cast<char>(t.colorMapType);
  s += static_cast<char>(t.imageType);
  s += le16(0);
  s += le16(t.colorMapLength);
  s += static_cast<char>(t.colorMapEntrySize);
  s += le16(0) + le16(0);
  s += le16(t.width) + le16(t.height);
  s += static_cast<char>(t.bitsPerPixel);
  s += static_cast<char>(t.descriptor);
  s += t.imageId;
  if (t.colorMapType != 0) {
    const int bits = (t.colorMapEntrySize >= 9 && t.colorMapEntrySize <= 16) ? 16 : t.colorMapEntrySize;
    s += std::string(size_t(t.colorMapLength) * bits / 8, '\x5A');
  }
  s += t.pixels;
  return s;
}

std::string toolTga(uint16_t width, uint16_t height, const std::string& pixels) {
  TgaSpec t;
  t.width = width;
  t.height = height;
  t.pixels = pixels;
  return tgaBytes(t);
}

// Copies rows of width * 2 bytes from last to first: for 2 x 3, rows 2, 1, 0. The post-decrement
// test lets r reach 0 and stop without wrapping.
std::string reverseRows(const std::string& pixels, uint16_t width, uint16_t height) {
  std::string out;
  const size_t row = size_t(width) * 2;
  for (size_t r = height; r-- > 0;) out += pixels.substr(r * row, row);
  return out;
}

static std::string field32(const std::string& name) {
  std::string f = name.substr(0, 32);
  f.resize(32, '\0');
  return f;
}

// The header is "PICS", 1 and the count. Next come 48 bytes per entry: name field, width, height,
// byte size and pixel offset. Then all pixels follow in index order. Sizes come from width *
// height * 2, not from the pixels given. Offsets start after the index, so two 2 x 2 entries get
// 108 and 116.
std::string pixArchive(const std::vector<PixImage>& images) {
  const auto n = static_cast<int32_t>(images.size());
  std::string s = "PICS" + le32(1) + le32(n);
  int32_t offset = 12 + 48 * n;
  for (const auto& im : images) {
    const int32_t size = im.width * im.height * 2;
    s += field32(im.name) + le32(im.width) + le32(im.height) + le32(size) + le32(offset);
    offset += size;
  }
  for (const auto& im : images) s += im.pixels;
  return s;
}

// The header is "GADG", 1 and the count, then 44 bytes per entry: name field, type code, image
// count and table offset. Each entry's block is its table of 16-byte records (width, height, size,
// pixel offset) followed by its pixels, and the next table starts after them. For one 2 x 2 image
// and one 1 x 1 image, the tables sit at 100 and 124 and the pixels at 116 and 140.
std::string gdgArchive(const std::vector<GdgEntry>& entries) {
  const auto n = static_cast<int32_t>(entries.size());
  std::string index = "GADG" + le32(1) + le32(n);
  std::string blocks;
  int32_t t = 12 + 44 * n;
  for (const auto& e : entries) {
    const auto k = static_cast<int32_t>(e.images.size());
    index += field32(e.name) + le32(e.typeCode) + le32(k) + le32(t);
    int32_t q = t + 16 * k;
    std::string table, pixels;
    for (const auto& im : e.images) {
      const int32_t size = im.width * im.height * 2;
      table += le32(im.width) + le32(im.height) + le32(size) + le32(q);
      q += size;
      pixels += im.pixels;
    }
    blocks += table + pixels;
    t = q;
  }
  return index + blocks;
}

// Keys are paths relative to root. A folder maps to "<folder>" and a file to its bytes, so
// comparing two maps compares names and contents.
std::map<std::string, std::string> folderTree(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string rel = std::filesystem::relative(entry.path(), root).string();
    tree[rel] = entry.is_directory() ? "<folder>" : readFile(entry.path().string());
  }
  return tree;
}

// Names are IMAGE plus two letters, 'A' + i / 26 and 'a' + i % 26. They rise with i (i = 27 gives
// IMAGEBb), so they stay in byte order. Widths cycle through 1-5 and heights through 1-3.
std::vector<PixImage> sortedPixImages(int n) {
  std::vector<PixImage> images;
  for (int i = 0; i < n; ++i) {
    PixImage im;
    im.name = "IMAGE" + std::string(1, char('A' + i / 26)) + std::string(1, char('a' + i % 26));
    im.width = 1 + i % 5;
    im.height = 1 + i % 3;
    im.pixels = pixelBytes(size_t(im.width * im.height), uint16_t(i));
    images.push_back(im);
  }
  return images;
}

}  // namespace torvek::test
