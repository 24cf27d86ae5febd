/*
 * Reads a gadget's first image out of the archive stream and hands images out as shared pointers
 * held in cell tags. readGadgetImage checks the 16-byte record, the picture size and the pixel
 * span against the stream's length before it calls the decoder, and the decoder only turns the
 * checked bytes into an image. The two tag helpers find a GadgetImagePtr inside an std::any
 * without throwing.
 */
#include "gadgets/GadgetImage.h"

#include "archivetools/GdgArchive.h"
#include "pictures/PictureLimits.h"

namespace torvek {

const GadgetImage* gadgetImageOf(const std::any& tag) {
  // The pointer form of any_cast gives nullptr for an empty tag or a tag of another type, such as
  // a bool difference mark, instead of throwing.
  const auto* held = std::any_cast<GadgetImagePtr>(&tag);
  return held ? held->get() : nullptr;
}

GadgetImagePtr gadgetImagePtrOf(const std::any& tag) {
  const auto* held = std::any_cast<GadgetImagePtr>(&tag);
  return held ? *held : nullptr;
}

GadgetImageDecoder pixelGadgetImageDecoder() {
  return [](BinaryReader& stream, int32_t width, int32_t height, WhiteRule rule,
            SurfaceResult& result) -> GadgetImagePtr {
    PixelBuffer buffer;
    // An empty target means the buffer could not be made, which is reported as NoSurface.
    const auto target = allocateInto(buffer)(width, height);
    if (!target) {
      result = SurfaceResult::NoSurface;
      return nullptr;
    }
    result = readRGBsurface(stream, width, height, true, rule, *target);
    if (result != SurfaceResult::Ok) return nullptr;
    return std::make_shared<PixelGadgetImage>(std::move(buffer));
  };
}

GadgetImageRead readGadgetImage(BinaryReader& stream, uint32_t tableOffset, WhiteRule rule,
                                const GadgetImageDecoder& decoder) {
  GadgetImageRead read;
  const uint64_t length = stream.length();
  // Widened to 64 bits, so an offset near UINT32_MAX plus the record size cannot wrap. This return
  // and the short read below keep the default error, TableOutsideFile.
  if (uint64_t{tableOffset} + kGdgImageRecordSize > length) return read;  // TableOutsideFile
  unsigned char bytes[kGdgImageRecordSize];
  stream.seek(tableOffset);
  if (!stream.readInto(bytes, sizeof bytes)) return read;
  const GdgImageRecord record = decodeGdgImageRecord(bytes);
  if (!pictureSizeAllowed(record.width, record.height)) {
    read.error = GadgetImageError::NoPicture;
    return read;
  }
  // A negative pixel offset is a position beyond any file, as unsigned.
  const uint64_t pixelOffset = static_cast<uint32_t>(record.pixelOffset);
  if (pixelOffset >= length) {
    read.error = GadgetImageError::PixelsOutsideFile;
    return read;
  }
  // Two bytes per pixel: a 100 x 50 image needs 10000 bytes. length - pixelOffset cannot underflow
  // because pixelOffset < length was checked above.
  const uint64_t need = uint64_t(record.width) * uint64_t(record.height) * 2;
  if (need > length - pixelOffset) {
    read.error = GadgetImageError::TooFewPixels;
    return read;
  }
  stream.seek(pixelOffset);
  SurfaceResult result = SurfaceResult::Ok;
  GadgetImagePtr image = decoder ? decoder(stream, record.width, record.height, rule, result) : nullptr;
  if (!image) {
    // Every other failure counts as NoPicture, including a missing decoder, which leaves result at
    // Ok.
    read.error = result == SurfaceResult::TooFewData ? GadgetImageError::TooFewPixels : GadgetImageError::NoPicture;
    return read;
  }
  read.image = std::move(image);
  read.error = GadgetImageError::None;
  return read;
}

}  // namespace torvek
