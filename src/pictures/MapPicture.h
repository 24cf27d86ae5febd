#pragma once
// The map pictures beside a map's data file (".BGM", ".OVM", ".MMM"): a
// 16-byte header, then the pixels, top row first.
//
//   offset  size  field
//   0       4     magic ("MAPI" in a BGM file)
//   4       2     first format word, big-endian
//   6       2     second format word, big-endian
//   8       4     width  } in the byte order of the map type
//   12      4     height }
//   16      w*h*2 pixels }
//
// The format words decide the map type: 1 or 2 followed by 0 is a Close
// Combat 2 picture (type 2, big-endian); anything else is type 3 (CC3, CC4,
// CC5 and later, little-endian). Bytes after the last pixel are ignored.
//
// Reading has two stages, so that a caller can ask the user between them
// which map type to use when the found one is not the expected one.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/BinaryStream.h"
#include "core/PixelBuffer.h"
#include "pictures/RGBSurface.h"

namespace torvek {

constexpr int32_t kMapTypeCC2 = 2;  // "Close Combat 2"
constexpr int32_t kMapTypeCC3 = 3;  // "CC3 / CC4 / CC5 or newer"
constexpr uint64_t kMapPictureHeaderSize = 16;

enum class MapPictureStatus : uint8_t {
  Ok,
  Empty,         // the file has no byte
  ShortHeader,   // the file ends before the width, the height or inside them
  Cancelled,     // no map type was chosen
  BadSize,       // a side of 0 or less, or larger than a picture may be
  TooFewData,    // the file ends before the last pixel
  CannotCreate,  // no memory for the picture
};

struct MapPictureProbe {
  MapPictureStatus status = MapPictureStatus::Empty;  // Ok, Empty or ShortHeader
  std::string magic;          // the first four bytes as stored (fewer in a shorter file)
  bool magicWarning = false;  // extension ".BGM" and the magic is not "MAPI" in any case
  int32_t foundType = kMapTypeCC3;
};

// Stage one, from the start of the stream: the magic and the map type.
MapPictureProbe probeMapPicture(BinaryReader& in, std::string_view extension);

struct MapPictureRead {
  MapPictureStatus status = MapPictureStatus::ShortHeader;
  int32_t width = 0;
  int32_t height = 0;
};

// Stage two, right after stage one, with the map type to read with (2
// big-endian, otherwise little-endian): width and height, their bounds and
// the file's length are tested before allocate is asked for the picture;
// then the pixels are decoded into it.
MapPictureRead readMapPicturePixels(BinaryReader& in, int32_t mapType, const PixelAllocator& allocate);

struct MapPicture {
  MapPictureStatus status = MapPictureStatus::Empty;
  MapPictureProbe probe;
  int32_t mapType = kMapTypeCC3;  // the type read with
  PixelBuffer picture;            // 0x00RRGGBB; empty unless Ok
};

// Both stages on a file held in memory. chooseType is asked only when the
// found type differs from expectedType; it answers 2, 3, or anything else to
// cancel.
MapPicture decodeMapPicture(std::span<const unsigned char> bytes, std::string_view extension, int32_t expectedType,
                            const std::function<int32_t(int32_t foundType)>& chooseType);

// What the user is told about a file named fileName; empty for Ok and
// Cancelled. Every text names BGM, whichever kind was read. A size refused
// (BadSize) is told with the file's name and the limit that the width and
// height of read are over; a file too short for its size, with its name.
std::string mapPictureMessage(const MapPictureRead& read, std::string_view fileName);
// "file format may be wrong, header found: " + the magic (UTF-8).
std::string mapPictureMagicWarning(const MapPictureProbe& probe);

}  // namespace torvek
