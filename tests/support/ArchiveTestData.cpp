/*
 * Puts the test archives together by hand: each starts with a four-letter tag, a 1 and the entry
 * count, then a fixed-size index whose offsets point at pixel bytes that follow it. It also
 * snapshots a folder tree and makes a sorted set of small named images.
 */
#include "support/ArchiveTestData.h"

#include <filesystem>

#include "support/TempDir.h"

namespace torvek::test {

std::string toolTga(uint16_t width, uint16_t height, const std::string& pixels) {
  TgaSpec t;
  t.width = width;
  t.height = height;
  t.pixels = pixels;
  return tgaBytes(t);
}

// A name is cut to 32 bytes or padded with NULs to 32, so a longer name loses its tail.
static std::string field32(const std::string& name) {
  std::string f = name.substr(0, 32);
  f.resize(32, '\0');
  return f;
}

std::string pixArchive(const std::vector<PixImage>& images) {
  const auto n = static_cast<int32_t>(images.size());
  std::string s = "PICS" + le32(1) + le32(n);
  // Pixels begin after the 12-byte header and 48 bytes per entry (a 32-byte name and four 4-byte
  // fields); with 3 images the first offset is 12 + 144 = 156.
  int32_t offset = 12 + 48 * n;
  for (const auto& im : images) {
    // Two bytes per pixel, so a 3x2 image takes 12 bytes and pushes the next offset on by 12.
    const int32_t size = im.width * im.height * 2;
    s += field32(im.name) + le32(im.width) + le32(im.height) + le32(size) + le32(offset);
    offset += size;
  }
  for (const auto& im : images) s += im.pixels;
  return s;
}

std::string gdgArchive(const std::vector<GdgEntry>& entries) {
  const auto n = static_cast<int32_t>(entries.size());
  std::string index = "GADG" + le32(1) + le32(n);
  std::string blocks;
  // 44 bytes per entry: a 32-byte name, type, image count and block offset. Each block holds a
  // 16-byte row per image and then those images' pixels, so for one entry with two images the
  // block starts at 56 and its pixels at 88.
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

std::map<std::string, std::string> folderTree(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string rel = std::filesystem::relative(entry.path(), root).string();
    // A folder is marked "<folder>"; a file is keyed to its whole contents.
    tree[rel] = entry.is_directory() ? "<folder>" : readFile(entry.path().string());
  }
  return tree;
}

std::vector<PixImage> sortedPixImages(int n) {
  std::vector<PixImage> images;
  for (int i = 0; i < n; ++i) {
    PixImage im;
    // Names go IMAGEAa, IMAGEAb, … IMAGEAz, IMAGEBa, so they sort in the order made; sizes cycle
    // through widths 1 to 5 and heights 1 to 3.
    im.name = "IMAGE" + std::string(1, char('A' + i / 26)) + std::string(1, char('a' + i % 26));
    im.width = 1 + i % 5;
    im.height = 1 + i % 3;
    im.pixels = pixelBytes(size_t(im.width * im.height), uint16_t(i));
    images.push_back(im);
  }
  return images;
}

}  // namespace torvek::test
