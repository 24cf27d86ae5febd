/*
 * Decodes 16-bit RGB surfaces straight into QImage memory. pixelTargetOf describes an image's
 * pixels as a decode target, and allocateImage hands readers a callback that makes that image at
 * the size they ask for. The two ReadRGBsurface forms fill an existing picture and show any
 * failure through the dialog seam. pictureFromRGBsurface builds a new picture quietly and reports
 * through result.
 */
#include "pictures/ui/PictureDecoding.h"

#include <algorithm>

#include "core/Settings.h"
#include "core/UiSeam.h"
#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

// A picture without an image gets an empty target; only an Ok read marks the picture changed.
SurfaceResult readWithMessage(BinaryReader* stream, Picture* picture, bool topDown, WhiteRule rule) {
  if (!stream || !picture) return SurfaceResult::NoSurface;
  QImage& image = picture->mutableImage();
  const PixelTarget target = image.isNull() ? PixelTarget{} : pixelTargetOf(image);
  const SurfaceResult result = readRGBsurface(*stream, picture->width(), picture->height(), topDown, rule, target);
  if (result == SurfaceResult::Ok) {
    picture->changed();
  } else {
    ui().errorMsgBox(rgbSurfaceMessage(result, rule));
  }
  return result;
}

}  // namespace

PixelTarget pixelTargetOf(QImage& image) {
  // The row stride is in 32-bit pixels, so 400 bytes per line gives 100.
  return {reinterpret_cast<uint32_t*>(image.bits()), image.bytesPerLine() / 4, 0xFF000000u};
}

PixelAllocator allocateImage(QImage& image) {
  // The image is captured by reference, so it must outlive the allocator.
  return [&image](int32_t width, int32_t height) -> std::optional<PixelTarget> {
    if (!pictureSizeAllowed(width, height)) return std::nullopt;
    // Left uninitialised: the decoder writes every pixel.
    image = QImage(width, height, QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    return pixelTargetOf(image);
  };
}

SurfaceResult ReadRGBsurface(BinaryReader* stream, Picture* picture, bool topDown) {
  return readWithMessage(stream, picture, topDown, WhiteRule::WhiteRespecting);
}

SurfaceResult ReadRGBsurfaceBlackLikeWhite(BinaryReader* stream, Picture* picture, bool topDown) {
  return readWithMessage(stream, picture, topDown, WhiteRule::BlackLikeWhite);
}

PicturePtr pictureFromRGBsurface(BinaryReader& stream, int32_t width, int32_t height, bool topDown, WhiteRule rule,
                                 SurfaceResult& result) {
  // This is two bytes per pixel, counted in 64 bits so large sizes cannot overflow: 100x50 needs
  // 10000. Negative sizes count as zero.
  const uint64_t need = static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(height, 0)) * 2;
  if (need > stream.remaining()) {
    result = SurfaceResult::TooFewData;
    return nullptr;
  }
  QImage image;
  const auto target = allocateImage(image)(width, height);
  if (!target) {
    result = SurfaceResult::NoSurface;
    return nullptr;
  }
  result = readRGBsurface(stream, width, height, topDown, rule, *target);
  if (result != SurfaceResult::Ok) return nullptr;
  return std::make_shared<Picture>(std::move(image), appSettings().gInternalColorDepth);
}

}  // namespace torvek
