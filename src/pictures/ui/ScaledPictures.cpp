/*
 * Makes pictures of a new size from displayable ones. ShrinkPict scales down smoothly with Qt to
 * the size shrinkSize picks. CreateOVMfromPicture makes a fresh picture at the program's colour
 * depth and fills it by nearest-neighbour rescaling of the source's 32-bit pixels. Both show the
 * wait cursor only while pixels are actually being reworked.
 */
#include "pictures/ui/ScaledPictures.h"

#include "core/Settings.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureScaling.h"
#include "pictures/ui/PictureDecoding.h"
#include "pictures/ui/WaitCursor.h"

namespace torvek {

platform::PicturePtr ShrinkPict(const platform::PicturePtr& picture, int32_t maxWidth, int32_t maxHeight) {
  if (!picture) return nullptr;
  const auto size = shrinkSize(picture->width(), picture->height(), maxWidth, maxHeight);
  if (!size) return nullptr;
  // The same shared picture comes back when it already fits, so nothing is scaled.
  if (size->width == picture->width() && size->height == picture->height()) return picture;
  WaitCursor wait;
  const QImage scaled =
      picture->image().scaled(size->width, size->height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (scaled.isNull()) return nullptr;
  return std::make_shared<platform::Picture>(scaled, appSettings().gInternalColorDepth);
}

platform::PicturePtr CreateOVMfromPicture(const platform::PicturePtr& source, int32_t width, int32_t height) {
  if (!pictureSizeAllowed(width, height)) return nullptr;
  auto result = platform::Picture::create(width, height, appSettings().gInternalColorDepth);
  // A missing or empty source leaves the new picture just as create made it.
  if (!result || !source || source->width() <= 0 || source->height() <= 0) return result;
  WaitCursor wait;
  // (A decoded picture of 8 bits a pixel is read at 32 bits.)
  const QImage& image = source->image();
  const QImage from = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_RGB32);
  // The row stride is passed in 32-bit pixels (bytesPerLine / 4), since a row may be padded past
  // its width.
  rescaleNearest(reinterpret_cast<const uint32_t*>(from.constBits()), from.bytesPerLine() / 4, from.width(),
                 from.height(), pixelTargetOf(result->mutableImage()), width, height);
  result->changed();
  return result;
}

}  // namespace torvek
