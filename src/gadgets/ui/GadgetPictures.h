#pragma once
// Gadget images as displayable pictures: the windows' decoder puts each
// gadget's first image straight into a Picture with white transparent, so
// the preview draws the very object the row's cell tag holds.

#include <any>
#include <string>

#include "gadgets/GadgetImage.h"
#include "platform/Picture.h"

namespace torvek {

class PictureGadgetImage : public GadgetImage {
 public:
  explicit PictureGadgetImage(platform::PicturePtr picture) : picture_(std::move(picture)) {}
  int32_t width() const override { return picture_->width(); }
  int32_t height() const override { return picture_->height(); }
  const platform::PicturePtr& picture() const { return picture_; }

 private:
  platform::PicturePtr picture_;
};

// A row's gadget image as the gadget cache gives it.
struct GadgetImageLookup {
  platform::PicturePtr picture;  // nullptr: the row shows no image
  // A decoding failure to tell the user; the cache keeps what it decoded,
  // so the same failure is not met again at the next paint.
  std::string message;
};

// Decodes into a picture at gInternalColorDepth, transparency on.
GadgetImageDecoder pictureGadgetImageDecoder();

// The picture of the gadget image a cell tag holds; nullptr for none (or an
// image the plain decoder made).
platform::PicturePtr gadgetPictureOf(const std::any& tag);

}  // namespace torvek
