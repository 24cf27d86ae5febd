/*
 * Turns a finished run of the PICT decoder program into a PictDecoding: cancelled, a picture, or a
 * reason. Cancellation is checked first, then the run's own trouble, then the answer bytes are
 * parsed into a PictReply. Each status other than Ok maps to one sentence in whyOfAnswer.
 */
#include "pictures/PictDecoderRun.h"

namespace torvek {
namespace {

std::string whyOfAnswer(const PictReply& reply) {
  switch (reply.status) {
    case PictStatus::Ok:
      break;
    case PictStatus::NotPict:
      return "it is no PICT file";
    case PictStatus::TooLarge:
      return "the file is longer than " + std::to_string(kPictMaxFileBytes) + " bytes";
    case PictStatus::Refused:
      // With no text from ImageMagick a general sentence is used; otherwise its text passes
      // through printable before quoting.
      return reply.text.empty() ? "ImageMagick could not decode all of it"
                                : "ImageMagick reports \"" + printable(reply.text) + "\"";
    case PictStatus::Unavailable:
      return "ImageMagick cannot be held to reading PICT files alone on this system, so none is read";
    case PictStatus::CutShort:
      return "the file ends before its end-of-picture opcode";
    case PictStatus::Unlimited:
      return decoderUnlimited(kPictDecoder, reply.text);
  }
  // Reached only for Ok, which the caller never passes here.
  return {};
}

}  // namespace

PictDecoding judgePictDecoderRun(const DecoderRun& run) {
  PictDecoding out;
  // A cancelled run gives no reason, even if the run also had trouble.
  if (run.end == DecoderRun::End::Cancelled) {
    out.cancelled = true;
    return out;
  }
  out.why = decoderRunTrouble(run, kPictDecoder);
  if (!out.why.empty()) return out;
  const std::optional<PictReply> reply = readPictReply(run.answer->bytes());
  if (!reply) {
    out.why = decoderAnswerUnreadable(kPictDecoder);
  } else if (reply->status == PictStatus::Ok) {
    out.picture = reply;
  } else {
    out.why = whyOfAnswer(*reply);
  }
  return out;
}

// For a 9000 x 100 frame: "its frame is 9000 x 100 pixels, more than 8192 pixels a side or
// 16777216 pixels in all".
std::string pictTooLargeWhy(const PictFrame& frame) {
  return "its frame is " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
         " pixels, more than " + std::to_string(kPictMaxSide) + " pixels a side or " +
         std::to_string(kPictMaxPixels) + " pixels in all";
}

}  // namespace torvek
