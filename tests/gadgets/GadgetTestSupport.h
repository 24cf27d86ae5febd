#pragma once
// Small StratMap documents and gadget archives for the gadget tests.

#include <string>
#include <vector>

#include "gadgets/GadgetImage.h"
#include "stratmap/GadgetEntryNames.h"
#include "stratmap/StratMapTestSupport.h"
#include "support/ArchiveTestData.h"

namespace torvek::test {

// A map-list row: number, name, centre, rectangle, old number, GDG name
// (the map's entry name unless given) and GDG offset.
inline std::string mapRow(int32_t number, int32_t width = 40, int32_t height = 30, std::string gdgName = "",
                          std::string offset = "") {
  if (gdgName.empty()) gdgName = GetGDGNameStraMapArea(number, defaultSettings());
  const std::string n = std::to_string(number);
  return n + "|Map " + n + "|1|2|3|4|" + std::to_string(width) + "|" + std::to_string(height) + "|" + n + "|" +
         gdgName + "|" + offset;
}

// A row of the eight-column lists.
inline std::string rectRow(int32_t number, const std::string& gdgName, int32_t width = 40, int32_t height = 30,
                           std::string offset = "") {
  const std::string n = std::to_string(number);
  return n + "|Map " + n + "|5|6|" + std::to_string(width) + "|" + std::to_string(height) + "|" + gdgName + "|" +
         offset;
}

// A gadget entry with one image of the given size (and a second image that
// no reader may take).
inline GdgEntry gadget(const std::string& name, int32_t width, int32_t height, uint16_t seed = 1) {
  GdgEntry e;
  e.name = name;
  e.typeCode = 3;
  e.images.push_back({width, height, pixelBytes(size_t(width * height), seed)});
  e.images.push_back({1, 1, pixelBytes(1, 7)});
  return e;
}

// A picture of the given size held as a cell tag.
inline GadgetImagePtr imageOfSize(int32_t width, int32_t height) {
  PixelBuffer b;
  b.width = width;
  b.height = height;
  b.pixels.assign(size_t(width * height), 0);
  return std::make_shared<PixelGadgetImage>(std::move(b));
}

}  // namespace torvek::test
