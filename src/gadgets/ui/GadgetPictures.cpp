/*
 * Supplies the windows' gadget decoder, which wraps each decoded RGB surface in a
 * PictureGadgetImage, and gets that picture back out of a cell tag.
 */
#include "gadgets/ui/GadgetPictures.h"

#include "pictures/ui/PictureDecoding.h"

namespace torvek {

GadgetImageDecoder pictureGadgetImageDecoder() {
  return [](BinaryReader& stream, int32_t width, int32_t height, WhiteRule rule,
            SurfaceResult& result) -> GadgetImagePtr {
    platform::PicturePtr picture = pictureFromRGBsurface(stream, width, height, true, rule, result);
    if (!picture) return nullptr;
    picture->setTransparent(1);
    return std::make_shared<PictureGadgetImage>(std::move(picture));
  };
}

platform::PicturePtr gadgetPictureOf(const std::any& tag) {
  // A tag holding an image from any other decoder fails the cast, so the result is nullptr.
  const auto* image = dynamic_cast<const PictureGadgetImage*>(gadgetImageOf(tag));
  return image ? image->picture() : nullptr;
}

}  // namespace torvek
