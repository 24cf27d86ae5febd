#pragma once
// The decoders' answers as displayable pictures.

#include <memory>

#include "decoderprocess/DecoderAnswer.h"
#include "decoderprocess/DecoderReply.h"
#include "platform/Picture.h"

namespace torvek {

// A decoder's picture in the format it answered with, whose rows stay where
// they lie in the answer (read-only: a change copies them first), which the
// picture keeps as long as it needs them; nullptr when none can be made.
platform::PicturePtr pictureOfReply(const std::shared_ptr<const DecoderAnswer>& answer, const DecoderReply& reply);

}  // namespace torvek
