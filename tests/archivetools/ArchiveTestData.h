#pragma once
// Bytes of CCImages and ScrnGadg archives and TGA files, put together field
// by field for the tests, independently of the code under test; and a
// snapshot of a folder tree to compare runs with.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace torvek::test {

std::string le16(uint16_t v);
std::string le32(int32_t v);
// count 16-bit pixels, each value derived from seed and its position.
std::string pixelBytes(size_t count, uint16_t seed);

// A TGA file. Defaults give the file as the tools write it.
struct TgaSpec {
  uint16_t width = 0;
  uint16_t height = 0;
  std::string pixels;  // stored order
  uint8_t descriptor = 0x21;
  uint8_t bitsPerPixel = 16;
  uint8_t imageType = 2;
  std::string imageId;
  uint8_t colorMapType = 0;
  uint16_t colorMapLength = 0;
  uint8_t colorMapEntrySize = 0;
};
std::string tgaBytes(const TgaSpec& tga);
// The tools' own TGA file for an image.
std::string toolTga(uint16_t width, uint16_t height, const std::string& pixels);
// The same image's rows in the other order.
std::string reverseRows(const std::string& pixels, uint16_t width, uint16_t height);

struct PixImage {
  std::string name;  // raw field bytes, cut/filled to 32
  int32_t width = 0;
  int32_t height = 0;
  std::string pixels;
};
// An archive laid out as the builder lays it out.
std::string pixArchive(const std::vector<PixImage>& images);

struct GdgImage {
  int32_t width = 0;
  int32_t height = 0;
  std::string pixels;
};
struct GdgEntry {
  std::string name;
  int32_t typeCode = 0;
  std::vector<GdgImage> images;
};
std::string gdgArchive(const std::vector<GdgEntry>& entries);

// Every file and folder under root: relative path -> contents (folders map
// to "<folder>").
std::map<std::string, std::string> folderTree(const std::string& root);

// Entries of a canonical test archive: n named images of small sizes.
std::vector<PixImage> sortedPixImages(int n);

}  // namespace torvek::test
