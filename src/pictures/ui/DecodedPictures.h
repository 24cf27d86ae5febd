#pragma once
// The decoders' answers as displayable pictures.

#include <memory>

#include "decoderprocess/DecoderAnswer.h"
#include "pictures/PictReply.h"
#include "pictures/PictureReply.h"
#include "platform/Picture.h"

namespace torvek {

// The decoders' pictures, whose pixels stay where they lie in the answer
// (read-only: a change copies them first), which the picture keeps as long
// as it needs them; nullptr when none can be made. The PICT decoder's
// picture is opaque.
platform::PicturePtr pictureOfPictReply(const std::shared_ptr<const DecoderAnswer>& answer, const PictReply& reply);
platform::PicturePtr pictureOfAnswer(const std::shared_ptr<const DecoderAnswer>& answer, const PictureReply& reply);

}  // namespace torvek
