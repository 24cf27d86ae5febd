/*
 * Reads map pictures in two stages over one BinaryReader. probeMapPicture reads the magic and the
 * two format words big-endian from offset 0 to find the map type. readMapPicturePixels then
 * switches to that type's byte order, reads the width and height, checks them against the size
 * limits and the file's length, and decodes the pixels into storage from the caller's allocator.
 * decodeMapPicture runs both stages on bytes held in memory and asks chooseType between them only
 * on a mismatch. mapPictureMessage turns a failed status into the user's text.
 */
#include "pictures/MapPicture.h"

#include <cctype>

#include "core/Cp1252.h"
#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

// Each byte goes to toupper as an unsigned char, so bytes above 127 are not passed as negative
// values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

MapPictureProbe probeMapPicture(BinaryReader& in, std::string_view extension) {
  MapPictureProbe probe;
  in.seek(0);
  in.setByteOrder(ByteOrder::BigEndian);
  if (in.eof()) {
    probe.status = MapPictureStatus::Empty;
    return probe;
  }
  probe.magic = in.readBytes(4);
  // Only the ".BGM" extension raises the warning. A magic cut to fewer than four bytes never
  // equals "MAPI", so it warns too.
  probe.magicWarning = equalsIgnoringCase(extension, ".BGM") && !equalsIgnoringCase(probe.magic, "MAPI");
  if (in.eof()) {
    probe.status = MapPictureStatus::ShortHeader;
    return probe;
  }
  const int16_t first = in.readI16();
  // When the file ends right after the first word, the second is taken as 0. A lone first word of
  // 1 or 2 therefore still reads as type 2.
  const int16_t second = in.eof() ? 0 : in.readI16();
  probe.foundType = (first == 1 || first == 2) && second == 0 ? kMapTypeCC2 : kMapTypeCC3;
  probe.status = MapPictureStatus::Ok;
  return probe;
}

MapPictureRead readMapPicturePixels(BinaryReader& in, int32_t mapType, const PixelAllocator& allocate) {
  MapPictureRead read;
  // Relies on the reader standing where the probe left it, at the width (offset 8).
  in.setByteOrder(mapType == kMapTypeCC2 ? ByteOrder::BigEndian : ByteOrder::LittleEndian);
  if (in.eof()) return read;
  read.width = in.readI32();
  if (in.eof()) return read;
  read.height = in.readI32();
  // A height cut off by the end of the file is no height.
  if (in.failed()) return read;
  if (!pictureSizeAllowed(read.width, read.height)) {
    read.status = MapPictureStatus::BadSize;
    return read;
  }
  in.seek(kMapPictureHeaderSize);
  // The size test has already bounded both sides, so the product cannot overflow 64 bits. For
  // example, 100 x 50 needs 10000 bytes at 2 bytes a pixel.
  const uint64_t pixelBytes = static_cast<uint64_t>(read.width) * static_cast<uint64_t>(read.height) * 2;
  // The length is checked before allocating, so a short file asks for no memory.
  if (pixelBytes > in.remaining()) {
    read.status = MapPictureStatus::TooFewData;
    return read;
  }
  const auto target = allocate(read.width, read.height);
  if (!target) {
    read.status = MapPictureStatus::CannotCreate;
    return read;
  }
  const SurfaceResult decoded =
      readRGBsurface(in, read.width, read.height, true, WhiteRule::WhiteRespecting, *target);
  // Any result other than Ok from readRGBsurface is reported as too few data.
  read.status = decoded == SurfaceResult::Ok ? MapPictureStatus::Ok : MapPictureStatus::TooFewData;
  return read;
}

MapPicture decodeMapPicture(std::span<const unsigned char> bytes, std::string_view extension, int32_t expectedType,
                            const std::function<int32_t(int32_t foundType)>& chooseType) {
  MapPicture result;
  auto in = BinaryReader::fromBytes(std::string(bytes.begin(), bytes.end()));
  result.probe = probeMapPicture(*in, extension);
  result.status = result.probe.status;
  if (result.status != MapPictureStatus::Ok) return result;
  result.mapType = result.probe.foundType;
  if (result.mapType != expectedType) {
    result.mapType = chooseType(result.probe.foundType);
    // Any answer other than 2 or 3 cancels the read, including the found type's own value if it is
    // neither.
    if (result.mapType != kMapTypeCC2 && result.mapType != kMapTypeCC3) {
      result.status = MapPictureStatus::Cancelled;
      return result;
    }
  }
  result.status = readMapPicturePixels(*in, result.mapType, allocateInto(result.picture)).status;
  // On failure the picture is emptied, so a partly filled buffer never reaches the caller.
  if (result.status != MapPictureStatus::Ok) result.picture = PixelBuffer{};
  return result;
}

std::string mapPictureMessage(const MapPictureRead& read, std::string_view fileName) {
  const std::string name(fileName);
  switch (read.status) {
    case MapPictureStatus::Empty:
      return "Load/import BGM: empty BGM/OVM/MMM file: " + name;
    case MapPictureStatus::ShortHeader:
      return "Load/import BGM/OVM/MMM: unexpected end of file in header of BGM file " + name;
    case MapPictureStatus::BadSize:
      return "Load/import BGM/OVM/MMM: " + name + ": " + pictureSizeLimitText(read.width, read.height) + ".";
    case MapPictureStatus::CannotCreate:
      return "Load/import BGM/OVM/MMM: memory overflow when creating picture for BGM.";
    case MapPictureStatus::TooFewData:
      return "Load/import BGM/OVM/MMM: " + name + ": " +
             rgbSurfaceMessage(SurfaceResult::TooFewData, WhiteRule::WhiteRespecting);
    // Ok and Cancelled give no text.
    case MapPictureStatus::Ok:
    case MapPictureStatus::Cancelled:
      break;
  }
  return {};
}

std::string mapPictureMagicWarning(const MapPictureProbe& probe) {
  return "file format may be wrong, header found: " + bytesForMessage(probe.magic);
}

}  // namespace torvek
