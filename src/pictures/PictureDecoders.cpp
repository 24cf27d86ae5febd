/*
 * Turns a finished decoder run into a PictureDecoding: cancelled, a reason from the run itself, an
 * unreadable answer, a picture, a size over the limits, or a reason taken from the answer's
 * status. The answer is only parsed once the run shows no trouble, and the reason texts for
 * statuses come from whyOfAnswer.
 */
#include "pictures/PictureDecoders.h"

#include "files/FileProblem.h"

namespace torvek {
namespace {

// Why an answer without a picture gives none; each status but Damaged and
// TooLarge comes from one of the programs only.
std::string whyOfAnswer(const DecoderReply& reply, const DecoderProgram& program) {
  switch (reply.status) {
    // These two carry a picture or a size, which judgeDecoderRun keeps instead of a reason.
    case DecoderStatus::Ok:
    case DecoderStatus::TooLarge:
      break;
    case DecoderStatus::NotPict:
      return "it is no PICT file";
    case DecoderStatus::FileTooLong:
      return "the file is longer than " + std::to_string(kPictMaxFileBytes) + " bytes";
    case DecoderStatus::Refused:
      // The decoder's own text goes through printable before it is quoted.
      return reply.text.empty() ? "ImageMagick could not decode all of it"
                                : "ImageMagick reports \"" + printable(reply.text) + "\"";
    case DecoderStatus::Unavailable:
      return "ImageMagick cannot be held to reading PICT files alone on this system, so none is read";
    case DecoderStatus::CutShort:
      return "the file ends before its end-of-picture opcode";
    case DecoderStatus::Damaged:
      return "the file is damaged";
    case DecoderStatus::Unreadable:
      return fileProblemText(FileProblem::Unreadable) + (reply.text.empty() ? "" : " (" + printable(reply.text) + ")");
    case DecoderStatus::Unlimited:
      return decoderUnlimited(program, reply.text);
  }
  // Reached only for a status value that no case names.
  return {};
}

}  // namespace

PictureDecoding judgeDecoderRun(const DecoderRun& run, const DecoderProgram& program) {
  PictureDecoding out;
  // A stopped run is answered with nothing else set, not even a reason.
  if (run.end == DecoderRun::End::Cancelled) {
    out.cancelled = true;
    return out;
  }
  out.why = decoderRunTrouble(run, program);
  if (!out.why.empty()) return out;
  std::optional<DecoderReply> reply = readDecoderReply(run.answer->bytes(), program);
  if (!reply) {
    // When the answer fails its checks, the reason is built from run.said.
    out.why = decoderAnswerUnreadable(program, run.said);
  } else if (reply->status == DecoderStatus::Ok) {
    out.picture = std::move(reply);
  } else if (reply->status == DecoderStatus::TooLarge) {
    out.tooLarge = std::move(reply);
  } else {
    // Only Damaged sets the flag; every other status leaves just a reason.
    out.damaged = reply->status == DecoderStatus::Damaged;
    out.why = whyOfAnswer(*reply, program);
  }
  return out;
}

std::string pictTooLargeWhy(const PictFrame& frame) {
  return "its frame is " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
         " pixels, more than " + std::to_string(kPictMaxSide) + " pixels a side or " +
         std::to_string(kPictMaxPixels) + " pixels in all";
}

}  // namespace torvek
