#pragma once
// What the editor makes of a run of the PICT decoder program
// (DecoderRun.h): the picture, nothing to say (the user stopped it), or why
// there is no picture.

#include <optional>
#include <string>

#include "decoderprocess/DecoderRun.h"
#include "pictures/PictReply.h"

namespace torvek {

struct PictDecoding {
  std::optional<PictReply> picture;  // an answer with a picture (its pixels in the run's answer)
  bool cancelled = false;
  std::string why;  // otherwise: why there is no picture, to follow "cannot be read as a PICT picture: "
};

PictDecoding judgePictDecoderRun(const DecoderRun& run);

// Why a file whose frame is over the limits is not decoded.
std::string pictTooLargeWhy(const PictFrame& frame);

}  // namespace torvek
