#pragma once
// The editor's two decoder programs, and what the editor makes of a run of
// either: the picture, nothing to say (the user stopped it), a size over the
// limits, or why there is no picture. The PICT decoder reads PICT files
// through ImageMagick; the picture decoder reads every other format Qt
// reads. Both answer in one layout (decoderprocess/DecoderReply.h).

#include <optional>
#include <string>

#include "decoderprocess/DecoderProgram.h"
#include "decoderprocess/DecoderReply.h"
#include "decoderprocess/DecoderRun.h"
#include "pictures/PictFrame.h"
#include "pictures/PictureLimits.h"

namespace torvek {

inline constexpr DecoderProgram kPictDecoder{
    "torvek-pict-decoder", "the PICT decoder", kPictMaxSide, kPictMaxPixels,
    decoderStatusBit(DecoderStatus::Ok) | decoderStatusBit(DecoderStatus::NotPict) |
        decoderStatusBit(DecoderStatus::FileTooLong) | decoderStatusBit(DecoderStatus::TooLarge) |
        decoderStatusBit(DecoderStatus::Refused) | decoderStatusBit(DecoderStatus::Unavailable) |
        decoderStatusBit(DecoderStatus::CutShort) | decoderStatusBit(DecoderStatus::Unlimited)};
inline constexpr DecoderProgram kPictureDecoder{
    "torvek-picture-decoder", "the picture decoder", kMaxPictureSide, kMaxPicturePixels,
    decoderStatusBit(DecoderStatus::Ok) | decoderStatusBit(DecoderStatus::Damaged) |
        decoderStatusBit(DecoderStatus::TooLarge) | decoderStatusBit(DecoderStatus::Unreadable) |
        decoderStatusBit(DecoderStatus::Unlimited)};

struct PictureDecoding {
  std::optional<DecoderReply> picture;  // an answer with a picture (its rows in the run's answer)
  bool cancelled = false;
  // Otherwise: the size over the limits that the picture turned out to
  // have, or why there is no picture, to follow "cannot be read as a PICT
  // picture: " or "cannot be read as a JPEG picture: ".
  std::optional<DecoderReply> tooLarge;
  std::string why;
  bool damaged = false;  // why is that no picture could be read from a file of the format
};

PictureDecoding judgeDecoderRun(const DecoderRun& run, const DecoderProgram& program);

// Why a PICT file whose frame is over the limits is not decoded.
std::string pictTooLargeWhy(const PictFrame& frame);

}  // namespace torvek
