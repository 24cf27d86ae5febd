#pragma once
// Bytes of CCImages and ScrnGadg archives, put together field by field for
// the tests, independently of the code under test; and a snapshot of a
// folder tree to compare runs with. TGA files come from support/PictureBytes.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/PictureBytes.h"

namespace torvek::test {

// The tools' own TGA file for an image.
std::string toolTga(uint16_t width, uint16_t height, const std::string& pixels);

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
